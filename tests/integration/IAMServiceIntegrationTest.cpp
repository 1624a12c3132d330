// IAMService over real HTTP against moto, through a profile whose endpoint_url points at the
// emulator: the lists with their paging (moto pages ListPolicies by 100, and holds AWS's own
// policies), and the user cascade on a user that has everything a user can have, down to an inline
// policy, a console password, a signing certificate, an SSH key and an enabled virtual MFA device
// (moto has no service-specific credentials: it fails their listing). The secret of a new access
// key must reach its caller and nothing else.

#include "support/FakeTransport.h"
#include "support/MotoServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/aws/XmlRecord.h"
#include "Pelko/services/IAMService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

namespace pelko::test {
namespace {

using aws::QueryParams;
using ::testing::HasSubstr;
using ::testing::Not;

// Passes every request to the real transport and keeps the answers' bodies, so a test can find
// what the server sent.
class RecordingTransport : public aws::HttpTransport {
public:
    // Keeps the body of each answer, not of the request. The lock covers only the append, so it is
    // not held while the network call runs.
    aws::HttpResponse send(const aws::HttpRequest& request, const aws::HttpOptions& options) override {
        aws::HttpResponse response = aws::defaultHttpTransport()->send(request, options);
        std::lock_guard lock(mutex_);
        bodies_.push_back(response.body);
        return response;
    }
    std::vector<std::string> bodies() const {
        // Returns a copy made under the lock, so the caller can walk it while more answers arrive.
        std::lock_guard lock(mutex_);
        return bodies_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> bodies_;
};

// Returns the text between the first open marker and the next close marker: for "<a>x</a>" start
// is 0 and end is 4, so substr(3, 1) gives "x". A missing open marker gives an empty string. A
// missing close marker gives the rest of the text, since substr cuts an oversized count at the
// end.
std::string between(const std::string& text, const std::string& open, const std::string& close) {
    const size_t start = text.find(open);
    if (start == std::string::npos) return {};
    const size_t end = text.find(close, start + open.size());
    return text.substr(start + open.size(), end - start - open.size());
}

class IAMIntegration : public MotoTest {
protected:
    void SetUp() override {
        MotoTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it has to be checked
        // here before a service is configured. googletest then skips the test body, and iam stays
        // null unused.
        if (HasFatalFailure()) return;
        // No region is passed, as IAM is a global service.
        iam = IAMService().configure(kProfile);
    }
    std::shared_ptr<const IAMService> iam;
};

// Compares two listings that differ in scope: one with AWS's managed policies in it and one with
// the account's own alone. The policy created here must be in both, ReadOnlyAccess only in the
// first.
TEST_F(IAMIntegration, PolicyListsPageThroughAWSManagedPoliciesAndKeepTheScope) {
    auto raw = client(aws::services::iam());
    const std::string name = uniqueName("pelko-policy");
    raw.callQuery("CreatePolicy", QueryParams{{"PolicyName", name},
                                              {"PolicyDocument", R"({"Version":"2012-10-17","Statement":[{"Effect":"Allow","Action":"s3:GetObject","Resource":"*"}]})"}});

    const std::vector<IAMPolicy> all = iam->listAllPolicies();
    // At 100 a page, more than 1000 policies take at least eleven requests, so a listing that
    // stops after one page fails clearly.
    EXPECT_GT(all.size(), 1000u) << "moto's AWS-managed policies come in pages of 100";
    // The inner lambda captures the name by value, because the argument can be a temporary that is
    // gone before the predicate runs.
    auto named = [](const std::string& n) { return [n](const IAMPolicy& p) { return p.policyName == n; }; };
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), named("ReadOnlyAccess")));
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), named(name)));

    const std::vector<IAMPolicy> local = iam->listPolicies();
    EXPECT_TRUE(std::any_of(local.begin(), local.end(), named(name)));
    EXPECT_FALSE(std::any_of(local.begin(), local.end(), named("ReadOnlyAccess")));
    // Managed policies have "aws" where the account number stands in the ARN, so this rules out
    // all of them and not just the one named above.
    EXPECT_TRUE(std::none_of(local.begin(), local.end(), [](const IAMPolicy& p) {
        return p.arn.starts_with("arn:aws:iam::aws:policy");
    }));
}

// Gives the user something of each kind, checks that it is there, deletes the user and looks for
// leftovers. IAM refuses to delete a user who still has such things attached, so deleteUser has to
// remove them first.
TEST_F(IAMIntegration, DeleteUserTakesAwayEverythingAndTheSecretReachesOnlyItsCaller) {
    auto transport = std::make_shared<RecordingTransport>();
    RecordingTransport* recorder = transport.get();
    // Must be declared before the service below is configured and stay alive for the whole test.
    // The local transport pointer keeps the recorder valid too.
    aws::ScopedProfileClientSettings settings{aws::ProfileClientSettings{transport, {}, {}}};
    const auto recorded = IAMService().configure(kProfile);

    auto raw = client(aws::services::iam());
    const std::string user = uniqueName("pelko-user");
    const std::string group1 = uniqueName("pelko-g1");
    const std::string group2 = uniqueName("pelko-g2");
    const std::string policy = uniqueName("pelko-p");
    raw.callQuery("CreateUser", QueryParams{{"UserName", user}});
    for (const std::string& group : {group1, group2}) {
        raw.callQuery("CreateGroup", QueryParams{{"GroupName", group}});
        raw.callQuery("AddUserToGroup", QueryParams{{"GroupName", group}, {"UserName", user}});
    }
    const aws::XmlDocument created = raw.callQuery(
        "CreatePolicy", QueryParams{{"PolicyName", policy},
                                    {"PolicyDocument", R"({"Version":"2012-10-17","Statement":[{"Effect":"Allow","Action":"s3:*","Resource":"*"}]})"}});
    // Attaching goes by ARN, not by name, so it is taken from the answer to the creation.
    const std::string policyArn = created.root().find("Arn").text();
    raw.callQuery("AttachUserPolicy", QueryParams{{"UserName", user}, {"PolicyArn", policyArn}});
    // One policy of the account and one managed by AWS, so the detaching is tried on both kinds.
    raw.callQuery("AttachUserPolicy", QueryParams{{"UserName", user}, {"PolicyArn", "arn:aws:iam::aws:policy/ReadOnlyAccess"}});
    raw.callQuery("PutUserPolicy", QueryParams{{"UserName", user}, {"PolicyName", "inline"},
                                               {"PolicyDocument", R"({"Version":"2012-10-17","Statement":[{"Effect":"Deny","Action":"*","Resource":"*"}]})"}});
    // A virtual device is created on its own and tied to the user only by EnableMFADevice. It is
    // thus a separate thing to delete, which the last check of this test looks at.
    const aws::XmlDocument mfa = raw.callQuery("CreateVirtualMFADevice", QueryParams{{"VirtualMFADeviceName", user}});
    const std::string serial = mfa.root().find("SerialNumber").text();
    raw.callQuery("EnableMFADevice", QueryParams{{"UserName", user}, {"SerialNumber", serial},
                                                 {"AuthenticationCode1", "123456"}, {"AuthenticationCode2", "654321"}});

    raw.callQuery("CreateLoginProfile", QueryParams{{"UserName", user}, {"Password", "Pelko-Test-Passw0rd!"}});
    raw.callQuery("UploadSigningCertificate",
                  QueryParams{{"UserName", user}, {"CertificateBody", fixture("iam/signing-certificate.pem")}});
    raw.callQuery("UploadSSHPublicKey",
                  QueryParams{{"UserName", user},
                              {"SSHPublicKeyBody",
                               "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIHd0aGlzIGlzIG5vdCBhIHJlYWwga2V5IGF0IGFsbA== t"}});

    // Capture starts after the set-up, so it covers just the two key creations. It redirects the
    // file descriptors, so output written past the C++ streams is caught as well.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const IAMNewAccessKey first = recorded->createAccessKey(user);
    // Two keys are the most IAM allows a user by default, and they show that the delete handles
    // more than one.
    const IAMNewAccessKey second = recorded->createAccessKey(user);
    const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();

    EXPECT_EQ(first.key.userName, user);
    EXPECT_EQ(first.key.status, "Active");
    EXPECT_TRUE(first.key.createdDate);
    std::vector<std::string> secrets;
    // The recording can hold other answers as well, so bodies without the element are passed over.
    // The calls ran one after the other, hence secrets[0] belongs to first and secrets[1] to
    // second.
    for (const std::string& body : recorder->bodies()) {
        const std::string secret = between(body, "<SecretAccessKey>", "</SecretAccessKey>");
        if (!secret.empty()) secrets.push_back(secret);
    }
    ASSERT_EQ(secrets.size(), 2u) << "moto answered each creation with a secret";
    EXPECT_EQ(first.secretAccessKey, secrets[0]);
    EXPECT_EQ(second.secretAccessKey, secrets[1]);
    for (const std::string& secret : secrets) {
        EXPECT_THAT(out, Not(HasSubstr(secret))) << "the secret was written to stdout or stderr";
        // std::cref lets the loop visit both keys without copying them.
        for (const IAMNewAccessKey& key : {std::cref(first), std::cref(second)}) {
            EXPECT_NE(key.key.accessKeyId, secret);
            EXPECT_NE(key.key.status, secret);
        }
    }

    // What the user screen reads before the delete.
    EXPECT_EQ(iam->listGroupsForUser(user).size(), 2u);
    // These counts show that the user really has something to lose; without them the checks after
    // the delete could pass on an empty user.
    EXPECT_EQ(iam->listAttachedUserPolicies(user).size(), 2u);
    EXPECT_EQ(iam->listAccessKeys(user).size(), 2u);
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(iam->listMFADevices(user).size(), 1u);
    EXPECT_EQ(iam->listMFADevices(user)[0].serialNumber, serial);

    EXPECT_THAT(raw.callQuery("ListSigningCertificates", QueryParams{{"UserName", user}}).root().find("CertificateId").text(),
                Not(::testing::IsEmpty()));
    EXPECT_THAT(raw.callQuery("ListSSHPublicKeys", QueryParams{{"UserName", user}}).root().find("SSHPublicKeyId").text(),
                Not(::testing::IsEmpty()));

    iam->deleteUser(user);

    try {
        // Expected to throw: reaching the line after it means the user is still there.
        raw.callQuery("GetUser", QueryParams{{"UserName", user}});
        ADD_FAILURE() << "the user still exists";
    } catch (const aws::AwsServiceError& e) {
        EXPECT_EQ(e.code(), "NoSuchEntity");
    }
    for (const std::string& group : {group1, group2}) {
        // The groups themselves are not deleted, so asking for their members still answers and
        // must give an empty list.
        const std::vector<IAMUser> members = iam->getGroupMembers(group);
        EXPECT_TRUE(members.empty()) << group;
    }
    const aws::XmlDocument devices = raw.callQuery("ListVirtualMFADevices", QueryParams{});
    // The serial numbers are joined into one string, so a failure prints every device that was
    // left. No devices at all passes too.
    std::string serials;
    for (const aws::XmlNode& device : aws::members(devices.root().find("ListVirtualMFADevicesResult"), "VirtualMFADevices"))
        serials += device.childText("SerialNumber") + " ";
    EXPECT_THAT(serials, Not(HasSubstr(serial))) << "the virtual MFA device goes with its user";
}

// The name is fresh and no such user is created, so the deletion must fail. The caller has to see
// IAM's own error code, not a silent success or a different error from one of the steps before.
TEST_F(IAMIntegration, AFailedUserDeletionPassesAWSErrorUp) {
    try {
        iam->deleteUser(uniqueName("pelko-missing"));
        ADD_FAILURE() << "expected NoSuchEntity";
    } catch (const aws::AwsServiceError& e) {
        EXPECT_EQ(e.code(), "NoSuchEntity");
    }
}

}  // namespace
}  // namespace pelko::test
