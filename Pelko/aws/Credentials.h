#pragma once
// Credentials and the providers that produce them.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace pelko::aws {

struct AwsCredentials {
    std::string accessKeyId;
    std::string secretAccessKey;
    std::string sessionToken;  // empty for long-term keys
    std::optional<std::chrono::system_clock::time_point> expiration;
};

class CredentialsProvider {
public:
    virtual ~CredentialsProvider() = default;
    // Returns usable credentials or throws AwsClientError(Kind::credentials) with a clear text.
    // Thread-safe: several requests may ask at once.
    virtual AwsCredentials credentials() = 0;
};

class StaticCredentialsProvider : public CredentialsProvider {
public:
    explicit StaticCredentialsProvider(AwsCredentials credentials) : credentials_(std::move(credentials)) {}
    AwsCredentials credentials() override { return credentials_; }
private:
    AwsCredentials credentials_;
};

}  // namespace pelko::aws
