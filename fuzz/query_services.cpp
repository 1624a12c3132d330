// The query services' answers through the real client: IAM, RDS, SNS, ElastiCache and Elastic Load
// Balancing, their lists (every page) and the answers of their writes.

#include "Pelko/services/ELBService.h"
#include "Pelko/services/ElastiCacheService.h"
#include "Pelko/services/IAMService.h"
#include "Pelko/services/RDSService.h"
#include "Pelko/services/SNSService.h"
#include "fuzz/ServiceAnswers.h"

using namespace pelko;
using fuzz::bound;

namespace {

// Each entry pairs a name with a callable that takes no arguments. The callable gets its service
// from bound when it runs, not when the table is built, so building the table touches no service.
// The request arguments are fixed ("u", "g", "arn:lb"), so the fuzz bytes never reach them here.
// Results are dropped and nothing is caught: an entry yields no value to check, and whatever a
// call throws goes on to runOperation.
const std::vector<fuzz::Operation>& operations() {
    // Built on the first call and reused afterwards, because libFuzzer calls the entry point many
    // times in one process. The name is usually that of the AWS operation, which can differ from
    // the method: "GetPolicyVersion" runs getPolicyDocument and "GetGroup" runs getGroupMembers.
    // The lambdas capture nothing, so no entry can hold a reference to something that has gone.
    static const std::vector<fuzz::Operation> all = {
        // IAM
        {"ListUsers", [] { bound<IAMService>()->listUsers(); }},
        {"ListRoles", [] { bound<IAMService>()->listRoles(); }},
        {"ListGroups", [] { bound<IAMService>()->listGroups(); }},
        {"ListPolicies", [] { bound<IAMService>()->listPolicies(); }},
        {"ListGroupsForUser", [] { bound<IAMService>()->listGroupsForUser("u"); }},
        {"ListAttachedUserPolicies", [] { bound<IAMService>()->listAttachedUserPolicies("u"); }},
        {"ListAccessKeys", [] { bound<IAMService>()->listAccessKeys("u"); }},
        {"ListMFADevices", [] { bound<IAMService>()->listMFADevices("u"); }},
        {"GetPolicyVersion", [] { bound<IAMService>()->getPolicyDocument("arn:aws:iam::1:policy/p", "v1"); }},
        {"ListEntitiesForPolicy", [] { bound<IAMService>()->listEntitiesForPolicy("arn:aws:iam::1:policy/p"); }},
        {"GetGroup", [] { bound<IAMService>()->getGroupMembers("g"); }},
        {"CreateAccessKey", [] { bound<IAMService>()->createAccessKey("u"); }},
        {"CreateUser", [] { bound<IAMService>()->createUser("u"); }},
        // RDS
        {"DescribeDBInstances", [] { bound<RDSService>()->describeDBInstances(); }},
        {"DescribeDBSnapshots", [] { bound<RDSService>()->describeDBSnapshots(); }},
        {"CreateDBSnapshot", [] { bound<RDSService>()->createDBSnapshot("s", "i"); }},
        {"DescribeDBLogFiles", [] { bound<RDSService>()->describeDBLogFiles("i"); }},
        {"DescribeDBParameterGroups", [] { bound<RDSService>()->describeDBParameterGroups(); }},
        {"DescribeDBParameters", [] { bound<RDSService>()->describeDBParameters("g"); }},
        {"DescribeDBSubnetGroups", [] { bound<RDSService>()->describeDBSubnetGroups(); }},
        {"DescribeDBEngineVersions", [] { bound<RDSService>()->describeDBEngineVersions("postgres"); }},
        {"StopDBInstance", [] { bound<RDSService>()->stopDBInstance("i"); }},
        // SNS
        {"ListTopics", [] { bound<SNSService>()->listTopics(); }},
        {"ListSubscriptions", [] { bound<SNSService>()->listSubscriptions(); }},
        {"ListSubscriptionsByTopic", [] { bound<SNSService>()->listSubscriptionsByTopic("arn:aws:sns:eu-west-1:1:t"); }},
        {"Subscribe", [] { bound<SNSService>()->subscribe("arn:aws:sns:eu-west-1:1:t", "email", "a@b.c"); }},
        {"ListTagsForResource", [] { bound<SNSService>()->listTagsForResource("arn:aws:sns:eu-west-1:1:t"); }},
        // ElastiCache
        {"DescribeCacheClusters", [] { bound<ElastiCacheService>()->describeCacheClusters(); }},
        {"DescribeReplicationGroups", [] { bound<ElastiCacheService>()->describeReplicationGroups(); }},
        {"DescribeSnapshots", [] { bound<ElastiCacheService>()->describeSnapshots(); }},
        {"DescribeServerlessCaches", [] { bound<ElastiCacheService>()->describeServerlessCaches(); }},
        {"DescribeCacheSubnetGroups", [] { bound<ElastiCacheService>()->describeCacheSubnetGroups(); }},
        {"CreateSnapshot", [] { bound<ElastiCacheService>()->createSnapshot("c", "s"); }},
        // Elastic Load Balancing
        {"DescribeLoadBalancers", [] { bound<ELBService>()->describeLoadBalancers(); }},
        {"DescribeTargetGroups", [] { bound<ELBService>()->describeTargetGroups(); }},
        {"DescribeTargetHealth", [] { bound<ELBService>()->describeTargetHealth("arn:tg"); }},
        {"DescribeListeners", [] { bound<ELBService>()->describeListeners("arn:lb"); }},
        {"DescribeRules", [] { bound<ELBService>()->describeRules("arn:listener"); }},
        {"DeleteLoadBalancer", [] { bound<ELBService>()->deleteLoadBalancer("arn:lb"); }},
    };
    // The table has static storage, so the reference stays valid after the return and no call
    // copies the entries.
    return all;
}

}  // namespace

// libFuzzer looks this function up by its plain C name, so it needs extern "C" and must stay
// outside the unnamed namespace, which would hide it from the linker.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes go on unparsed, together with the whole table. The one "text/xml" covers every
    // entry, which fits because these services answer the query protocol in XML; a service that
    // answers in JSON does not belong in this table.
    return fuzz::runOperation(data, size, operations(), "text/xml");
}
