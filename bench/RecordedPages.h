#pragma once
// Realistic response pages for the benchmarks, generated deterministically (the same bytes on every
// run and machine) so that botocore's parser can be timed on exactly what Pelko parses.
//
// EC2 DescribeInstances pages use the wire names of botocore's ec2 model (reservationSet/item/
// instancesSet/item, instanceState, dnsName, ipAddress, groupSet, tagSet, networkInterfaceSet, ...)
// and are indented as EC2 sends them. The DynamoDB Scan page is compact JSON as DynamoDB sends it,
// with S, N, BOOL, NULL, SS, L and M values; the GetLogEvents page is compact JSON too.

#include <functional>
#include <string>
#include <vector>

namespace pelko::bench {

constexpr int kEc2Pages = 10;
constexpr int kEc2InstancesPerPage = 1000;
constexpr int kDynamoItems = 1000;
constexpr int kLogEvents = 10000;
constexpr int kS3Pages = 10;
constexpr int kS3KeysPerPage = 1000;
constexpr int kRdsPages = 10;
constexpr int kRdsInstancesPerPage = 100;
constexpr int kIamPolicyPages = 10;
constexpr int kIamPoliciesPerPage = 100;
constexpr int kRoute53Pages = 2;
constexpr int kRoute53RecordsPerPage = 300;
constexpr int kSsmPages = 12;
constexpr int kSsmParametersPerPage = 10;

// The same kind of pages for one account's fleet, as a large account has it: the instances spread
// over `vpcs` VPCs, each instance in one of its VPC's three subnets (one per zone) with 1 to 3 of
// the VPC's 24 security groups, launched from one of 16 images. The other members vary as above.
void forEachFleetDescribeInstancesPage(int pages, int instancesPerPage, int vpcs,
                                       const std::function<void(const std::string&)>& each);
// `pages` DescribeInstancesResponse documents of `instancesPerPage` instances each; every page but
// the last carries a nextToken.
std::vector<std::string> describeInstancesPages(int pages = kEc2Pages, int instancesPerPage = kEc2InstancesPerPage);
// The same pages one at a time, none kept (for more instances than fit in memory as text).
void forEachDescribeInstancesPage(int pages, int instancesPerPage, const std::function<void(const std::string&)>& each);

// One Scan response body with `items` items, Count, ScannedCount and LastEvaluatedKey.
std::string dynamoScanPage(int items = kDynamoItems);
// `pages` further Scan response bodies of `itemsPerPage` items each, each with items of its own.
constexpr int kDynamoScanPages = 3;
std::vector<std::string> dynamoScanPages(int pages = kDynamoScanPages, int itemsPerPage = kDynamoItems);
// The same 3,000 items as the item browser reads them: 60 Scan pages of 50 (its page size), each but
// the last ending with the LastEvaluatedKey (pk, sk) of its last item.
constexpr int kDynamoBrowserPages = 60;
constexpr int kDynamoBrowserPageSize = 50;
std::vector<std::string> dynamoBrowserScanPages();

// One GetLogEvents answer with `events` events of a Lambda function's stream (about 190 bytes
// each, with escapes and UTF-8) and both page tokens.
std::string logEventsPage(int events = kLogEvents);

// `pages` ListObjectsV2 answers (ListBucketResult, listing a whole bucket without a delimiter) of
// `keysPerPage` Contents each, in key order across the pages; every page but the last is truncated
// and carries a NextContinuationToken.
std::vector<std::string> listObjectsV2Pages(int pages = kS3Pages, int keysPerPage = kS3KeysPerPage);

// `pages` DescribeDBInstancesResponse documents of `instancesPerPage` DB instances each (RDS's own
// page size), with the wire names of botocore's rds model; every page but the last carries a Marker.
std::vector<std::string> describeDBInstancesPages(int pages = kRdsPages, int instancesPerPage = kRdsInstancesPerPage);
// `pages` ListPolicies answers (Scope=All: AWS-managed policies and the account's) of
// `policiesPerPage` policies each, as IAM pages them; every page but the last is truncated and
// carries a Marker.
std::vector<std::string> listPoliciesPages(int pages = kIamPolicyPages, int policiesPerPage = kIamPoliciesPerPage);

// `pages` ListResourceRecordSets answers of `recordsPerPage` record sets each, Route 53's page of
// 300: every record type, alias sets, weighted sets and TXT sets of two 250-character strings; every
// page but the last is truncated and carries NextRecordName and NextRecordType.
std::vector<std::string> listResourceRecordSetsPages(int pages = kRoute53Pages,
                                                     int recordsPerPage = kRoute53RecordsPerPage);

// `pages` DescribeParameters answers of `parametersPerPage` parameters each (SSM's page of 10):
// every type and tier, SecureStrings with their key, descriptions with escapes and UTF-8; every page
// but the last carries a NextToken.
std::vector<std::string> describeParametersPages(int pages = kSsmPages, int parametersPerPage = kSsmParametersPerPage);

// The five GetCostAndUsage answers of one dashboard load, in the order the service asks: month to
// date, last month's same period, last month, the month by service (`serviceGroups` groups, with
// long service names, tiny amounts and credits), and 31 days. Compact JSON as Cost Explorer sends it.
constexpr int kCostServiceGroups = 300;
std::vector<std::string> costAndUsageAnswers(int serviceGroups = kCostServiceGroups);
// The periods of those answers together (what botocore's parse is checked against).
constexpr int kCostAndUsagePeriods = 35;
// What listing the queues of a region and looking at messages bring: one ListQueues answer of
// `queues` URLs, one GetQueueAttributes answer per queue (every attribute SQS returns, some FIFO,
// some with a redrive policy), and `receives` ReceiveMessage answers of `messagesPerReceive`
// messages each, with every system attribute and bodies from a few bytes up to 256 KB (the first
// of each answer at 256 KB, the others spread evenly over the orders of magnitude between; JSON
// documents with quotes, backslashes and UTF-8).
constexpr int kSqsQueues = 1000;
constexpr int kSqsReceives = 10;
constexpr int kSqsMessagesPerReceive = 10;
struct SqsAnswers {
    std::string listQueues;
    std::vector<std::string> attributes;
    std::vector<std::string> receives;
};
SqsAnswers sqsAnswers(int queues = kSqsQueues, int receives = kSqsReceives,
                      int messagesPerReceive = kSqsMessagesPerReceive);

// `pages` DescribeImages answers of `imagesPerPage` images each (the API's default page of 100) of one
// repository: several tags or none, sizes up to gigabytes, pull times, scan statuses and findings
// counts, both manifest media types; every page but the last carries a nextToken.
constexpr int kEcrImagePages = 12;
constexpr int kEcrImagesPerPage = 100;
std::vector<std::string> describeImagesPages(int pages = kEcrImagePages, int imagesPerPage = kEcrImagesPerPage);

// File names inside the data folder (shared with bench/botocore_compare.py).
std::string ec2PageFileName(int index);  // "ec2-describe-instances-01.xml" ...
inline constexpr const char* kDynamoScanFileName = "dynamodb-scan.json";
std::string dynamoScanPageFileName(int index);  // "dynamodb-scan-page-01.json" ...
std::string dynamoBrowserPageFileName(int index);  // "dynamodb-browser-scan-page-01.json" ...
inline constexpr const char* kLogEventsFileName = "logs-get-log-events.json";
std::string s3PageFileName(int index);   // "s3-list-objects-v2-01.xml" ...
std::string rdsPageFileName(int index);  // "rds-describe-db-instances-01.xml" ...
std::string iamPageFileName(int index);  // "iam-list-policies-01.xml" ...
std::string route53PageFileName(int index);  // "route53-list-resource-record-sets-01.xml" ...
std::string ssmPageFileName(int index);  // "ssm-describe-parameters-01.json" ...
std::string costAndUsageFileName(int index);
std::string ecrImagesPageFileName(int index);  // "ecr-describe-images-01.json" ...  // "ce-get-cost-and-usage-01.json" ...
inline constexpr const char* kSqsListQueuesFileName = "sqs-list-queues.json";
// One GetQueueAttributes answer a line, in listing order.
inline constexpr const char* kSqsAttributesFileName = "sqs-get-queue-attributes.jsonl";
std::string sqsReceiveFileName(int index);  // "sqs-receive-message-01.json" ...

// Writes every page into `dir` (created when missing). Throws std::runtime_error on failure.
void writeRecordedPages(const std::string& dir);

}  // namespace pelko::bench
