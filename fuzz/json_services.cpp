// The json services' answers through the real client: DynamoDB tables and backups, SQS, ECS, ECR,
// Cost Explorer, Secrets Manager and SSM Parameter Store, their lists (every page) and the answers
// of their writes.

#include "Pelko/services/CostExplorerService.h"
#include "Pelko/services/DynamoDBService.h"
#include "Pelko/services/ECRService.h"
#include "Pelko/services/ECSService.h"
#include "Pelko/services/SQSService.h"
#include "Pelko/services/SSMService.h"
#include "Pelko/services/SecretsManagerService.h"
#include "fuzz/ServiceAnswers.h"

using namespace pelko;
using fuzz::bound;

namespace {

// Lists the service calls that can be fuzzed and lets each input drive one of them. The entry
// point passes the table to runOperation(), which selects an entry by the name at the start of the
// input, installs the rest as the answer and then invokes the entry. The arguments of the calls
// are fixed, so only the choice of operation and the answer vary between inputs.
const std::vector<fuzz::Operation>& operations() {
    // Built on the first call and kept for the process. Creating the table configures no service:
    // bound() runs inside each lambda, so a service is set up when one of its operations is first
    // chosen. Names must stay unique, because the lookup keeps the last match. Order matters for
    // names that match nothing, as their hash modulo the table size is an index: an empty name
    // hashes to 0 and runs ListTables. Adding or moving entries can therefore change what such an
    // input exercises.
    static const std::vector<fuzz::Operation> all = {
        // DynamoDB (its items have a target of their own)
        {"ListTables", [] { bound<DynamoDBService>()->listTables(); }},
        {"DescribeTable", [] { bound<DynamoDBService>()->describeTable("t"); }},
        {"DescribeTimeToLive", [] { bound<DynamoDBService>()->describeTimeToLive("t"); }},
        {"ListTagsOfResource", [] { bound<DynamoDBService>()->listTagsOfResource("arn:aws:dynamodb:eu-west-1:1:table/t"); }},
        {"ListBackups", [] { bound<DynamoDBService>()->listBackups(); }},
        {"ListExports", [] { bound<DynamoDBService>()->listExports("arn:aws:dynamodb:eu-west-1:1:table/t"); }},
        {"DescribeExport", [] { bound<DynamoDBService>()->describeExport("arn:export"); }},
        {"CreateBackup", [] { bound<DynamoDBService>()->createBackup("t", "b"); }},
        // SQS
        {"ListQueues", [] { bound<SQSService>()->listQueues(); }},
        {"ReceiveMessage", [] { bound<SQSService>()->receiveMessage("https://sqs.eu-west-1.amazonaws.com/1/q", 10, 0); }},
        {"CreateQueue", [] { bound<SQSService>()->createQueue("q", true, {}); }},
        {"ListQueueTags", [] { bound<SQSService>()->listQueueTags("https://sqs.eu-west-1.amazonaws.com/1/q"); }},
        // ECS
        {"ListClusters", [] { bound<ECSService>()->listClusters(); }},
        {"ListClusterNames", [] { bound<ECSService>()->listClusterNames(); }},
        {"ListServices", [] { bound<ECSService>()->listServices("c"); }},
        {"ListTasks", [] { bound<ECSService>()->listTasks("c"); }},
        {"ListTaskDefinitionFamilies", [] { bound<ECSService>()->listTaskDefinitionFamilies(); }},
        {"DescribeTaskDefinition", [] { bound<ECSService>()->describeTaskDefinition("f"); }},
        {"UpdateService", [] { bound<ECSService>()->updateService("c", "s", 2); }},
        // ECR
        {"DescribeRepositories", [] { bound<ECRService>()->describeRepositories(); }},
        {"DescribeImages", [] { bound<ECRService>()->describeImages("r"); }},
        {"BatchDeleteImage", [] { bound<ECRService>()->batchDeleteImage("r", "sha256:0"); }},
        {"CreateRepository", [] { bound<ECRService>()->createRepository("r", ECRImageTagMutability::mutable_, true); }},
        // Cost Explorer
        {"GetCostSummary", [] { bound<CostExplorerService>()->getCostSummary(); }},
        {"GetCostByService", [] { bound<CostExplorerService>()->getCostByService(); }},
        {"GetDailyCosts", [] { bound<CostExplorerService>()->getDailyCosts(30); }},
        // Secrets Manager
        {"ListSecrets", [] { bound<SecretsManagerService>()->listSecrets(); }},
        {"GetSecretValue", [] { bound<SecretsManagerService>()->getSecretValue("s"); }},
        {"CreateSecret", [] { bound<SecretsManagerService>()->createSecret("s", "v", "d"); }},
        // SSM Parameter Store
        {"DescribeParameters", [] { bound<SSMService>()->describeParameters(); }},
        {"GetParameter", [] { bound<SSMService>()->getParameter("/p"); }},
    };
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every answer carries this content type, whichever service is called. For example,
    // GetParameter, a NUL, a byte of value 5 and then {} calls getParameter() with status 400 and
    // the body {}, since 5 modulo 8 selects the sixth status.
    return fuzz::runOperation(data, size, operations(), "application/x-amz-json-1.1");
}
