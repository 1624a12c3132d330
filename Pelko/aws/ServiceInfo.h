#pragma once
// What the client layer knows of each AWS API it speaks: protocol, signing name, endpoint prefix,
// version and target prefix, all as botocore's service models give them.

#include <string>
#include <string_view>
#include <vector>

namespace pelko::aws {

enum class Protocol { ec2, query, json, restJson, restXml };

struct ServiceInfo {
    std::string id;              // our key, e.g. "ec2", "logs", "sso-oidc"
    std::string endpointPrefix;  // botocore metadata.endpointPrefix: "ec2", "logs", "monitoring", "oidc", "portal.sso"
    std::string signingName;     // botocore metadata.signingName (else endpointPrefix)
    std::string sdkServiceId;    // botocore metadata.serviceId: "CloudWatch Logs", "SSO OIDC", ...
    Protocol protocol = Protocol::query;
    std::string apiVersion;      // metadata.apiVersion, sent as Version= by query and ec2
    std::string jsonVersion;     // "1.0" or "1.1" for the json protocol
    std::string targetPrefix;    // X-Amz-Target prefix for the json protocol
    bool global = false;         // one endpoint, signed for us-east-1 (IAM, CloudFront, Route 53, Cost Explorer)
    bool unsignedRequests = false;  // SSO and SSO OIDC: no SigV4 at all

    // Where a service departs from its protocol's rules (botocore's model traits, AWS SDKs' S3 rules).
    // botocore's awsQueryCompatible: a json service that, asked with x-amzn-query-mode, reports the
    // error codes of its former query protocol in x-amzn-query-error (SQS).
    bool queryCompatible = false;
    // A request's bucket is addressed in the host name (virtual-host style) or, where the host name
    // cannot carry it, as the first path segment (S3).
    bool bucketAddressing = false;
    // Paths are signed exactly as sent, neither normalised nor encoded twice ("a//b" and "./x" are
    // distinct object keys), with the payload hash in x-amz-content-sha256 (S3).
    bool signsPathAsSent = false;
    // A 200 answer may still carry an <Error> document when the work failed after the headers were
    // sent (S3 CopyObject, UploadPartCopy, CompleteMultipartUpload).
    bool errorDocumentIn200 = false;

    // The error codes (botocore's error shapes of the operations the app sends) that tell, when they
    // answer the retry of a call whose earlier attempt may have been carried out, that it was: a
    // delete's "not found", a tokened create's "already exists". See AwsClient's Idempotency.
    std::vector<std::string> notFoundCodes;
    std::vector<std::string> alreadyExistsCodes;

    // "CloudWatch Logs" -> "CLOUDWATCH_LOGS": the suffix of AWS_ENDPOINT_URL_<SERVICE>.
    std::string endpointEnvSuffix() const;
    // "CloudWatch Logs" -> "cloudwatch_logs": the key inside a config-file "services" section.
    std::string configSectionKey() const;
};

namespace services {
const ServiceInfo& ec2();
const ServiceInfo& s3();
const ServiceInfo& iam();
const ServiceInfo& rds();
const ServiceInfo& lambda();
const ServiceInfo& dynamodb();
const ServiceInfo& cloudwatch();
const ServiceInfo& logs();
const ServiceInfo& cloudfront();
const ServiceInfo& route53();
const ServiceInfo& sns();
const ServiceInfo& sqs();
const ServiceInfo& ecs();
const ServiceInfo& ecr();
const ServiceInfo& elasticache();
const ServiceInfo& elbv2();
const ServiceInfo& amplify();
const ServiceInfo& apigatewayv2();
const ServiceInfo& costExplorer();
const ServiceInfo& secretsManager();
const ServiceInfo& ssm();
const ServiceInfo& sso();
const ServiceInfo& ssoOidc();
const ServiceInfo& sts();
// Every service above, for tests and tables.
const std::vector<const ServiceInfo*>& all();
}  // namespace services

}  // namespace pelko::aws
