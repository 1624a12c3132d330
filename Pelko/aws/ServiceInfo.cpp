/*
 * Holds one constant description per AWS API and hands each out through its own accessor in
 * services. An accessor's first call passes a positional Spec row to make(), which copies the
 * fields and attaches the outcome codes found under the same id. S3 and SQS then switch on traits
 * that Spec has no column for. Function-local statics hold the tables and descriptions, so they
 * are built on first use, once even with several threads, and references to them stay valid until
 * the program's static objects are destroyed. The two ServiceInfo methods derive configuration
 * names from the SDK service id.
 */
#include "Pelko/aws/ServiceInfo.h"

namespace pelko::aws {

namespace {

// Only spaces and ASCII letters change; digits, hyphens and other bytes pass through. The case
// shift is plain arithmetic, so the locale has no influence: "Route 53" becomes "ROUTE_53" or
// "route_53".
std::string sdkIdWithUnderscores(const std::string& serviceId, bool upper) {
    std::string out;
    out.reserve(serviceId.size());
    for (char c : serviceId) {
        if (c == ' ') {
            out.push_back('_');
        } else if (upper && c >= 'a' && c <= 'z') {
            out.push_back(static_cast<char>(c - 'a' + 'A'));
        } else if (!upper && c >= 'A' && c <= 'Z') {
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Filled by position in the accessors below, so the order of the fields is part of the contract:
// neighbouring strings, or the two flags at the end, could be swapped and still compile. The
// pointers must not be null, because make() assigns them to std::string; an unused column is
// written as "".
struct Spec {
    const char* id;
    const char* endpointPrefix;
    const char* signingName;
    const char* serviceId;
    Protocol protocol;
    const char* apiVersion;
    const char* jsonVersion;
    const char* targetPrefix;
    bool global;
    bool unsignedRequests;
};

// The "not found" and "already exists" codes of each service, as its operations' error shapes in
// botocore's models name them (the code a query error carries, where it differs from the shape).
struct OutcomeCodes {
    // Matched against ServiceInfo::id, not the endpoint prefix: the load balancer row is "elbv2",
    // although its prefix is "elasticloadbalancing".
    const char* id;
    std::vector<std::string> notFound;
    std::vector<std::string> alreadyExists;
};

// A service without a row here, such as cloudwatch or sts, ends up with two empty lists. A
// misspelt id has the same silent effect, as nothing checks that a row finds its service.
const std::vector<OutcomeCodes>& outcomeCodes() {
    static const std::vector<OutcomeCodes> table{
        {"ec2",
         {"InvalidAMIID.NotFound", "InvalidAllocationID.NotFound", "InvalidAssociationID.NotFound",
          "InvalidGroup.NotFound", "InvalidInstanceID.NotFound", "InvalidKeyPair.NotFound", "InvalidPermission.NotFound",
          "InvalidSnapshot.NotFound", "InvalidVolume.NotFound", "NatGatewayNotFound", "InvalidNatGatewayID.NotFound"},
         {}},
        {"s3", {"NoSuchBucket"}, {}},
        {"iam", {"NoSuchEntity"}, {}},
        {"rds", {"DBInstanceNotFound", "DBSnapshotNotFound"}, {}},
        {"lambda", {"ResourceNotFoundException"}, {}},
        {"dynamodb", {"ResourceNotFoundException", "BackupNotFoundException"}, {}},
        {"logs", {"ResourceNotFoundException"}, {}},
        {"cloudfront", {"NoSuchDistribution", "NoSuchResource"}, {}},
        {"route53", {"NoSuchHostedZone"}, {"HostedZoneAlreadyExists"}},
        {"sns", {"NotFound", "ResourceNotFound"}, {}},
        {"sqs", {"AWS.SimpleQueueService.NonExistentQueue", "QueueDoesNotExist"}, {}},
        {"ecs", {"ClusterNotFoundException", "ServiceNotFoundException"}, {}},
        {"ecr", {"RepositoryNotFoundException"}, {}},
        {"elasticache",
         {"CacheClusterNotFound", "ReplicationGroupNotFoundFault", "SnapshotNotFoundFault", "ServerlessCacheNotFoundFault"},
         {}},
        {"elbv2", {"LoadBalancerNotFound", "TargetGroupNotFound", "ListenerNotFound"}, {}},
        {"amplify", {"NotFoundException"}, {}},
        {"apigatewayv2", {"NotFoundException"}, {}},
        {"secretsmanager", {"ResourceNotFoundException"}, {"ResourceExistsException"}},
        {"ssm", {"ParameterNotFound"}, {}},
    };
    return table;
}

// Traits that Spec does not carry keep their default of false, so a service that needs one must
// set it on the returned object before it is stored as const.
ServiceInfo make(const Spec& s) {
    ServiceInfo info;
    info.id = s.id;
    info.endpointPrefix = s.endpointPrefix;
    info.signingName = s.signingName;
    info.sdkServiceId = s.serviceId;
    info.protocol = s.protocol;
    info.apiVersion = s.apiVersion;
    info.jsonVersion = s.jsonVersion;
    info.targetPrefix = s.targetPrefix;
    info.global = s.global;
    info.unsignedRequests = s.unsignedRequests;
    for (const OutcomeCodes& codes : outcomeCodes()) {
        // info.id is a std::string, so this compares text and not pointers. The loop runs through
        // the whole table and assigns, so a second row with the same id would replace the first
        // one's codes instead of adding to them.
        if (info.id != codes.id) continue;
        info.notFoundCodes = codes.notFound;
        info.alreadyExistsCodes = codes.alreadyExists;
    }
    return info;
}

}  // namespace

// Works from the SDK service id and not from id, which may be shorter: "elbv2" has the suffix
// "ELASTIC_LOAD_BALANCING_V2".
std::string ServiceInfo::endpointEnvSuffix() const { return sdkIdWithUnderscores(sdkServiceId, true); }

// Underscores come only from spaces, so "ApiGatewayV2" gives "apigatewayv2", while "Cost Explorer"
// gives "cost_explorer".
std::string ServiceInfo::configSectionKey() const { return sdkIdWithUnderscores(sdkServiceId, false); }

// Values from the metadata of botocore's service models (newest API version of each). The signing
// name is metadata.signingName, else the endpoint prefix. jsonVersion and targetPrefix are kept only
// where the json protocol uses them.
namespace services {

// The two empty strings are jsonVersion and targetPrefix, which this protocol does not use; the
// two flags are global and unsignedRequests. The accessors below follow the same pattern.
const ServiceInfo& ec2() {
    static const ServiceInfo info = make({"ec2", "ec2", "ec2", "EC2", Protocol::ec2, "2016-11-15", "", "", false, false});
    return info;
}

const ServiceInfo& s3() {
    // The lambda is called on the spot, so the traits can be set on a local object while the
    // shared one is const from the start.
    static const ServiceInfo info = [] {
        ServiceInfo s3 = make({"s3", "s3", "s3", "S3", Protocol::restXml, "2006-03-01", "", "", false, false});
        s3.bucketAddressing = true;
        s3.signsPathAsSent = true;
        s3.errorDocumentIn200 = true;
        return s3;
    }();
    return info;
}

// The first flag is true: one endpoint for all regions. CloudFront, Route 53 and Cost Explorer set
// it too.
const ServiceInfo& iam() {
    static const ServiceInfo info =
        make({"iam", "iam", "iam", "IAM", Protocol::query, "2010-05-08", "", "", true, false});
    return info;
}

const ServiceInfo& rds() {
    static const ServiceInfo info =
        make({"rds", "rds", "rds", "RDS", Protocol::query, "2014-10-31", "", "", false, false});
    return info;
}

const ServiceInfo& lambda() {
    static const ServiceInfo info =
        make({"lambda", "lambda", "lambda", "Lambda", Protocol::restJson, "2015-03-31", "", "", false, false});
    return info;
}

// The json protocol needs both extra columns: the JSON version and the prefix that goes before the
// operation name in X-Amz-Target.
const ServiceInfo& dynamodb() {
    static const ServiceInfo info = make({"dynamodb", "dynamodb", "dynamodb", "DynamoDB", Protocol::json,
                                          "2012-08-10", "1.0", "DynamoDB_20120810", false, false});
    return info;
}

// The id differs from the wire names here. Tables keyed by endpoint prefix, like those declared in
// RetryPolicy.h, know this service as "monitoring"; the outcome table would look for "cloudwatch".
const ServiceInfo& cloudwatch() {
    // The model lists CBOR and JSON first; AWS and local emulators still serve the query protocol.
    static const ServiceInfo info = make({"cloudwatch", "monitoring", "monitoring", "CloudWatch", Protocol::query,
                                          "2010-08-01", "", "", false, false});
    return info;
}

const ServiceInfo& logs() {
    static const ServiceInfo info = make({"logs", "logs", "logs", "CloudWatch Logs", Protocol::json, "2014-03-28",
                                          "1.1", "Logs_20140328", false, false});
    return info;
}

const ServiceInfo& cloudfront() {
    static const ServiceInfo info = make({"cloudfront", "cloudfront", "cloudfront", "CloudFront", Protocol::restXml,
                                          "2020-05-31", "", "", true, false});
    return info;
}

// The service id has a space that the other names lack, so the environment suffix is "ROUTE_53"
// and not "ROUTE53".
const ServiceInfo& route53() {
    static const ServiceInfo info =
        make({"route53", "route53", "route53", "Route 53", Protocol::restXml, "2013-04-01", "", "", true, false});
    return info;
}

const ServiceInfo& sns() {
    static const ServiceInfo info =
        make({"sns", "sns", "sns", "SNS", Protocol::query, "2010-03-31", "", "", false, false});
    return info;
}

const ServiceInfo& sqs() {
    static const ServiceInfo info = [] {
        ServiceInfo sqs =
            make({"sqs", "sqs", "sqs", "SQS", Protocol::json, "2012-11-05", "1.0", "AmazonSQS", false, false});
        // With this trait an error can be known by its former query code or by its shape name,
        // which is why the outcome table lists both "AWS.SimpleQueueService.NonExistentQueue" and
        // "QueueDoesNotExist".
        sqs.queryCompatible = true;
        return sqs;
    }();
    return info;
}

const ServiceInfo& ecs() {
    static const ServiceInfo info = make({"ecs", "ecs", "ecs", "ECS", Protocol::json, "2014-11-13", "1.1",
                                          "AmazonEC2ContainerServiceV20141113", false, false});
    return info;
}

// Endpoint prefix and signing name differ: "api.ecr" belongs to the host, "ecr" to the signature's
// credential scope. A request signed with the host's prefix would be rejected.
const ServiceInfo& ecr() {
    static const ServiceInfo info = make({"ecr", "api.ecr", "ecr", "ECR", Protocol::json, "2015-09-21", "1.1",
                                          "AmazonEC2ContainerRegistry_V20150921", false, false});
    return info;
}

const ServiceInfo& elasticache() {
    static const ServiceInfo info = make({"elasticache", "elasticache", "elasticache", "ElastiCache", Protocol::query,
                                          "2015-02-02", "", "", false, false});
    return info;
}

const ServiceInfo& elbv2() {
    static const ServiceInfo info = make({"elbv2", "elasticloadbalancing", "elasticloadbalancing",
                                          "Elastic Load Balancing v2", Protocol::query, "2015-12-01", "", "", false,
                                          false});
    return info;
}

const ServiceInfo& amplify() {
    static const ServiceInfo info =
        make({"amplify", "amplify", "amplify", "Amplify", Protocol::restJson, "2017-07-25", "", "", false, false});
    return info;
}

// Endpoint prefix and signing name carry no version, so only id and the service id tell this API
// apart; the outcome codes are found through "apigatewayv2".
const ServiceInfo& apigatewayv2() {
    static const ServiceInfo info = make({"apigatewayv2", "apigateway", "apigateway", "ApiGatewayV2",
                                          Protocol::restJson, "2018-11-29", "", "", false, false});
    return info;
}

// The id is "ce", not the accessor's name, so a lookup by id must use the short form.
const ServiceInfo& costExplorer() {
    static const ServiceInfo info = make({"ce", "ce", "ce", "Cost Explorer", Protocol::json, "2017-10-25", "1.1",
                                          "AWSInsightsIndexService", true, false});
    return info;
}

const ServiceInfo& secretsManager() {
    static const ServiceInfo info = make({"secretsmanager", "secretsmanager", "secretsmanager", "Secrets Manager",
                                          Protocol::json, "2017-10-17", "1.1", "secretsmanager", false, false});
    return info;
}

const ServiceInfo& ssm() {
    static const ServiceInfo info =
        make({"ssm", "ssm", "ssm", "SSM", Protocol::json, "2014-11-06", "1.1", "AmazonSSM", false, false});
    return info;
}

// Three different names meet here: "sso" as id, "portal.sso" for the endpoint and "awsssoportal"
// for signing. The last flag, unsignedRequests, is what keeps SigV4 out, even though a signing
// name is filled in.
const ServiceInfo& sso() {
    // The portal API authenticates with the SSO access token header, not SigV4.
    static const ServiceInfo info = make({"sso", "portal.sso", "awsssoportal", "SSO", Protocol::restJson,
                                          "2019-06-10", "", "", false, true});
    return info;
}

// The id has a hyphen but the service id a space, so the derived names are "SSO_OIDC" and
// "sso_oidc".
const ServiceInfo& ssoOidc() {
    static const ServiceInfo info = make({"sso-oidc", "oidc", "sso-oauth", "SSO OIDC", Protocol::restJson,
                                          "2019-06-10", "", "", false, true});
    return info;
}

// Not marked global, unlike IAM, so the single-endpoint rule does not apply to it.
const ServiceInfo& sts() {
    static const ServiceInfo info =
        make({"sts", "sts", "sts", "STS", Protocol::query, "2011-06-15", "", "", false, false});
    return info;
}

// The list is kept by hand: a new accessor must be added here as well, or code that walks the list
// will miss it. The first call builds every description; the pointers refer to the accessors' own
// statics and must not be deleted. No accessor may call all(), since that would re-enter a static
// still being initialised.
const std::vector<const ServiceInfo*>& all() {
    static const std::vector<const ServiceInfo*> list{
        &ec2(),          &s3(),      &iam(),          &rds(),          &lambda(),       &dynamodb(),
        &cloudwatch(),   &logs(),    &cloudfront(),   &route53(),      &sns(),          &sqs(),
        &ecs(),          &ecr(),     &elasticache(),  &elbv2(),        &amplify(),      &apigatewayv2(),
        &costExplorer(), &secretsManager(), &ssm(),   &sso(),          &ssoOidc(),      &sts()};
    return list;
}

}  // namespace services

}  // namespace pelko::aws
