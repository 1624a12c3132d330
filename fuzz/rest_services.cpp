// The rest services' answers through the real client: Lambda, Amplify and API Gateway (rest-json),
// CloudFront, Route 53 and S3 (rest-xml), their lists (every page) and the answers of their writes.

#include "Pelko/services/AmplifyService.h"
#include "Pelko/services/ApiGatewayV2Service.h"
#include "Pelko/services/CloudFrontService.h"
#include "Pelko/services/LambdaService.h"
#include "Pelko/services/Route53Service.h"
#include "Pelko/services/S3Service.h"
#include "fuzz/ServiceAnswers.h"

using namespace pelko;
using fuzz::bound;

namespace {

// It has the same name as the table function of the query services, and the unnamed namespace
// keeps the two apart. Entries for JSON and XML services stand side by side, so nothing that holds
// for only one of the formats can be assumed for the whole table.
const std::vector<fuzz::Operation>& operations() {
    // The names are labels rather than strict AWS operation names: "GetApiSummaries",
    // "GetBucketProperties" and "ListAllObjects" follow the client's methods, and
    // "CloudFrontListTagsForResource" carries its service in front. The write entries send small
    // fixed requests, for example DeleteObjects with the two keys "a" and "b", so that only the
    // answer varies between runs.
    static const std::vector<fuzz::Operation> all = {
        // Lambda
        {"ListFunctions", [] { bound<LambdaService>()->listFunctions(); }},
        {"Invoke", [] { bound<LambdaService>()->invoke("f", std::string("{}")); }},
        {"ListTags", [] { bound<LambdaService>()->listTags("arn:aws:lambda:eu-west-1:1:function:f"); }},
        // Amplify
        {"ListApps", [] { bound<AmplifyService>()->listApps(); }},
        {"ListBranches", [] { bound<AmplifyService>()->listBranches("a"); }},
        {"ListJobs", [] { bound<AmplifyService>()->listJobs("a", "main"); }},
        {"StartJob", [] { bound<AmplifyService>()->startJob("a", "main"); }},
        // API Gateway
        {"GetApis", [] { bound<ApiGatewayV2Service>()->getApis(); }},
        {"GetApiSummaries", [] { bound<ApiGatewayV2Service>()->getApiSummaries(); }},
        {"GetRoutes", [] { bound<ApiGatewayV2Service>()->getRoutes("a"); }},
        {"GetStages", [] { bound<ApiGatewayV2Service>()->getStages("a"); }},
        // CloudFront
        {"ListDistributions", [] { bound<CloudFrontService>()->listDistributions(); }},
        {"ListInvalidations", [] { bound<CloudFrontService>()->listInvalidations("E1"); }},
        {"CloudFrontListTagsForResource",
         [] { bound<CloudFrontService>()->listTagsForResource("arn:aws:cloudfront::1:distribution/E1"); }},
        {"UpdateDistribution", [] { bound<CloudFrontService>()->updateDistribution("E1", false); }},
        // Route 53
        {"ListHostedZones", [] { bound<Route53Service>()->listHostedZones(); }},
        {"ListResourceRecordSets", [] { bound<Route53Service>()->listResourceRecordSets("Z1", 100); }},
        {"CreateHostedZone", [] { bound<Route53Service>()->createHostedZone("example.com", false, std::nullopt); }},
        // S3
        {"ListBuckets", [] { bound<S3Service>()->listBuckets(); }},
        {"ListObjectsV2", [] { bound<S3Service>()->listObjects("b", "", std::nullopt); }},
        {"ListAllObjects", [] { bound<S3Service>()->listAllObjects("b"); }},
        {"ListObjectVersions", [] { bound<S3Service>()->listObjectVersions("b", "k"); }},
        {"GetBucketProperties", [] { bound<S3Service>()->getBucketProperties("b"); }},
        {"GetBucketTagging", [] { bound<S3Service>()->getBucketTagging("b"); }},
        {"GetObjectTagging", [] { bound<S3Service>()->getObjectTagging("b", "k"); }},
        {"GetBucketCors", [] { bound<S3Service>()->getBucketCors("b"); }},
        {"GetBucketLifecycleConfiguration", [] { bound<S3Service>()->getBucketLifecycleConfiguration("b"); }},
        {"DeleteObjects", [] { bound<S3Service>()->deleteObjects("b", {"a", "b"}); }},
    };
    // Callers share this one constant table, which lives until the process exits.
    return all;
}

}  // namespace

// The result of runOperation goes straight back to libFuzzer, which takes 0 as a normal run and -1
// as a request to keep the input out of the corpus. Nothing is caught here, so an exception that
// leaves runOperation ends the process and is reported as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The body decides its own reader: the rest-json services read JSON, the rest-xml ones XML.
    return fuzz::runOperation(data, size, operations(), "");
}
