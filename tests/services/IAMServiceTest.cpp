// IAMService against recorded and scripted query-protocol answers: the requests it sends (in
// order, for the cascades), the records it returns, paging by Marker while IsTruncated, and its
// own errors.

#include "Pelko/services/IAMService.h"

#include "Pelko/aws/AwsError.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <mutex>

namespace pelko {
namespace {

using aws::AwsServiceError;
using test::fixture;
using test::RecordedRequest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Form = std::vector<std::pair<std::string, std::string>>;

Form formOf(const RecordedRequest& request) { return test::decodeForm(request.body); }

// The answer of an IAM action, its result members being `result`.
std::string iamAnswer(const std::string& action, const std::string& result = {}) {
    return "<" + action + "Response xmlns=\"https://iam.amazonaws.com/doc/2010-05-08/\"><" + action + "Result>" +
           result + "</" + action + "Result><ResponseMetadata><RequestId>r</RequestId></ResponseMetadata></" +
           action + "Response>";
}

std::string iamError(const std::string& code, const std::string& message) {
    return "<ErrorResponse xmlns=\"https://iam.amazonaws.com/doc/2010-05-08/\"><Error><Type>Sender</Type><Code>" +
           code + "</Code><Message>" + message + "</Message></Error><RequestId>r</RequestId></ErrorResponse>";
}

// A page of a list: its members, and a marker when more follow.
std::string page(const std::string& listName, const std::vector<std::string>& members,
                 const std::optional<std::string>& marker = std::nullopt) {
    std::string xml = "<" + listName + ">";
    for (const std::string& m : members) xml += "<member>" + m + "</member>";
    xml += "</" + listName + ">";
    xml += marker ? "<IsTruncated>true</IsTruncated><Marker>" + *marker + "</Marker>" : "<IsTruncated>false</IsTruncated>";
    return xml;
}

class IAMServiceTest : public test::ProfileServiceTest<IAMService> {
protected:
    void SetUp() override {
        ProfileServiceTest::SetUp();
        writeProfile("work", "AKIDIAM");
        transport_->setHandler([this](const RecordedRequest& request) {
            const std::string action = request.form("Action");
            std::lock_guard lock(mutex_);
            auto& queue = answers_[action];
            if (queue.empty()) return aws::HttpResponse{200, {}, iamAnswer(action)};
            aws::HttpResponse response = queue.front();
            if (queue.size() > 1) queue.pop_front();
            return response;
        });
    }

    // `action` answers these, in turn (the last one again and again); an action without answers
    // succeeds with an empty result.
    void answer(const std::string& action, const std::string& result) {
        std::lock_guard lock(mutex_);
        answers_[action].push_back({200, {}, iamAnswer(action, result)});
    }
    void fail(const std::string& action, const std::string& code, int status = 409) {
        std::lock_guard lock(mutex_);
        answers_[action].push_back({status, {}, iamError(code, code + " for this test")});
    }
    void respondWithFixture(const std::string& name) {
        transport_->respond(200, fixture("iam/" + name), {{"Content-Type", "text/xml"}});
    }

    // "Action Name=value ..." of every request, in order (Version left out, and the page size,
    // which every list must ask for at the largest IAM allows; a GetGroup that asks for fewer
    // members, to read the group alone, shows it).
    std::vector<std::string> log() const {
        std::vector<std::string> lines;
        for (const RecordedRequest& request : transport_->requests()) {
            const std::string action = request.form("Action");
            if (action.starts_with("List")) {
                EXPECT_EQ(request.formParam("MaxItems"), "1000") << action;
            }
            const bool fullPages = action.starts_with("List") || request.formParam("MaxItems") == "1000";
            std::string line;
            for (const auto& [key, value] : formOf(request)) {
                if (key == "Version" || (key == "MaxItems" && fullPages)) continue;
                line += line.empty() ? value : " " + key + "=" + value;
            }
            lines.push_back(line);
        }
        return lines;
    }

    const IAMService& configured() {
        bound_ = service_.configure("work");
        return *bound_;
    }

    std::mutex mutex_;
    std::map<std::string, std::deque<aws::HttpResponse>> answers_;
};

TEST_F(IAMServiceTest, EveryOperationNeedsAClient) {
    const std::vector<std::function<void(const IAMService&)>> calls = {
        [](const IAMService& s) { s.listUsers(); },
        [](const IAMService& s) { s.listGroupsForUser("u"); },
        [](const IAMService& s) { s.getPolicyDocument("arn", "v1"); },
        [](const IAMService& s) { s.createAccessKey("u"); },
        [](const IAMService& s) { s.deleteUser("u"); },
        [](const IAMService& s) { s.deleteRole("r"); },
        [](const IAMService& s) { s.deletePolicy("arn"); },
        [](const IAMService& s) { s.deleteGroup("g"); },
        [](const IAMService& s) { s.attachUserPolicy("u", "arn"); },
        [](const IAMService& s) { s.updateAccessKey("u", "AKIA", "Active"); },
    };
    for (const auto& call : calls) {
        expectNotConfigured(call, IAMServiceError::notConfigured(), "IAM service is not configured. Please select a profile.");
    }
}

TEST_F(IAMServiceTest, ListUsersFollowsMarkerWhileTruncatedAndSignsForUsEast1) {
    respondWithFixture("ListUsers-page1.xml");
    respondWithFixture("ListUsers-page2.xml");
    respondWithFixture("ListUsers-page3.xml");

    const std::vector<IAMUser> users = configured().listUsers();

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 3u) << "page 3 carries a Marker but IsTruncated false: the list ends there";
    EXPECT_EQ(requests[0].host(), "iam.amazonaws.com");
    EXPECT_THAT(requests[0].header("Authorization"), ::testing::HasSubstr("/us-east-1/iam/aws4_request"));
    EXPECT_EQ(formOf(requests[0]), (Form{{"Action", "ListUsers"}, {"Version", "2010-05-08"}, {"MaxItems", "1000"}}));
    EXPECT_EQ(formOf(requests[1]), (Form{{"Action", "ListUsers"}, {"Version", "2010-05-08"}, {"MaxItems", "1000"},
                                         {"Marker", "AAEAAUxQ1p2Page2"}}));
    EXPECT_EQ(formOf(requests[2]), (Form{{"Action", "ListUsers"}, {"Version", "2010-05-08"}, {"MaxItems", "1000"},
                                         {"Marker", "AAEAAUxQ1p2Page3"}}));

    ASSERT_EQ(users.size(), 4u);
    EXPECT_EQ(users[0].userName, "Andrew");
    EXPECT_EQ(users[0].path, "/division_abc/subdivision_xyz/engineering/");
    EXPECT_EQ(users[0].createdDate, aws::parseAwsTimestamp("2012-09-05T19:38:48Z"));
    EXPECT_EQ(users[0].passwordLastUsed, aws::parseAwsTimestamp("2014-09-08T21:47:36Z"));
    EXPECT_EQ(users[0].tags, (TagMap{{"empty", ""}, {"team", "security"}}));
    EXPECT_EQ(users[1].userName, "unknown");
    EXPECT_EQ(users[1].path, "/");
    EXPECT_EQ(users[2].userName, "Jackie");
    EXPECT_FALSE(users[2].passwordLastUsed);
    EXPECT_EQ(users[3].userName, "admin-ops");
}

TEST_F(IAMServiceTest, PagingEndsOnATruncatedPageWithoutMarkerAndAMissingListIsEmpty) {
    answer("ListGroups", "<IsTruncated>true</IsTruncated><Groups><member><GroupName>g</GroupName></member></Groups>");
    EXPECT_EQ(configured().listGroups().size(), 1u);
    answer("ListMFADevices", "<IsTruncated>false</IsTruncated>");
    EXPECT_THAT(configured().listMFADevices("u"), IsEmpty());
    EXPECT_EQ(transport_->requestCount(), 2u);
}

TEST_F(IAMServiceTest, AFailingLaterPageFailsTheWholeList) {
    answer("ListRoles", page("Roles", {"<RoleName>a</RoleName>"}, "m2"));
    fail("ListRoles", "ServiceFailure", 500);
    EXPECT_THROW(configured().listRoles(), AwsServiceError);
}

TEST_F(IAMServiceTest, ListRolesMapsRolesAndDecodesTheirTrustPolicies) {
    respondWithFixture("ListRoles.xml");
    const std::vector<IAMRole> roles = configured().listRoles();
    ASSERT_EQ(roles.size(), 2u);
    EXPECT_EQ(roles[0].roleName, "S3Access");
    EXPECT_EQ(roles[0].maxSessionDuration, 7200);
    EXPECT_EQ(roles[0].lastUsedRegion, "eu-west-1");
    EXPECT_EQ(roles[0].trustedEntityDescription(), "AWS Service: ec2.amazonaws.com");
    EXPECT_THAT(roles[1].assumeRolePolicyDocument, ::testing::EndsWith("%7D%ZZ")) << "a bad escape keeps the text";
    EXPECT_EQ(roles[1].trustedEntityDescription(), "-");
    EXPECT_EQ(roles[1].path, "/");
}

TEST_F(IAMServiceTest, ListGroupsForUserLeavesOutNamelessGroups) {
    answer("ListGroupsForUser", page("Groups", {"<GroupName>Admins</GroupName>", "<GroupId>AGPA</GroupId>",
                                                "<GroupName>Dev</GroupName>"}));
    EXPECT_THAT(configured().listGroupsForUser("alice"), ElementsAre("Admins", "Dev"));
    EXPECT_EQ(formOf(transport_->lastRequest()),
              (Form{{"Action", "ListGroupsForUser"}, {"Version", "2010-05-08"}, {"UserName", "alice"},
                    {"MaxItems", "1000"}}));
}

TEST_F(IAMServiceTest, ThePolicyListsDifferOnlyInScope) {
    answer("ListPolicies", page("Policies", {"<PolicyName>Mine</PolicyName><Arn>arn:aws:iam::1:policy/Mine</Arn>"}));
    EXPECT_EQ(configured().listPolicies().size(), 1u);
    EXPECT_EQ(configured().listAllPolicies().size(), 1u);
    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(formOf(requests[0]), (Form{{"Action", "ListPolicies"}, {"Version", "2010-05-08"}, {"Scope", "Local"},
                                         {"OnlyAttached", "false"}, {"MaxItems", "1000"}}));
    EXPECT_EQ(formOf(requests[1]), (Form{{"Action", "ListPolicies"}, {"Version", "2010-05-08"}, {"Scope", "All"},
                                         {"OnlyAttached", "false"}, {"MaxItems", "1000"}}));
}

TEST_F(IAMServiceTest, GetPolicyDocumentDecodesTheVersionAsked) {
    respondWithFixture("GetPolicyVersion.xml");
    EXPECT_EQ(configured().getPolicyDocument("arn:aws:iam::1:policy/p", "v2"),
              R"({"Version":"2012-10-17","Statement":[{"Effect":"Allow","Action":"s3:*","Resource":"*"}]})");
    EXPECT_EQ(formOf(transport_->lastRequest()), (Form{{"Action", "GetPolicyVersion"}, {"Version", "2010-05-08"},
                                                       {"PolicyArn", "arn:aws:iam::1:policy/p"}, {"VersionId", "v2"}}));
    answer("GetPolicyVersion", "");
    EXPECT_EQ(configured().getPolicyDocument("arn", "v1"), "") << "no PolicyVersion";
    EXPECT_EQ(transport_->requestCount(), 2u) << "one request each, no paging";
}

TEST_F(IAMServiceTest, ListEntitiesForPolicyGathersTheThreeListsOverAllPages) {
    respondWithFixture("ListEntitiesForPolicy-page1.xml");
    respondWithFixture("ListEntitiesForPolicy-page2.xml");
    const IAMPolicyEntities entities = configured().listEntitiesForPolicy("arn:aws:iam::1:policy/p");
    EXPECT_THAT(entities.users, ElementsAre("Alice", "Bob"));
    EXPECT_THAT(entities.groups, ElementsAre("Dev")) << "a group without a name is left out";
    EXPECT_THAT(entities.roles, ElementsAre("DevRole"));
    EXPECT_EQ(transport_->lastRequest().form("Marker"), "EntitiesPage2");
}

// The user's keys are listed first, so that a read-back after a lost answer can tell a new key.
TEST_F(IAMServiceTest, CreateAccessKeyReturnsTheKeyWithItsSecret) {
    transport_->respond(200, iamAnswer("ListAccessKeys", page("AccessKeyMetadata", {})));
    respondWithFixture("CreateAccessKey.xml");
    const IAMNewAccessKey created = configured().createAccessKey("Bob");
    EXPECT_EQ(created.key, (IAMAccessKey{"AKIAIOSFODNN7EXAMPLE", "Bob", "Active",
                                         aws::parseAwsTimestamp("2015-03-09T18:39:23.411Z")}));
    EXPECT_EQ(created.secretAccessKey, "wJalrXUtnFEMI/K7MDENG/bPxRfiCYzEXAMPLEKEY");
    EXPECT_THAT(log(), ElementsAre("ListAccessKeys UserName=Bob", "CreateAccessKey UserName=Bob"));
    EXPECT_EQ(formOf(transport_->lastRequest()),
              (Form{{"Action", "CreateAccessKey"}, {"Version", "2010-05-08"}, {"UserName", "Bob"}}));
}

TEST_F(IAMServiceTest, ANewKeyMovedOrClearedLeavesNoSecretBehind) {
    IAMNewAccessKey key{IAMAccessKey{"AKIA1", "Bob", "Active", std::nullopt}, "short-secret"};
    IAMNewAccessKey moved = std::move(key);
    EXPECT_EQ(moved.secretAccessKey, "short-secret");
    EXPECT_TRUE(key.secretAccessKey.empty()) << "a short secret lives inside the string: the moved-from one is wiped";
    moved.clearSecret();
    EXPECT_TRUE(moved.secretAccessKey.empty());
    EXPECT_EQ(moved.key.accessKeyId, "AKIA1");
}

TEST_F(IAMServiceTest, CreateAccessKeyWithoutAKeyOrASecretInTheAnswerIsAnUnexpectedResponse) {
    for (const std::string& result :
         {std::string(), std::string("<AccessKey><UserName>Bob</UserName><AccessKeyId>AKIA1</AccessKeyId></AccessKey>")}) {
        answer("CreateAccessKey", result);
        try {
            configured().createAccessKey("Bob");
            ADD_FAILURE() << "expected unexpectedResponse for " << result;
        } catch (const IAMServiceError& e) {
            EXPECT_EQ(e, IAMServiceError::unexpectedResponse());
            EXPECT_STREQ(e.what(), "Received an unexpected response from AWS.");
        }
        std::lock_guard lock(mutex_);
        answers_.clear();
    }
}

TEST_F(IAMServiceTest, CreationsSendTheirTextsAndLeaveAnAbsentDescriptionOut) {
    const IAMService& iam = configured();
    iam.createUser("new-user");
    iam.createGroup("new-group");
    iam.createRole("r", "{\"Statement\":[]}", std::nullopt);
    iam.createRole("r2", "{}", std::string("for builds"));
    iam.createPolicy("p", "{}", std::nullopt);
    iam.createPolicy("p2", "{}", std::string(""));
    // Each create reads its name first, to tell its own work from what was there before should its
    // answer be lost.
    EXPECT_THAT(log(), ElementsAre("GetUser UserName=new-user", "CreateUser UserName=new-user",
                                   "GetGroup GroupName=new-group MaxItems=1", "CreateGroup GroupName=new-group",
                                   "GetRole RoleName=r", "CreateRole RoleName=r AssumeRolePolicyDocument={\"Statement\":[]}",
                                   "GetRole RoleName=r2",
                                   "CreateRole RoleName=r2 AssumeRolePolicyDocument={} Description=for builds",
                                   "ListPolicies Scope=Local OnlyAttached=false",
                                   "CreatePolicy PolicyName=p PolicyDocument={}",
                                   "ListPolicies Scope=Local OnlyAttached=false",
                                   "CreatePolicy PolicyName=p2 PolicyDocument={} Description="));
}

TEST_F(IAMServiceTest, SingleChangesSendOneRequestEach) {
    const IAMService& iam = configured();
    iam.attachUserPolicy("u", "arn:p");
    iam.detachUserPolicy("u", "arn:p");
    iam.attachRolePolicy("r", "arn:p");
    iam.detachRolePolicy("r", "arn:p");
    iam.attachGroupPolicy("g", "arn:p");
    iam.detachGroupPolicy("g", "arn:p");
    iam.addUserToGroup("u", "g");
    iam.removeUserFromGroup("u", "g");
    iam.deleteAccessKey("u", "AKIA1");
    iam.updateAccessKey("u", "AKIA1", "Inactive");
    EXPECT_THAT(log(), ElementsAre("AttachUserPolicy PolicyArn=arn:p UserName=u", "DetachUserPolicy PolicyArn=arn:p UserName=u",
                                   "AttachRolePolicy PolicyArn=arn:p RoleName=r", "DetachRolePolicy PolicyArn=arn:p RoleName=r",
                                   "AttachGroupPolicy GroupName=g PolicyArn=arn:p",
                                   "DetachGroupPolicy GroupName=g PolicyArn=arn:p", "AddUserToGroup GroupName=g UserName=u",
                                   "RemoveUserFromGroup GroupName=g UserName=u",
                                   "DeleteAccessKey AccessKeyId=AKIA1 UserName=u",
                                   "UpdateAccessKey AccessKeyId=AKIA1 Status=Inactive UserName=u"));
}

// A user in three groups, with two managed and one inline policy, two keys, a signing
// certificate, an SSH key, a service-specific credential, a virtual and a hardware MFA device.
class IAMUserCascadeTest : public IAMServiceTest {
protected:
    void SetUp() override {
        IAMServiceTest::SetUp();
        answer("ListGroupsForUser", page("Groups", {"<GroupName>g1</GroupName>", "<GroupName>g2</GroupName>",
                                                    "<GroupName>g3</GroupName>"}));
        answer("ListAttachedUserPolicies",
               page("AttachedPolicies", {"<PolicyName>P1</PolicyName><PolicyArn>arn:p1</PolicyArn>",
                                         "<PolicyName>P2</PolicyName><PolicyArn>arn:p2</PolicyArn>"}));
        answer("ListUserPolicies", page("PolicyNames", {"inline1"}));
        answer("ListAccessKeys", page("AccessKeyMetadata", {"<AccessKeyId>AK1</AccessKeyId>", "<AccessKeyId>AK2</AccessKeyId>"}));
        answer("ListSigningCertificates", page("Certificates", {"<CertificateId>CERT1</CertificateId>"}));
        answer("ListSSHPublicKeys", page("SSHPublicKeys", {"<SSHPublicKeyId>APKA1</SSHPublicKeyId>"}));
        answer("ListServiceSpecificCredentials",
               page("ServiceSpecificCredentials", {"<ServiceSpecificCredentialId>ACCA1</ServiceSpecificCredentialId>"
                                                   "<ServiceName>codecommit.amazonaws.com</ServiceName>"}));
        answer("ListMFADevices", page("MFADevices", {"<SerialNumber>arn:aws:iam::1:mfa/u</SerialNumber>",
                                                     "<SerialNumber>GAHT12345678</SerialNumber>"}));
    }

    static std::vector<std::string> listing() {
        return {"ListGroupsForUser UserName=u",        "ListAttachedUserPolicies UserName=u",
                "ListUserPolicies UserName=u",         "ListAccessKeys UserName=u",
                "ListSigningCertificates UserName=u",  "ListSSHPublicKeys UserName=u",
                "ListServiceSpecificCredentials UserName=u", "ListMFADevices UserName=u"};
    }

    static std::vector<std::string> fullLog() {
        std::vector<std::string> log = listing();
        for (const char* line : {"RemoveUserFromGroup GroupName=g1 UserName=u",
                                 "RemoveUserFromGroup GroupName=g2 UserName=u",
                                 "RemoveUserFromGroup GroupName=g3 UserName=u",
                                 "DetachUserPolicy PolicyArn=arn:p1 UserName=u",
                                 "DetachUserPolicy PolicyArn=arn:p2 UserName=u",
                                 "DeleteLoginProfile UserName=u",
                                 "DeleteAccessKey AccessKeyId=AK1 UserName=u",
                                 "DeleteAccessKey AccessKeyId=AK2 UserName=u",
                                 "DeleteSigningCertificate CertificateId=CERT1 UserName=u",
                                 "DeleteSSHPublicKey SSHPublicKeyId=APKA1 UserName=u",
                                 "DeleteServiceSpecificCredential ServiceSpecificCredentialId=ACCA1 UserName=u",
                                 "DeactivateMFADevice SerialNumber=arn:aws:iam::1:mfa/u UserName=u",
                                 "DeleteVirtualMFADevice SerialNumber=arn:aws:iam::1:mfa/u",
                                 "DeactivateMFADevice SerialNumber=GAHT12345678 UserName=u",
                                 "DeleteUserPolicy PolicyName=inline1 UserName=u",
                                 "DeleteUser UserName=u"}) {
            log.push_back(line);
        }
        return log;
    }
    // fullLog up to and including its line starting with `last`.
    static std::vector<std::string> logUntil(const std::string& last) {
        std::vector<std::string> log;
        for (const std::string& line : fullLog()) {
            log.push_back(line);
            if (line.starts_with(last)) break;
        }
        return log;
    }

    // `action` fails from now on, in place of its answers.
    void refuse(const std::string& action, const std::string& code, int status) {
        {
            std::lock_guard lock(mutex_);
            answers_[action].clear();
        }
        fail(action, code, status);
    }

    IAMDeleteError expectDeleteError() {
        try {
            configured().deleteUser("u");
        } catch (const IAMDeleteError& e) {
            return e;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "another error: " << e.what();
            throw;
        }
        ADD_FAILURE() << "the delete went through";
        throw std::logic_error("no error");
    }
};

TEST_F(IAMUserCascadeTest, ListsEverythingFirstThenRemovesWhatCanBePutBackBeforeWhatCannot) {
    configured().deleteUser("u");
    EXPECT_EQ(log(), fullLog());
}

TEST_F(IAMUserCascadeTest, OnlyAMissingConsolePasswordIsPassedOver) {
    fail("DeleteLoginProfile", "NoSuchEntity", 404);
    configured().deleteUser("u");
    EXPECT_EQ(log(), fullLog()) << "no console password: nothing to delete";

    {
        std::lock_guard lock(mutex_);
        answers_["DeleteLoginProfile"] = {{403, {}, iamError("AccessDenied", "not allowed to delete the password")}};
    }
    transport_->clearRequests();
    const IAMDeleteError e = expectDeleteError();
    EXPECT_EQ(log(), logUntil("DeleteLoginProfile"));
    EXPECT_EQ(e.failedStep(), "deleting its console password");
    EXPECT_EQ(e.removed(), (std::vector<IAMDeleteError::Removed>{{"group memberships", {"g1", "g2", "g3"}},
                                                                 {"attached policies", {"P1", "P2"}}}));
    EXPECT_STREQ(e.what(), "Could not delete user \"u\": deleting its console password failed: not allowed to delete "
                           "the password. Already removed: group memberships g1, g2, g3; attached policies P1, P2.");
}

TEST_F(IAMUserCascadeTest, ARefusalHalfWaySaysWhatWasRemovedAndLeavesTheInlinePolicies) {
    {
        std::lock_guard lock(mutex_);
        answers_["DeleteAccessKey"] = {{200, {}, iamAnswer("DeleteAccessKey")},
                                       {403, {}, iamError("AccessDenied", "AccessDenied")}};
    }
    const IAMDeleteError e = expectDeleteError();
    EXPECT_EQ(log(), logUntil("DeleteAccessKey AccessKeyId=AK2")) << "no inline policy is deleted, nor the user";
    EXPECT_EQ(e.failedStep(), "deleting access key AK2");
    try {
        std::rethrow_exception(e.cause());
    } catch (const AwsServiceError& cause) {
        EXPECT_EQ(cause.code(), "AccessDenied");
    } catch (...) {
        ADD_FAILURE() << "the cause is AWS's error";
    }
    EXPECT_STREQ(e.what(), "Could not delete user \"u\": deleting access key AK2 failed: AccessDenied. Already "
                           "removed: group memberships g1, g2, g3; attached policies P1, P2; console password; access "
                           "keys AK1.");
}

TEST_F(IAMUserCascadeTest, ARefusedListingRemovesNothingAndPassesAWSErrorUp) {
    refuse("ListSSHPublicKeys", "AccessDenied", 403);
    try {
        configured().deleteUser("u");
        ADD_FAILURE() << "expected the listing's error";
    } catch (const IAMDeleteError& e) {
        ADD_FAILURE() << "nothing was removed, yet: " << e.what();
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "AccessDenied");
    }
    const std::vector<std::string> all = listing();
    EXPECT_EQ(log(), std::vector<std::string>(all.begin(), all.begin() + 6));
}

TEST_F(IAMUserCascadeTest, AnUnknownServiceCredentialListingLeavesDeleteUserToDecide) {
    refuse("ListServiceSpecificCredentials", "InvalidAction", 400);
    configured().deleteUser("u");
    std::vector<std::string> expected = fullLog();
    std::erase_if(expected, [](const std::string& line) { return line.starts_with("DeleteServiceSpecificCredential"); });
    EXPECT_EQ(log(), expected);
}

TEST_F(IAMUserCascadeTest, TheMessageShowsAFewNamesOfEachKind) {
    answer("ListGroupsForUser", page("Groups", {"<GroupName>" + std::string(100, 'x') + "</GroupName>",
                                                "<GroupName>g2</GroupName>", "<GroupName>g3</GroupName>",
                                                "<GroupName>g4</GroupName>", "<GroupName>g5</GroupName>"}));
    {
        std::lock_guard lock(mutex_);
        answers_["ListGroupsForUser"].pop_front();
    }
    fail("DetachUserPolicy", "LimitExceeded");
    const IAMDeleteError e = expectDeleteError();
    EXPECT_EQ(e.removed()[0].names.size(), 5u) << "all are kept";
    EXPECT_EQ(std::string(e.what()), "Could not delete user \"u\": detaching policy \"P1\" failed: LimitExceeded for "
                                      "this test. Already removed: group memberships " + std::string(80, 'x') +
                                      "\u2026, g2, g3 and 2 more.");
}

TEST_F(IAMServiceTest, DeleteRoleListsEveryPageFirstAndDeletesTheInlinePoliciesLast) {
    answer("ListAttachedRolePolicies", page("AttachedPolicies", {"<PolicyName>P</PolicyName><PolicyArn>arn:p</PolicyArn>"}));
    answer("ListRolePolicies", page("PolicyNames", {"a", "b"}, "next"));
    answer("ListRolePolicies", page("PolicyNames", {"c"}));
    answer("ListInstanceProfilesForRole",
           page("InstanceProfiles", {"<InstanceProfileName>web</InstanceProfileName>", "<Path>/</Path>"}));
    configured().deleteRole("r");
    EXPECT_THAT(log(), ElementsAre("ListInstanceProfilesForRole RoleName=r", "ListAttachedRolePolicies RoleName=r",
                                   "ListRolePolicies RoleName=r", "ListRolePolicies RoleName=r Marker=next",
                                   "RemoveRoleFromInstanceProfile InstanceProfileName=web RoleName=r",
                                   "DetachRolePolicy PolicyArn=arn:p RoleName=r",
                                   "DeleteRolePolicy PolicyName=a RoleName=r", "DeleteRolePolicy PolicyName=b RoleName=r",
                                   "DeleteRolePolicy PolicyName=c RoleName=r", "DeleteRole RoleName=r"));

    transport_->clearRequests();
    fail("DetachRolePolicy", "AccessDenied", 403);
    try {
        configured().deleteRole("r");
        ADD_FAILURE() << "expected the detach's error";
    } catch (const IAMDeleteError& e) {
        EXPECT_STREQ(e.what(), "Could not delete role \"r\": detaching policy \"P\" failed: AccessDenied for this "
                               "test. Already removed: instance profiles web.");
    }
    EXPECT_EQ(log().back(), "DetachRolePolicy PolicyArn=arn:p RoleName=r") << "no inline policy is deleted";
}

TEST_F(IAMServiceTest, DeletePolicyListsItsVersionsBeforeDetachingAndDeletesThemLast) {
    answer("ListEntitiesForPolicy", "<PolicyGroups><member><GroupName>G</GroupName></member></PolicyGroups>"
                                    "<PolicyUsers><member><UserName>U</UserName></member></PolicyUsers>"
                                    "<PolicyRoles><member><RoleName>R</RoleName></member></PolicyRoles>"
                                    "<IsTruncated>false</IsTruncated>");
    answer("ListPolicyVersions",
           page("Versions", {"<VersionId>v3</VersionId><IsDefaultVersion>true</IsDefaultVersion>",
                             "<VersionId>v2</VersionId><IsDefaultVersion>false</IsDefaultVersion>",
                             "<IsDefaultVersion>false</IsDefaultVersion>"}));
    configured().deletePolicy("arn:aws:iam::1:policy/team/Deploy");
    EXPECT_THAT(log(), ElementsAre("ListEntitiesForPolicy PolicyArn=arn:aws:iam::1:policy/team/Deploy",
                                   "ListPolicyVersions PolicyArn=arn:aws:iam::1:policy/team/Deploy",
                                   "DetachUserPolicy PolicyArn=arn:aws:iam::1:policy/team/Deploy UserName=U",
                                   "DetachRolePolicy PolicyArn=arn:aws:iam::1:policy/team/Deploy RoleName=R",
                                   "DetachGroupPolicy GroupName=G PolicyArn=arn:aws:iam::1:policy/team/Deploy",
                                   "DeletePolicyVersion PolicyArn=arn:aws:iam::1:policy/team/Deploy VersionId=v2",
                                   "DeletePolicy PolicyArn=arn:aws:iam::1:policy/team/Deploy"));

    transport_->clearRequests();
    fail("DeletePolicyVersion", "AccessDenied", 403);
    try {
        configured().deletePolicy("arn:aws:iam::1:policy/team/Deploy");
        ADD_FAILURE() << "expected the version delete's error";
    } catch (const IAMDeleteError& e) {
        EXPECT_STREQ(e.what(), "Could not delete policy \"Deploy\": deleting version v2 failed: AccessDenied for this "
                               "test. Already removed: attachments to users U; attachments to roles R; attachments to "
                               "groups G.");
    }
}

TEST_F(IAMServiceTest, DeleteGroupRemovesMembersAndPolicies) {
    answer("GetGroup", page("Users", {"<UserName>alice</UserName>"}));
    answer("ListAttachedGroupPolicies", page("AttachedPolicies", {"<PolicyName>P</PolicyName><PolicyArn>arn:p</PolicyArn>"}));
    answer("ListGroupPolicies", page("PolicyNames", {"inline"}));
    configured().deleteGroup("g");
    EXPECT_THAT(log(), ElementsAre("GetGroup GroupName=g", "ListAttachedGroupPolicies GroupName=g",
                                   "ListGroupPolicies GroupName=g", "RemoveUserFromGroup GroupName=g UserName=alice",
                                   "DetachGroupPolicy GroupName=g PolicyArn=arn:p",
                                   "DeleteGroupPolicy GroupName=g PolicyName=inline", "DeleteGroup GroupName=g"));

    transport_->clearRequests();
    answers_.clear();
    configured().deleteGroup("empty");
    EXPECT_THAT(log(), ElementsAre("GetGroup GroupName=empty", "ListAttachedGroupPolicies GroupName=empty",
                                   "ListGroupPolicies GroupName=empty", "DeleteGroup GroupName=empty"));
}

}  // namespace
}  // namespace pelko
