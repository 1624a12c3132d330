// The stall rule of streamed transfers: a download whose bytes stop, or come a few a second, gives
// up with our sentence, and its retries share one stall budget instead of multiplying it. The stall
// window is shortened for the tests; real HTTP against a local stub, and a scripted transport for
// what each attempt is given.

#include "Pelko/aws/AwsClient.h"
#include "Pelko/aws/AwsError.h"
#include "support/FakeTransport.h"
#include "support/StubHttpServer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace std::chrono_literals;
using namespace pelko::aws;
using pelko::test::StubHttpServer;
using pelko::test::StubRequest;
using pelko::test::StubResponse;

namespace {

ClientConfig s3Config(const std::string& endpoint) {
    ClientConfig config;
    config.region = "us-east-1";
    config.endpointOverrides.profileEndpointUrl = endpoint;
    config.env = [](const std::string&) { return std::optional<std::string>(); };
    config.retry.sleep = [](std::chrono::milliseconds) {};
    config.credentials = std::make_shared<StaticCredentialsProvider>(AwsCredentials{"AKID", "SECRET", "", {}});
    return config;
}

RestRequest download(const std::string& path) {
    RestRequest request;
    request.operation = "GetObject";
    request.bucket = "bkt";
    request.path = "/object.bin";
    request.responseFile = path;
    return request;
}

TEST(StalledTransfer, ADownloadThatStopsOrTricklesGivesUpWithOurSentenceAndLeavesNoFile) {
    struct Case {
        const char* what;
        StubResponse answer;
    };
    StubResponse stops = StubResponse::text(200, std::string(100'000, 'x'));
    stops.stallAfter = 10;  // a few bytes, then nothing
    StubResponse trickles = StubResponse::text(200, std::string(100'000, 'x'));
    trickles.trickle = 200ms;  // five bytes a second: moving, but never arriving
    for (const Case& c : {Case{"stops", stops}, Case{"trickles", trickles}}) {
        StubHttpServer server([&](const StubRequest&) { return c.answer; });
        ClientConfig config = s3Config(server.baseUrl());
        config.http.readTimeout = 1000ms;  // the stall window
        config.deadline = 2500ms;          // the stall budget of all attempts together
        AwsClient client(services::s3(), config);
        pelko::test::TempHome home;
        const std::string target = home.path() + "/object.bin";
        const auto start = std::chrono::steady_clock::now();
        try {
            client.callRest(download(target));
            ADD_FAILURE() << c.what << ": the download ended as a success";
        } catch (const AwsClientError& e) {
            EXPECT_EQ(e.kind(), AwsClientError::Kind::transport) << c.what;
            const std::string host = server.baseUrl().substr(std::string("http://").size());
            EXPECT_EQ(std::string(e.what()), "S3 GetObject failed: " + host + " stopped answering.") << c.what;
        }
        // The stub would go on for ever (the trickle for 20,000 s): ending at all is the point; the
        // bound leaves a busy machine all the room it needs.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 60s) << c.what;
        EXPECT_LE(server.requestCount(), 3u) << c.what;
        EXPECT_FALSE(std::filesystem::exists(target)) << c.what;
        std::size_t leftOver = 0;
        for (const auto& entry : std::filesystem::directory_iterator(home.path())) leftOver += entry.path().filename() != ".aws";
        EXPECT_EQ(leftOver, 0u) << c.what << ": a temporary file was left behind";
    }
}

// Each attempt's stall window is what is left of the call's budget (its deadline), so three stalls
// of 15 s cannot add up to 45 s and more: with the standard 15 s window and 30 s deadline there is
// room for two.
TEST(StalledTransfer, RetriesShareOneStallBudget) {
    auto transport = std::make_shared<pelko::test::FakeTransport>();
    for (int i = 0; i < 3; ++i) transport->fail(TransportError::Kind::timeout, "stalled");
    ClientConfig config = s3Config("https://s3.example.test");
    config.transport = transport;
    AwsClient client(services::s3(), config);
    EXPECT_THROW(client.callRest(download("/dev/null")), AwsClientError);

    const auto requests = transport->requests();
    ASSERT_EQ(requests.size(), 2u);
    std::chrono::milliseconds windows{0};
    for (const auto& r : requests) {
        windows += r.options.readTimeout;
        EXPECT_GE(r.options.lowSpeedLimit, 1024u) << "a trickle counts as a stall";
        EXPECT_EQ(r.options.totalTimeout, 0ms) << "a steady download takes as long as it takes";
    }
    EXPECT_EQ(requests[0].options.readTimeout, 15s);
    EXPECT_LE(windows, 30s);

    // A call bounded by its deadline keeps the plain rule: not one byte in the window.
    transport->clearRequests();
    transport->respond(200, "<ListAllMyBucketsResult/>");
    RestRequest list;
    list.operation = "ListBuckets";
    client.callRestXml(list);
    EXPECT_EQ(transport->lastRequest().options.lowSpeedLimit, 0u);
}

}  // namespace
