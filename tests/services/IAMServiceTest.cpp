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

    // "Action Name=value ..." of every request, in order (Version left out).
    std::vector<std::string> log() const {
        std::vector<std::string> lines;
        for (const RecordedRequest& request : transport_->requests()) {
            std::string line;
            for (const auto& [key, value] : formOf(request)) {
                if (key == "Version") continue;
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
    EXPECT_EQ(formOf(requests[0]), (Form{{"Action", "ListUsers"}, {"Version", "2010-05-08"}}));
    EXPECT_EQ(formOf(requests[1]),
              (Form{{"Action", "ListUsers"}, {"Version", "2010-05-08"}, {"Marker", "AAEAAUxQ1p2Page2"}}));
    EXPECT_EQ(formOf(requests[2]),
              (Form{{"Action", "ListUsers"}, {"Version", "2010-05-08"}, {"Marker", "AAEAAUxQ1p2Page3"}}));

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
              (Form{{"Action", "ListGroupsForUser"}, {"Version", "2010-05-08"}, {"UserName", "alice"}}));
}

TEST_F(IAMServiceTest, ThePolicyListsDifferOnlyInScope) {
    answer("ListPolicies", page("Policies", {"<PolicyName>Mine</PolicyName><Arn>arn:aws:iam::1:policy/Mine</Arn>"}));
    EXPECT_EQ(configured().listPolicies().size(), 1u);
    EXPECT_EQ(configured().listAllPolicies().size(), 1u);
    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(formOf(requests[0]), (Form{{"Action", "ListPolicies"}, {"Version", "2010-05-08"}, {"Scope", "Local"},
                                         {"OnlyAttached", "false"}}));
    EXPECT_EQ(formOf(requests[1]), (Form{{"Action", "ListPolicies"}, {"Version", "2010-05-08"}, {"Scope", "All"},
                                         {"OnlyAttached", "false"}}));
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

TEST_F(IAMServiceTest, CreateAccessKeyReturnsTheKeyWithoutItsSecret) {
    respondWithFixture("CreateAccessKey.xml");
    const IAMAccessKey key = configured().createAccessKey("Bob");
    EXPECT_EQ(key, (IAMAccessKey{"AKIAIOSFODNN7EXAMPLE", "Bob", "Active",
                                 aws::parseAwsTimestamp("2015-03-09T18:39:23.411Z")}));
    EXPECT_EQ(formOf(transport_->lastRequest()),
              (Form{{"Action", "CreateAccessKey"}, {"Version", "2010-05-08"}, {"UserName", "Bob"}}));
}

TEST_F(IAMServiceTest, CreateAccessKeyWithoutAKeyInTheAnswerIsAnUnexpectedResponse) {
    answer("CreateAccessKey", "");
    try {
        configured().createAccessKey("Bob");
        ADD_FAILURE() << "expected unexpectedResponse";
    } catch (const IAMServiceError& e) {
        EXPECT_EQ(e, IAMServiceError::unexpectedResponse());
        EXPECT_STREQ(e.what(), "Received an unexpected response from AWS.");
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
    EXPECT_THAT(log(), ElementsAre("CreateUser UserName=new-user", "CreateGroup GroupName=new-group",
                                   "CreateRole RoleName=r AssumeRolePolicyDocument={\"Statement\":[]}",
                                   "CreateRole RoleName=r2 AssumeRolePolicyDocument={} Description=for builds",
                                   "CreatePolicy PolicyName=p PolicyDocument={}",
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

// A user in three groups, with two managed and one inline policy, two keys and one MFA device.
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
        answer("ListMFADevices", page("MFADevices", {"<SerialNumber>arn:mfa/u</SerialNumber>"}));
    }

    static std::vector<std::string> fullLog() {
        return {"ListGroupsForUser UserName=u",
                "RemoveUserFromGroup GroupName=g1 UserName=u",
                "RemoveUserFromGroup GroupName=g2 UserName=u",
                "RemoveUserFromGroup GroupName=g3 UserName=u",
                "ListAttachedUserPolicies UserName=u",
                "DetachUserPolicy PolicyArn=arn:p1 UserName=u",
                "DetachUserPolicy PolicyArn=arn:p2 UserName=u",
                "ListUserPolicies UserName=u",
                "DeleteUserPolicy PolicyName=inline1 UserName=u",
                "ListAccessKeys UserName=u",
                "DeleteAccessKey AccessKeyId=AK1 UserName=u",
                "DeleteAccessKey AccessKeyId=AK2 UserName=u",
                "ListMFADevices UserName=u",
                "DeactivateMFADevice SerialNumber=arn:mfa/u UserName=u",
                "DeleteLoginProfile UserName=u",
                "DeleteUser UserName=u"};
    }
};

TEST_F(IAMUserCascadeTest, RemovesEverythingInOrderThenTheUser) {
    configured().deleteUser("u");
    EXPECT_EQ(log(), fullLog());
}

TEST_F(IAMUserCascadeTest, AFailingLoginProfileDeletionIsIgnored) {
    fail("DeleteLoginProfile", "NoSuchEntity", 404);
    configured().deleteUser("u");
    EXPECT_EQ(log(), fullLog());

    fail("DeleteUser", "DeleteConflict");
    transport_->clearRequests();
    EXPECT_THROW(configured().deleteUser("u"), AwsServiceError) << "DeleteUser's outcome decides";
}

TEST_F(IAMUserCascadeTest, AFailingStepEndsTheCascadeThere) {
    {
        std::lock_guard lock(mutex_);
        answers_["DetachUserPolicy"] = {{200, {}, iamAnswer("DetachUserPolicy")},
                                        {409, {}, iamError("LimitExceeded", "no")}};
    }
    try {
        configured().deleteUser("u");
        ADD_FAILURE() << "expected the second detach's error";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "LimitExceeded");
    }
    const std::vector<std::string> all = fullLog();
    const std::vector<std::string> expected(all.begin(), all.begin() + 7);
    EXPECT_EQ(log(), expected) << "groups and the first policy stay removed, no key is deleted";
}

TEST_F(IAMServiceTest, DeleteRoleDeletesEachInlinePageBeforeAskingForTheNext) {
    answer("ListAttachedRolePolicies", page("AttachedPolicies", {"<PolicyName>P</PolicyName><PolicyArn>arn:p</PolicyArn>"}));
    answer("ListRolePolicies", page("PolicyNames", {"a", "b"}, "next"));
    answer("ListRolePolicies", page("PolicyNames", {"c"}));
    answer("ListInstanceProfilesForRole",
           page("InstanceProfiles", {"<InstanceProfileName>web</InstanceProfileName>", "<Path>/</Path>"}));
    configured().deleteRole("r");
    EXPECT_THAT(log(), ElementsAre("ListAttachedRolePolicies RoleName=r", "DetachRolePolicy PolicyArn=arn:p RoleName=r",
                                   "ListRolePolicies RoleName=r", "DeleteRolePolicy PolicyName=a RoleName=r",
                                   "DeleteRolePolicy PolicyName=b RoleName=r", "ListRolePolicies RoleName=r Marker=next",
                                   "DeleteRolePolicy PolicyName=c RoleName=r", "ListInstanceProfilesForRole RoleName=r",
                                   "RemoveRoleFromInstanceProfile InstanceProfileName=web RoleName=r",
                                   "DeleteRole RoleName=r"));
}

TEST_F(IAMServiceTest, DeletePolicyDetachesUsersRolesGroupsAndKeepsTheDefaultVersionForLast) {
    answer("ListEntitiesForPolicy", "<PolicyGroups><member><GroupName>G</GroupName></member></PolicyGroups>"
                                    "<PolicyUsers><member><UserName>U</UserName></member></PolicyUsers>"
                                    "<PolicyRoles><member><RoleName>R</RoleName></member></PolicyRoles>"
                                    "<IsTruncated>false</IsTruncated>");
    answer("ListPolicyVersions",
           page("Versions", {"<VersionId>v3</VersionId><IsDefaultVersion>true</IsDefaultVersion>",
                             "<VersionId>v2</VersionId><IsDefaultVersion>false</IsDefaultVersion>",
                             "<IsDefaultVersion>false</IsDefaultVersion>"}));
    configured().deletePolicy("arn:p");
    EXPECT_THAT(log(), ElementsAre("ListEntitiesForPolicy PolicyArn=arn:p", "DetachUserPolicy PolicyArn=arn:p UserName=U",
                                   "DetachRolePolicy PolicyArn=arn:p RoleName=R",
                                   "DetachGroupPolicy GroupName=G PolicyArn=arn:p", "ListPolicyVersions PolicyArn=arn:p",
                                   "DeletePolicyVersion PolicyArn=arn:p VersionId=v2", "DeletePolicy PolicyArn=arn:p"));
}

TEST_F(IAMServiceTest, DeleteGroupRemovesMembersAndPolicies) {
    answer("GetGroup", page("Users", {"<UserName>alice</UserName>"}));
    answer("ListAttachedGroupPolicies", page("AttachedPolicies", {"<PolicyName>P</PolicyName><PolicyArn>arn:p</PolicyArn>"}));
    answer("ListGroupPolicies", page("PolicyNames", {"inline"}));
    configured().deleteGroup("g");
    EXPECT_THAT(log(), ElementsAre("GetGroup GroupName=g", "RemoveUserFromGroup GroupName=g UserName=alice",
                                   "ListAttachedGroupPolicies GroupName=g", "DetachGroupPolicy GroupName=g PolicyArn=arn:p",
                                   "ListGroupPolicies GroupName=g", "DeleteGroupPolicy GroupName=g PolicyName=inline",
                                   "DeleteGroup GroupName=g"));

    transport_->clearRequests();
    answers_.clear();
    configured().deleteGroup("empty");
    EXPECT_THAT(log(), ElementsAre("GetGroup GroupName=empty", "ListAttachedGroupPolicies GroupName=empty",
                                   "ListGroupPolicies GroupName=empty", "DeleteGroup GroupName=empty"));
}

}  // namespace
}  // namespace pelko
