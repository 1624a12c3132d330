// Creates by name whose answers are lost, against moto behind a stand-in that answers as AWS does
// where moto does not: IAM's creation times cut to whole seconds. The app's own create, carried
// out with its answer lost, is done where the answers' Date headers tell the service's clock; where
// none does, nothing shows that the resource is newer than the action (a read before may miss what
// another tool made a moment before), and the create may have been carried out, or made by someone
// else. A name another tool took before the action, or took while the action's create was held and
// never arrived, is not the app's doing.

#include "Pelko/aws/JsonDocument.h"
#include "support/MotoServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/services/IAMService.h"
#include "Pelko/services/SSMService.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>

namespace pelko::test {
namespace {

using aws::QueryParams;

// The operation a request calls: its Action (query protocol), else its X-Amz-Target's.
std::string operationOf(const aws::HttpRequest& request) {
    static const std::regex action("(^|&)Action=([A-Za-z]+)");
    std::smatch match;
    if (std::regex_search(request.body, match, action)) return match[2].str();
    const std::string target = aws::findHeader(request.headers, "X-Amz-Target");
    return target.substr(target.find('.') + 1);
}

// Passes every request on to moto, but the one it is told to lose: that one is carried out (or,
// held, never arrives while `meanwhile` runs) and its answer is lost as a reset connection would
// lose it.
class LosingTransport : public aws::HttpTransport {
public:
    // Whether answers keep their Date headers (they lose them unless told).
    void keepDates(bool keep) {
        std::lock_guard lock(mutex_);
        keepDates_ = keep;
    }

    void loseAnswerOf(std::string operation, bool hold = false, std::function<void()> meanwhile = nullptr) {
        std::lock_guard lock(mutex_);
        lost_ = std::move(operation);
        hold_ = hold;
        meanwhile_ = std::move(meanwhile);
    }

    aws::HttpResponse send(const aws::HttpRequest& request, const aws::HttpOptions& options) override {
        bool lose = false;
        bool hold = false;
        bool keepDates = false;
        std::function<void()> meanwhile;
        {
            std::lock_guard lock(mutex_);
            keepDates = keepDates_;
            if (!lost_.empty() && operationOf(request) == lost_) {
                lose = true;
                hold = hold_;
                meanwhile = std::move(meanwhile_);
                lost_.clear();
            }
        }
        if (lose) {
            if (!hold) real_->send(request, options);
            if (meanwhile) meanwhile();
            throw aws::TransportError(aws::TransportError::Kind::other, "Connection reset by peer", true);
        }
        aws::HttpResponse response = real_->send(request, options);
        static const std::regex fraction("(<CreateDate>[^<.]*)\\.[0-9]+");
        response.body = std::regex_replace(response.body, fraction, "$1");
        if (!keepDates) std::erase_if(response.headers, [](const auto& header) { return aws::hasHeader({header}, "Date"); });
        return response;
    }

private:
    std::shared_ptr<aws::HttpTransport> real_ = aws::defaultHttpTransport();
    std::mutex mutex_;
    std::string lost_;
    bool hold_ = false;
    bool keepDates_ = false;
    std::function<void()> meanwhile_;
};

class LostAnswersIntegration : public MotoTest {
protected:
    void SetUp() override {
        MotoTest::SetUp();
        if (HasFatalFailure()) return;
        settings_.emplace(aws::ProfileClientSettings{transport_, {}, {}});
    }
    void TearDown() override { settings_.reset(); }

    // What `create` ends with: "done", or the failure's text.
    static std::string outcomeOf(const std::function<void()>& create) {
        try {
            create();
            return "done";
        } catch (const std::exception& e) {
            return e.what();
        }
    }

    std::shared_ptr<LosingTransport> transport_ = std::make_shared<LosingTransport>();
    std::optional<aws::ScopedProfileClientSettings> settings_;
};

TEST_F(LostAnswersIntegration, TheAppsOwnCreateWhoseAnswerWasLostIsDone) {
    const auto iam = IAMService().configure(kProfile);
    const auto ssm = SSMService().configure(kProfile, "us-east-1");
    auto raw = client(aws::services::iam());
    transport_->keepDates(true);

    const std::string user = uniqueName("pelko-lost-user");
    transport_->loseAnswerOf("CreateUser");
    EXPECT_EQ(outcomeOf([&] { iam->createUser(user); }), "done");
    EXPECT_NO_THROW(raw.callQuery("GetUser", QueryParams{{"UserName", user}})) << "moto made it";

    const std::string policy = uniqueName("pelko-lost-policy");
    transport_->loseAnswerOf("CreatePolicy");
    EXPECT_EQ(outcomeOf([&] {
                  iam->createPolicy(policy,
                                    R"({"Version":"2012-10-17","Statement":[{"Effect":"Allow","Action":"s3:GetObject","Resource":"*"}]})",
                                    std::nullopt);
              }),
              "done");

    const std::string parameter = "/" + uniqueName("pelko-lost");
    transport_->loseAnswerOf("PutParameter");
    EXPECT_EQ(outcomeOf([&] { ssm->createParameter(parameter, "v1", SSMParameter::ParameterType::string, ""); }), "done");
    EXPECT_EQ(ssm->getParameter(parameter), "v1");
}

TEST_F(LostAnswersIntegration, WithoutADateTheAppsOwnCreateMayBeAnothers) {
    const auto iam = IAMService().configure(kProfile);
    const auto ssm = SSMService().configure(kProfile, "us-east-1");
    auto raw = client(aws::services::iam());
    const std::string maybeAnothers = "; no answer told the service's time, so it may have been made by someone else.";
    const std::string notSentAgain = "It may have been carried out, so it was not sent again. ";

    const std::string user = uniqueName("pelko-lost-user");
    transport_->loseAnswerOf("CreateUser");
    const std::string userOutcome = outcomeOf([&] { iam->createUser(user); });
    EXPECT_NE(userOutcome.find(notSentAgain + "The user '" + user + "' exists, created at "), std::string::npos)
        << userOutcome;
    EXPECT_TRUE(userOutcome.ends_with(maybeAnothers)) << userOutcome;
    EXPECT_NO_THROW(raw.callQuery("GetUser", QueryParams{{"UserName", user}})) << "moto made it";

    const std::string policy = uniqueName("pelko-lost-policy");
    transport_->loseAnswerOf("CreatePolicy");
    const std::string policyOutcome = outcomeOf([&] {
        iam->createPolicy(policy,
                          R"({"Version":"2012-10-17","Statement":[{"Effect":"Allow","Action":"s3:GetObject","Resource":"*"}]})",
                          std::nullopt);
    });
    EXPECT_NE(policyOutcome.find(notSentAgain + "The policy '" + policy + "' exists, created at "), std::string::npos)
        << policyOutcome;
    EXPECT_TRUE(policyOutcome.ends_with(maybeAnothers)) << policyOutcome;

    const std::string parameter = "/" + uniqueName("pelko-lost");
    transport_->loseAnswerOf("PutParameter");
    const std::string parameterOutcome =
        outcomeOf([&] { ssm->createParameter(parameter, "v1", SSMParameter::ParameterType::string, ""); });
    EXPECT_NE(parameterOutcome.find(notSentAgain + "The parameter '" + parameter + "' exists, created at "),
              std::string::npos)
        << parameterOutcome;
    EXPECT_TRUE(parameterOutcome.ends_with(maybeAnothers)) << parameterOutcome;
    EXPECT_EQ(ssm->getParameter(parameter), "v1");
}

TEST_F(LostAnswersIntegration, ANameAnotherToolTookIsNotTheAppsDoing) {
    const auto iam = IAMService().configure(kProfile);
    const auto ssm = SSMService().configure(kProfile, "us-east-1");

    // Made by another tool a moment before the action: moto refuses the create, and that answer is
    // lost.
    const std::string user = uniqueName("pelko-taken");
    client(aws::services::iam()).callQuery("CreateUser", QueryParams{{"UserName", user}});
    transport_->loseAnswerOf("CreateUser");
    const std::string taken = outcomeOf([&] { iam->createUser(user); });
    EXPECT_TRUE(taken.ends_with("The user '" + user + "' was there before this action.")) << taken;

    // Put by another tool, with its own value, while the action's create is held and never arrives.
    const std::string parameter = "/" + uniqueName("pelko-raced");
    transport_->loseAnswerOf("PutParameter", true, [&] {
        client(aws::services::ssm())
            .callJson("PutParameter", {{"Name", parameter}, {"Value", "theirs"}, {"Type", "String"}});
    });
    const std::string raced =
        outcomeOf([&] { ssm->createParameter(parameter, "ours", SSMParameter::ParameterType::string, ""); });
    EXPECT_TRUE(raced.ends_with("The parameter '" + parameter + "' was created just now, but with another value."))
        << raced;
    EXPECT_EQ(ssm->getParameter(parameter), "theirs");
}

}  // namespace
}  // namespace pelko::test
