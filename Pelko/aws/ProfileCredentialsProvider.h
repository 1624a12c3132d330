#pragma once
// Credentials of one named profile of ~/.aws/config and ~/.aws/credentials, resolved as the AWS CLI
// resolves a profile that is given by name. The first rule that applies decides:
//   1. role_arn (without web_identity_token_file): STS AssumeRole with the credentials of
//      source_profile (resolved recursively) or of credential_source = Environment;
//   2. web_identity_token_file: STS AssumeRoleWithWebIdentity (unsigned) with role_arn;
//   3. sso_account_id / sso_role_name: IAM Identity Center GetRoleCredentials with the token of the
//      shared SSO token cache (session form through sso_session, or the legacy form), refreshing an
//      expired access token with its refresh token;
//   4. aws_access_key_id in the credentials file (static keys);
//   5. credential_process: the program's JSON output (Version 1);
//   6. aws_access_key_id in the config file.
// A source profile that has static keys gives those keys even when it also has role_arn; any other
// source profile with role_arn assumes its role in turn. A source profile may name itself only when
// it has static keys.
//
// A role whose profile sets mfa_serial (or whose source profile does, when that source gives its
// own credentials rather than assuming a role) is assumed with SerialNumber and a TokenCode that
// the MFA code prompt asks the user for. Its credentials are kept, in memory and in the AWS CLI's
// cache (AssumeRoleCache.h), until shortly before they expire, whatever becomes of the shared
// files, so the user is asked again only then. While the prompt is open, every other caller that
// needs the role waits for its outcome: the same credentials, or the same error when the user
// declines or STS refuses the code (a later call asks again).
//
// Results are cached process-wide per home folder and profile name: temporary credentials until
// 5 minutes before they expire, others until either shared file changes. Concurrent callers of one
// profile wait for one resolution. No error text carries a key, token or command line.

#include "Pelko/aws/Credentials.h"
#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Endpoints.h"
#include "Pelko/aws/Http.h"
#include "Pelko/aws/SharedConfig.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pelko::aws {

struct MfaCodeRequest {
    std::string profileName;   // the profile whose role needs the code
    std::string serialNumber;  // the MFA device (mfa_serial)
};
// Asks the user for the current code of the MFA device: the code, or none when the user declined.
// Called on the thread that needs the credentials, which waits until the user has answered.
using MfaCodePrompt = std::function<std::optional<std::string>(const MfaCodeRequest&)>;

// The region of a profile's STS calls (AssumeRole, the account id's GetCallerIdentity): the region
// the profile's requests go to, as for the AWS CLI (a network may reach only regional endpoints);
// us-east-1 when they go to none.
std::string stsRegionFor(const std::string& requestRegion);

struct ProfileCredentialsOptions {
    // The region the profile's requests go to, whose STS the calls go to (stsRegionFor). IAM
    // Identity Center calls use the sso_region.
    std::string region;
    // Null = defaultHttpTransport().
    std::shared_ptr<HttpTransport> transport;
    // Environment for credential_source = Environment and the AWS_ENDPOINT_URL* overrides of the
    // STS and IAM Identity Center calls; null = the process environment.
    EnvLookup env;
    // Null = the system clock.
    std::function<TimePoint()> clock;
    // Replaces the waits between retries (tests); null = really wait.
    std::function<void(std::chrono::milliseconds)> retrySleep;
    // Longest run of a credential_process program.
    std::chrono::milliseconds processTimeout{60'000};
    // Empty = homeDirectory() when the provider is made.
    std::string homeDir;
    // The shared files of homeDir as the caller already read them; used instead of reading them
    // again while both still carry the stamps they were read with. Null = read them.
    std::shared_ptr<const SharedConfig> sharedConfig;
    // Null = the prompt installed with setMfaCodePrompt.
    MfaCodePrompt mfaCodePrompt;
};

// While one lives on a thread, the credentials resolved on that thread are only those that need
// nobody: no MFA code is asked for and no credential_process program is run. What would need either
// fails (AwsClientError, Kind::credentials) unless credentials got so earlier are still held, and
// such a failure is no answer to anyone else waiting for the same role. For work the application
// starts on its own (a retry on a timer), which must neither open a sheet nor run a program
// unasked. Scopes nest.
class UnattendedCredentials {
public:
    UnattendedCredentials();
    ~UnattendedCredentials();
    UnattendedCredentials(const UnattendedCredentials&) = delete;
    UnattendedCredentials& operator=(const UnattendedCredentials&) = delete;

    // Whether this thread is inside a scope.
    static bool active();

private:
    bool previous_;
};

class ProfileCredentialsProvider : public CredentialsProvider {
public:
    explicit ProfileCredentialsProvider(std::string profileName, ProfileCredentialsOptions options = {});

    // Throws AwsClientError(Kind::credentials) with a text that names the profile and the cause.
    AwsCredentials credentials() override;

    const std::string& profileName() const { return profileName_; }

    // Temporary credentials count as usable until this long before they expire.
    static constexpr std::chrono::minutes refreshMargin{5};

    // Role credentials bought with an MFA code are used until this long before they expire.
    static constexpr std::chrono::minutes mfaRefreshMargin{1};

    // The process's MFA code prompt (the application installs one that shows a sheet); null = none,
    // and a role that needs a code fails with a text that says so.
    static void setMfaCodePrompt(MfaCodePrompt prompt);

    // Forgets every cached result of the process, the MFA roles' included (tests). The AWS CLI's
    // cache files stay.
    static void clearCache();

private:
    std::string profileName_;
    ProfileCredentialsOptions options_;
};

}  // namespace pelko::aws
