#pragma once
// Shared set-up of the tests of a service that builds its clients from a profile: a temporary HOME
// for the shared files, a fake transport behind every client the service builds, an empty
// environment (so nothing on the developer's machine leaks in) and no real waiting between retries.
//
//   class CloudWatchServiceTest : public pelko::test::ProfileServiceTest<CloudWatchService> {
//       void SetUp() override { ProfileServiceTest::SetUp(); writeProfile("work", "AKIDCW"); }
//   };

#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/aws/ProfileCredentialsProvider.h"
#include "support/FakeTransport.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pelko::test {

template <class Service>
class ProfileServiceTest : public ::testing::Test {
protected:
    // Credentials are cached per profile across tests; each test starts from its own files.
    void SetUp() override { aws::ProfileCredentialsProvider::clearCache(); }
    void TearDown() override { aws::ProfileCredentialsProvider::clearCache(); }

    // Writes static credentials for `profile` and, when given, the profile's region to config.
    void writeProfile(const std::string& profile, const std::string& accessKeyId,
                      const std::optional<std::string>& region = std::nullopt, const std::string& secret = "s3cr3t") {
        home_.writeAwsFile("credentials",
                           "[" + profile + "]\naws_access_key_id = " + accessKeyId + "\naws_secret_access_key = " + secret + "\n");
        if (region) home_.writeAwsFile("config", "[profile " + profile + "]\nregion = " + *region + "\n");
    }

    // Runs `call` on a service that was never configured: it must fail with `expected`, whose text
    // is `text`, and send nothing.
    template <class Error>
    void expectNotConfigured(const std::function<void(const Service&)>& call, const Error& expected, const char* text) {
        Service service;
        try {
            call(service);
            ADD_FAILURE() << "expected " << text;
        } catch (const Error& e) {
            EXPECT_EQ(e, expected);
            EXPECT_EQ(e.errorDescription(), e.what());
            EXPECT_STREQ(e.what(), text);
        }
        EXPECT_EQ(transport_->requestCount(), 0u) << "nothing may be sent without a client";
    }

    TempHome home_;
    std::shared_ptr<FakeTransport> transport_ = std::make_shared<FakeTransport>();
    aws::ScopedProfileClientSettings settings_{aws::ProfileClientSettings{
        transport_, [](const std::string&) -> std::optional<std::string> { return std::nullopt; },
        [](std::chrono::milliseconds) {}}};
    Service service_;
    // What the newest configure of service_ handed back (see configured helpers of each test).
    std::shared_ptr<const Service> bound_;
};

}  // namespace pelko::test
