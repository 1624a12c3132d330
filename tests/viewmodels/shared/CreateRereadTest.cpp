// What a create does when the service made the resource and only the list read after it fails: the
// create is done, and its sheet hears so (it closes, so no second press makes a second resource);
// the list's own failure shows in the banner over the rows, which stay, naming the call that
// failed. Every screen whose create reads its list again, against a service that answered the
// create and whose every list request after it broke off.

#include "Pelko/aws/Http.h"
#include "Pelko/viewmodels/dynamodb/DynamoDBBackupViewModel.h"
#include "Pelko/viewmodels/ec2/ElasticIPViewModel.h"
#include "Pelko/viewmodels/ec2/KeyPairViewModel.h"
#include "Pelko/viewmodels/ec2/SecurityGroupViewModel.h"
#include "Pelko/viewmodels/ecr/ECRRepositoryViewModel.h"
#include "Pelko/viewmodels/route53/Route53ViewModel.h"
#include "Pelko/viewmodels/s3/S3ViewModel.h"
#include "Pelko/viewmodels/secretsmanager/SecretsManagerSecretViewModel.h"
#include "Pelko/viewmodels/sns/SNSViewModel.h"
#include "Pelko/viewmodels/sqs/SQSViewModel.h"
#include "Pelko/viewmodels/ssm/SSMParameterViewModel.h"
#include "support/ui/Route53Answers.h"
#include "viewmodels/dynamodb/DynamoDBTestSupport.h"
#include "viewmodels/ec2/AddressKeyTestSupport.h"
#include "viewmodels/ec2/SecurityGroupTestSupport.h"
#include "viewmodels/ecr/ECRTestSupport.h"
#include "viewmodels/s3/S3TestSupport.h"
#include "viewmodels/secretsmanager/StoredValueTestSupport.h"
#include "viewmodels/sns/SNSAnswers.h"
#include "viewmodels/sqs/SQSTestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pelko {
namespace {

using test::RoutedFakeAws;
using test::waitUntil;

template <typename R>
using Done = ListViewModelBase::ActionDone<R>;

struct Case {
    const char* name;
    // The answers of the screen's load and of its create.
    std::function<void(RoutedFakeAws&)> serve;
    std::function<std::unique_ptr<ListViewModelBase>()> make;
    // The create, reporting only whether it worked.
    std::function<void(ListViewModelBase&, Done<void>)> create;
    std::string createCall;
    // The requests of the list's read; each breaks off once the create was answered.
    std::vector<std::string> listCalls;
    // The start of the banner's text: the call that failed.
    std::string failedCall;
};

template <typename VM>
std::function<std::unique_ptr<ListViewModelBase>()> making() {
    return [] { return std::make_unique<VM>(); };
}

// A create whose outcome carries a value, told only as done or failed.
template <typename R>
Done<R> toldAs(Done<void> done) {
    return [done = std::move(done)](AsyncResult<R> result) {
        done(result.ok() ? AsyncResult<void>::success() : AsyncResult<void>::failure(result.error()));
    };
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"SQS queue",
         [](RoutedFakeAws& aws) { test::serveSQS(aws, {{"orders", {}}, {"audit", {}}}); }, making<SQSViewModel>(),
         [](ListViewModelBase& vm, Done<void> done) {
             static_cast<SQSViewModel&>(vm).createQueue({.name = "billing"}, std::move(done));
         },
         "CreateQueue", {"ListQueues", "GetQueueAttributes"}, "SQS ListQueues failed: "},
        {"Route 53 hosted zone",
         [](RoutedFakeAws& aws) {
             test::routeRoute53(aws);
             aws.answer("ListHostedZones", 200,
                        test::zonesXml({{"/hostedzone/Z1", "a.example.", 2, "", false},
                                        {"/hostedzone/Z2", "b.example.", 2, "", false}}));
             aws.answer("CreateHostedZone", 201,
                        "<CreateHostedZoneResponse><HostedZone><Id>/hostedzone/Z3NEW</Id><Name>new.example.</Name>"
                        "</HostedZone></CreateHostedZoneResponse>");
         },
         making<Route53ViewModel>(),
         [](ListViewModelBase& vm, Done<void> done) {
             static_cast<Route53ViewModel&>(vm).createHostedZone("new.example.", false, std::nullopt, std::move(done));
         },
         "CreateHostedZone", {"ListHostedZones"}, "Route 53 ListHostedZones failed: "},
        {"SNS topic",
         [](RoutedFakeAws& aws) {
             test::serveTopics(aws, {{"orders"}, {"alerts"}});
             aws.answer("CreateTopic", 200,
                        test::snsAnswer("CreateTopic", "<TopicArn>" + test::snsTopicArn("billing") + "</TopicArn>"));
         },
         making<SNSViewModel>(),
         [](ListViewModelBase& vm, Done<void> done) {
             static_cast<SNSViewModel&>(vm).createTopic("billing", false, std::nullopt, false,
                                                        toldAs<QString>(std::move(done)));
         },
         "CreateTopic", {"ListTopics", "GetTopicAttributes"}, "SNS ListTopics failed: "},
        {"EC2 security group",
         [](RoutedFakeAws& aws) { test::answerGroupActions(aws, {{"sg-1", "web"}, {"sg-2", "db"}}); },
         making<SecurityGroupViewModel>(),
         [](ListViewModelBase& vm, Done<void> done) {
             static_cast<SecurityGroupViewModel&>(vm).createSecurityGroup("cache", "for the cache", std::nullopt,
                                                                          std::move(done));
         },
         "CreateSecurityGroup", {"DescribeSecurityGroups"}, "EC2 DescribeSecurityGroups failed: "},
        {"EC2 Elastic IP",
         [](RoutedFakeAws& aws) {
             test::answerAddressActions(aws, {{"eipalloc-1", "198.51.100.1"}, {"eipalloc-2", "198.51.100.2"}});
         },
         making<ElasticIPViewModel>(),
         [](ListViewModelBase& vm, Done<void> done) {
             static_cast<ElasticIPViewModel&>(vm).allocateAddress(std::move(done));
         },
         "AllocateAddress", {"DescribeAddresses"}, "EC2 DescribeAddresses failed: "},
        {"EC2 imported key pair",
         [](RoutedFakeAws& aws) { test::answerKeyPairActions(aws, {{"key-1", "one"}, {"key-2", "two"}}); },
         making<KeyPairViewModel>(),
         [](ListViewModelBase& vm, Done<void> done) {
             static_cast<KeyPairViewModel&>(vm).importKeyPair("imported", QByteArray("ssh-ed25519 AAAAC3Nza"), std::move(done));
         },
         "ImportKeyPair", {"DescribeKeyPairs"}, "EC2 DescribeKeyPairs failed: "},
        {"ECR repository",
         [](RoutedFakeAws& aws) {
             aws.answer("DescribeRepositories", 200, test::ecr::repositoriesJson({{"web"}, {"api"}}));
             aws.answer("CreateRepository", 200, nlohmann::json{{"repository", test::ecr::repositoryJson({"worker"})}}.dump());
         },
         making<ECRRepositoryViewModel>(),
         [](ListViewModelBase& vm, Done<void> done) {
             static_cast<ECRRepositoryViewModel&>(vm).createRepository("worker", "MUTABLE", true, std::move(done));
         },
         "CreateRepository", {"DescribeRepositories"}, "ECR DescribeRepositories failed: "},
        {"Secrets Manager secret",
         [](RoutedFakeAws& aws) { test::serveSecrets(aws, {{"prod/db"}, {"prod/api"}}); },
         making<SecretsManagerSecretViewModel>(),
         [](ListViewModelBase& vm, Done<void> done) {
             static_cast<SecretsManagerSecretViewModel&>(vm).createSecret("prod/cache", "v", "", std::move(done));
         },
         "CreateSecret", {"ListSecrets"}, "Secrets Manager ListSecrets failed: "},
        {"SSM parameter",
         [](RoutedFakeAws& aws) {
             test::serveParameters(aws, {{"/app/a"}, {"/app/b"}});
             aws.answer("GetParameter", 400, R"({"__type":"ParameterNotFound","message":""})");
         },
         making<SSMParameterViewModel>(),
         [](ListViewModelBase& vm, Done<void> done) {
             static_cast<SSMParameterViewModel&>(vm).createParameter("/app/c", "v", SSMParameter::ParameterType::string,
                                                                     "", std::move(done));
         },
         "PutParameter", {"DescribeParameters"}, "SSM DescribeParameters failed: "},
        {"S3 bucket",
         [](RoutedFakeAws& aws) {
             aws.setClassifier(&test::s3OperationOf);
             aws.answer("ListBuckets", 200, test::bucketsXml({"logs", "site"}));
             aws.answer("CreateBucket", 200, "");
         },
         making<S3ViewModel>(),
         [](ListViewModelBase& vm, Done<void> done) {
             static_cast<S3ViewModel&>(vm).createBucket("media", "eu-west-1", std::move(done));
         },
         "CreateBucket", {"ListBuckets"}, "S3 ListBuckets failed: "},
        {"DynamoDB backup",
         [](RoutedFakeAws& aws) {
             aws.answer("ListBackups", 200, test::backupsJson({{"nightly", "orders"}, {"weekly", "orders"}}));
             aws.answer("CreateBackup", 200, R"({"BackupDetails":{"BackupName":"manual"}})");
         },
         making<DynamoDBBackupViewModel>(),
         [](ListViewModelBase& vm, Done<void> done) {
             static_cast<DynamoDBBackupViewModel&>(vm).createBackup("orders", "manual", std::move(done));
         },
         "CreateBackup", {"ListBackups"}, "DynamoDB ListBackups failed: "},
    };
    return all;
}

TEST(CreateReread, ACreateTheServiceAnsweredIsDoneThoughEveryListRequestAfterItBrokeOff) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        RoutedFakeAws aws;
        c.serve(aws);
        std::unique_ptr<ListViewModelBase> vm = c.make();
        vm->loadContext({QStringLiteral("work"), QStringLiteral("eu-west-1")});
        ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); }));
        ASSERT_FALSE(vm->errorMessage().has_value()) << vm->errorMessage()->toStdString();
        ASSERT_FALSE(vm->isAccessDenied());

        QSignalSpy loading(vm.get(), &ListViewModelBase::isLoadingChanged);
        QSignalSpy items(vm.get(), &ListViewModelBase::itemsChanged);

        for (const std::string& call : c.listCalls) {
            aws.route(call, [](const test::RecordedRequest&) -> aws::HttpResponse {
                throw aws::TransportError(aws::TransportError::Kind::other, "Connection reset by peer", true);
            });
        }
        std::optional<AsyncResult<void>> outcome;
        c.create(*vm, [&](AsyncResult<void> result) { outcome.emplace(std::move(result)); });
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); })) << "the create never reported";

        EXPECT_TRUE(outcome->ok()) << "the create was done: its sheet closes";
        EXPECT_EQ(aws.requestsOf(c.createCall).size(), 1u) << "the create went out once";
        EXPECT_FALSE(aws.requestsOf(c.listCalls.front()).empty()) << "the list was read again";
        const QString banner = vm->errorMessage().value_or(QString());
        EXPECT_TRUE(banner.startsWith(QString::fromStdString(c.failedCall)) && banner.contains("broke off"))
            << "the list's failure, naming its call: " << banner.toStdString();
        EXPECT_FALSE(vm->isAccessDenied());
        EXPECT_EQ(items.count(), 0) << "the rows on screen stay";
        EXPECT_EQ(loading.count(), 0) << "a re-read is no list load: the table stays on screen";
        EXPECT_FALSE(vm->isPerformingAction());
    }
}

}  // namespace
}  // namespace pelko
