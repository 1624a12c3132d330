#pragma once
// Which AWS identity the application acts as: one named profile of the AWS shared files, the IAM
// Identity Center settings that apply to it, and how it obtains credentials. Plain values, compared
// field by field.

#include <optional>
#include <string>
#include <string_view>

namespace pelko {

// The IAM Identity Center settings of a profile: its own, or those of the profile it takes its
// credentials from.
struct AWSSSOConfiguration {
    // The "sso-session" section the profile refers to; absent when the profile carries its start URL
    // and SSO region itself.
    std::optional<std::string> sessionName;
    std::string startUrl;   // "sso_start_url"
    std::string ssoRegion;  // "sso_region"
    std::optional<std::string> accountId;  // the profile's "sso_account_id"
    std::optional<std::string> roleName;   // the profile's "sso_role_name"

    // The key of the SSO token cache: the session name when there is one, else the start URL, exactly
    // as they stand.
    const std::string& cacheKey() const { return sessionName ? *sessionName : startUrl; }

    bool operator==(const AWSSSOConfiguration&) const = default;
};

// How a profile obtains credentials. A tagged value: the case, plus the text payload of `sso` (the
// session name) and `assumeRole` (the optional source: "source_profile", else "credential_source").
class AWSCredentialKind {
public:
    // In declaration order.
    enum class Kind { staticKeys, sso, ssoLegacy, assumeRole, process, webIdentity, environment, unknown };

    AWSCredentialKind() = default;  // unknown

    static AWSCredentialKind staticKeys() { return AWSCredentialKind(Kind::staticKeys, std::nullopt); }
    static AWSCredentialKind sso(std::string sessionName) { return AWSCredentialKind(Kind::sso, std::move(sessionName)); }
    static AWSCredentialKind ssoLegacy() { return AWSCredentialKind(Kind::ssoLegacy, std::nullopt); }
    static AWSCredentialKind assumeRole(std::optional<std::string> source) {
        return AWSCredentialKind(Kind::assumeRole, std::move(source));
    }
    static AWSCredentialKind process() { return AWSCredentialKind(Kind::process, std::nullopt); }
    static AWSCredentialKind webIdentity() { return AWSCredentialKind(Kind::webIdentity, std::nullopt); }
    // The keys of AWS_ACCESS_KEY_ID / AWS_SECRET_ACCESS_KEY / AWS_SESSION_TOKEN: no file holds them.
    static AWSCredentialKind environment() { return AWSCredentialKind(Kind::environment, std::nullopt); }
    static AWSCredentialKind unknown() { return AWSCredentialKind(); }

    Kind kind() const { return kind_; }
    bool is(Kind kind) const { return kind_ == kind; }

    // `sso`: the session name; `assumeRole`: the source, absent when the profile names none (an
    // empty source is not absent). Every other case: absent.
    const std::optional<std::string>& payload() const { return payload_; }
    // The session name of an `sso` kind; empty text for every other case.
    std::string sessionName() const { return kind_ == Kind::sso ? payload_.value_or(std::string()) : std::string(); }
    // The source of an `assumeRole` kind; absent for every other case.
    std::optional<std::string> source() const { return kind_ == Kind::assumeRole ? payload_ : std::nullopt; }

    bool operator==(const AWSCredentialKind&) const = default;

private:
    AWSCredentialKind(Kind kind, std::optional<std::string> payload) : kind_(kind), payload_(std::move(payload)) {}

    Kind kind_ = Kind::unknown;
    std::optional<std::string> payload_;
};

// The name of the one entry that is no profile of the files: the credentials of the environment,
// listed only while AWS_ACCESS_KEY_ID and AWS_SECRET_ACCESS_KEY are set (and no file profile has
// that name). It is never written, edited or deleted.
inline constexpr std::string_view kEnvironmentProfileName = "Environment";

// One named profile of the AWS shared files (or the environment's entry).
struct AWSProfile {
    // As the files give it, without the config file's "profile " prefix; unique within one list.
    std::string name;
    // The "region" value exactly as read; may name no known region, or be empty text.
    std::optional<std::string> region;
    AWSCredentialKind credentialKind;
    // Its own IAM Identity Center settings, or those of its source profile; absent when none apply.
    std::optional<AWSSSOConfiguration> sso;

    const std::string& id() const { return name; }
    bool isEnvironment() const { return credentialKind.is(AWSCredentialKind::Kind::environment); }

    bool operator==(const AWSProfile&) const = default;
};

}  // namespace pelko
