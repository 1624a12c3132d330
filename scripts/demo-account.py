#!/usr/bin/python3
"""Fills a local AWS emulator with a small, realistic account for `scripts/run --demo`.

    demo-account.py ENDPOINT_URL REGION

Uses Debian's botocore (python3-botocore) with the demo's own test keys; talks only to
ENDPOINT_URL. Prints one line per service as it goes.
"""

import json
import sys
import time

import botocore.session

ENDPOINT, REGION = sys.argv[1], sys.argv[2]
session = botocore.session.get_session()


def client(name):
    return session.create_client(
        name,
        region_name=REGION,
        endpoint_url=ENDPOINT,
        aws_access_key_id="AKIAPELKODEMO0000001",
        aws_secret_access_key="pelko-demo-secret-not-real",
    )


def say(text):
    print("demo: " + text, flush=True)


def tags(**pairs):
    return [{"Key": k, "Value": v} for k, v in pairs.items()]


# --- EC2: a VPC with two subnets, a security group, a key pair and five instances.
ec2 = client("ec2")
vpc = ec2.create_vpc(CidrBlock="10.20.0.0/16")["Vpc"]["VpcId"]
ec2.create_tags(Resources=[vpc], Tags=tags(Name="demo-vpc"))
subnets = []
for index, (cidr, zone) in enumerate([("10.20.1.0/24", "a"), ("10.20.2.0/24", "b")]):
    subnet = ec2.create_subnet(VpcId=vpc, CidrBlock=cidr, AvailabilityZone=REGION + zone)["Subnet"]["SubnetId"]
    ec2.create_tags(Resources=[subnet], Tags=tags(Name="demo-private-" + zone))
    subnets.append(subnet)
group = ec2.create_security_group(GroupName="demo-web", Description="Web servers", VpcId=vpc)["GroupId"]
ec2.authorize_security_group_ingress(
    GroupId=group,
    IpPermissions=[{"IpProtocol": "tcp", "FromPort": 443, "ToPort": 443, "IpRanges": [{"CidrIp": "0.0.0.0/0"}]}],
)
ec2.create_key_pair(KeyName="demo-deploy")
image = ec2.describe_images(Owners=["amazon"])["Images"][0]["ImageId"]
instances = [
    ("web-1", "t3.small", "web"),
    ("web-2", "t3.small", "web"),
    ("api-1", "t3.medium", "api"),
    ("batch-worker", "c6i.large", "batch"),
    ("bastion", "t3.micro", "ops"),
]
for index, (name, kind, role) in enumerate(instances):
    ec2.run_instances(
        ImageId=image,
        InstanceType=kind,
        MinCount=1,
        MaxCount=1,
        KeyName="demo-deploy",
        SubnetId=subnets[index % 2],
        SecurityGroupIds=[group],
        TagSpecifications=[{"ResourceType": "instance", "Tags": tags(Name=name, Role=role, Environment="demo")}],
    )
stopped = ec2.describe_instances(Filters=[{"Name": "tag:Name", "Values": ["bastion"]}])
ec2.stop_instances(InstanceIds=[r["Instances"][0]["InstanceId"] for r in stopped["Reservations"]])
ec2.create_volume(AvailabilityZone=REGION + "a", Size=20, VolumeType="gp3")
say("EC2: %d instances, a VPC, a security group, a key pair" % len(instances))

# --- S3: two buckets with objects in folders.
s3 = client("s3")
for bucket in ("demo-website-assets", "demo-app-logs"):
    if REGION == "us-east-1":
        s3.create_bucket(Bucket=bucket)
    else:
        s3.create_bucket(Bucket=bucket, CreateBucketConfiguration={"LocationConstraint": REGION})
objects = {
    "demo-website-assets": {
        "index.html": "<!doctype html><title>Demo</title><h1>Hello from the demo account</h1>\n",
        "css/site.css": "body { font-family: sans-serif; margin: 2em; }\n",
        "js/app.js": "console.log('demo');\n",
        "docs/README.txt": "Assets of the demo website.\n",
    },
    "demo-app-logs": {
        "2026/12/18/app.log": "".join("2026-12-18T10:%02d:00Z INFO request served in %d ms\n" % (m, 20 + m) for m in range(60)),
        "2026/12/19/app.log": "2026-12-19T08:00:00Z WARN cache miss rate 12%\n",
        "summary.json": json.dumps({"requests": 18234, "errors": 12}, indent=2) + "\n",
    },
}
for bucket, files in objects.items():
    for key, body in files.items():
        s3.put_object(Bucket=bucket, Key=key, Body=body.encode())
say("S3: 2 buckets with objects")

# --- IAM: users in a group, and a role an application takes.
iam = client("iam")
iam.create_group(GroupName="developers")
for user in ("alice", "bob", "ci-deployer"):
    iam.create_user(UserName=user, Tags=tags(Team="platform"))
    if user != "ci-deployer":
        iam.add_user_to_group(GroupName="developers", UserName=user)
trust = {
    "Version": "2012-10-17",
    "Statement": [{"Effect": "Allow", "Principal": {"Service": "ec2.amazonaws.com"}, "Action": "sts:AssumeRole"}],
}
iam.create_role(RoleName="demo-app-role", AssumeRolePolicyDocument=json.dumps(trust), Description="Role of the web servers")
policy = {
    "Version": "2012-10-17",
    "Statement": [{"Effect": "Allow", "Action": ["s3:GetObject"], "Resource": "arn:aws:s3:::demo-website-assets/*"}],
}
arn = iam.create_policy(PolicyName="demo-read-assets", PolicyDocument=json.dumps(policy))["Policy"]["Arn"]
iam.attach_role_policy(RoleName="demo-app-role", PolicyArn=arn)
say("IAM: 3 users, a group, a role and a policy")

# --- DynamoDB: two tables with items.
dynamodb = client("dynamodb")
dynamodb.create_table(
    TableName="demo-orders",
    KeySchema=[{"AttributeName": "orderId", "KeyType": "HASH"}],
    AttributeDefinitions=[{"AttributeName": "orderId", "AttributeType": "S"}],
    BillingMode="PAY_PER_REQUEST",
)
dynamodb.create_table(
    TableName="demo-customers",
    KeySchema=[{"AttributeName": "customerId", "KeyType": "HASH"}],
    AttributeDefinitions=[{"AttributeName": "customerId", "AttributeType": "S"}],
    BillingMode="PAY_PER_REQUEST",
)
customers = ["Ada Lovelace", "Grace Hopper", "Alan Turing", "Katherine Johnson"]
for index, name in enumerate(customers):
    dynamodb.put_item(
        TableName="demo-customers",
        Item={"customerId": {"S": "c-%03d" % (index + 1)}, "name": {"S": name}, "vip": {"BOOL": index % 2 == 0}},
    )
for index in range(12):
    dynamodb.put_item(
        TableName="demo-orders",
        Item={
            "orderId": {"S": "o-%04d" % (1001 + index)},
            "customerId": {"S": "c-%03d" % (index % len(customers) + 1)},
            "total": {"N": "%d.%02d" % (20 + index * 7, index * 13 % 100)},
            "status": {"S": ["placed", "shipped", "delivered"][index % 3]},
            "items": {"L": [{"M": {"sku": {"S": "sku-%d" % (index + k)}, "qty": {"N": str(k + 1)}}} for k in range(2)]},
        },
    )
say("DynamoDB: 2 tables with items")

# --- SQS: a queue with its dead-letter queue, and messages waiting.
sqs = client("sqs")
dlq = sqs.create_queue(QueueName="demo-orders-dlq")["QueueUrl"]
dlq_arn = sqs.get_queue_attributes(QueueUrl=dlq, AttributeNames=["QueueArn"])["Attributes"]["QueueArn"]
orders = sqs.create_queue(
    QueueName="demo-orders",
    Attributes={"RedrivePolicy": json.dumps({"deadLetterTargetArn": dlq_arn, "maxReceiveCount": "5"})},
)["QueueUrl"]
for index in range(5):
    sqs.send_message(QueueUrl=orders, MessageBody=json.dumps({"orderId": "o-%04d" % (1001 + index), "event": "placed"}))
say("SQS: 2 queues with messages")

# --- SNS: a topic the queue listens to.
sns = client("sns")
topic = sns.create_topic(Name="demo-order-events")["TopicArn"]
orders_arn = sqs.get_queue_attributes(QueueUrl=orders, AttributeNames=["QueueArn"])["Attributes"]["QueueArn"]
sns.subscribe(TopicArn=topic, Protocol="sqs", Endpoint=orders_arn)
say("SNS: a topic with a subscription")

# --- Systems Manager parameters and a secret.
ssm = client("ssm")
ssm.put_parameter(Name="/demo/web/db-host", Value="orders-db.internal.example.com", Type="String")
ssm.put_parameter(Name="/demo/web/feature-flags", Value="checkout-v2,dark-mode", Type="StringList")
ssm.put_parameter(Name="/demo/web/api-key", Value="demo-api-key-not-real", Type="SecureString")
secrets = client("secretsmanager")
secrets.create_secret(
    Name="demo/orders-db",
    SecretString=json.dumps({"username": "orders_app", "password": "demo-password-not-real", "port": 5432}),
    Description="Credentials of the orders database",
)
say("Systems Manager: 3 parameters; Secrets Manager: a secret")

# --- CloudWatch Logs: a log group with a stream of events.
logs = client("logs")
logs.create_log_group(logGroupName="/demo/web")
logs.create_log_stream(logGroupName="/demo/web", logStreamName="web-1")
now = int(time.time() * 1000)
logs.put_log_events(
    logGroupName="/demo/web",
    logStreamName="web-1",
    logEvents=[
        {"timestamp": now - (40 - m) * 60_000, "message": "GET /api/orders 200 in %d ms" % (15 + m * 3)}
        for m in range(40)
    ],
)
say("CloudWatch Logs: a log group with 40 events")
