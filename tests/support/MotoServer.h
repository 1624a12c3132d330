#pragma once
// The moto AWS emulator the integration tests talk to over real HTTP.
//
// Under ctest one server serves the whole run: a fixture starts it and writes "PID URL" into the
// state file (PELKO_MOTO_STATE_FILE). Run directly, the integration binary starts a moto_server of
// its own on a free 127.0.0.1 port and stops it when the process exits.

#include "Pelko/aws/AwsClient.h"
#include "Pelko/aws/Xml.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelko::test {

// The base URL of a moto server that answers ("http://127.0.0.1:PORT"). Throws std::runtime_error
// with a clear text when none can be had (moto_server missing from PATH, or it never answered).
// Thread-safe; the first call may take a few seconds.
std::string motoUrl();

// True when `baseUrl` answers moto's own API page.
bool motoAnswers(const std::string& baseUrl);

// A name no other test of this run (nor of an earlier run against the same server) uses:
// "<prefix>-<pid>-<counter>-<random>", lower case, at most 63 characters (valid for S3 buckets,
// DynamoDB tables, log groups, IAM users, queues).
std::string uniqueName(std::string_view prefix);

// The text of `child` under each of `nodes`, in order: what the tests read from a listing answer.
inline std::vector<std::string> childTexts(const std::vector<aws::XmlNode>& nodes, std::string_view child) {
    std::vector<std::string> out;
    for (const aws::XmlNode& n : nodes) out.push_back(n.childText(child));
    return out;
}

// A test against moto through a profile, as the application reaches AWS: a temporary HOME whose
// ~/.aws/config and ~/.aws/credentials hold the profile "moto" (static test keys, region us-east-1,
// endpoint_url = the moto server), and clients built by clientConfigForProfile.
class MotoTest : public ::testing::Test {
protected:
    static constexpr const char* kProfile = "moto";
    static constexpr const char* kAccessKeyId = "AKIAPELKOINTEGRATION";
    static constexpr const char* kSecretAccessKey = "pelko/integration/secret/key/not/real/0001";

    void SetUp() override;

    // Extra config-file text (more profiles) added below the "moto" profile.
    void addConfig(const std::string& text);

    pelko::aws::AwsClient client(const pelko::aws::ServiceInfo& service, const std::string& region = "us-east-1",
                                 const std::string& profile = kProfile) const;

    const std::string& url() const { return url_; }
    const TempHome& home() const { return *home_; }

private:
    std::string url_;
    std::unique_ptr<TempHome> home_;
    std::string config_;
};

}  // namespace pelko::test
