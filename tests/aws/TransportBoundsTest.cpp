// The bounds every request runs within, over real HTTP against a local stub: a size bound on bodies
// held in memory, a deadline on the whole call however steadily a server trickles, and failure texts
// of ours that say what was called.

#include "Pelko/aws/AwsClient.h"
#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/CurlTransport.h"

#include <curl/curl.h>
#include "Pelko/aws/JsonDocument.h"
#include "support/FakeTransport.h"
#include "support/StubHttpServer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>

using namespace std::chrono_literals;
using namespace pelko::aws;
using pelko::test::StubHttpServer;
using pelko::test::StubRequest;
using pelko::test::StubResponse;

namespace {

HttpOptions smallBodies() {
    HttpOptions o;
    o.connectTimeout = 2000ms;
    o.readTimeout = 5000ms;
    o.maxResponseBytes = 1024 * 1024;
    return o;
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A client of `service` against the stub, with no waits between attempts.
ClientConfig stubConfig(const StubHttpServer& server) {
    ClientConfig config;
    config.region = "us-east-1";
    config.endpointOverrides.profileEndpointUrl = server.baseUrl();
    config.env = [](const std::string&) { return std::optional<std::string>(); };
    config.retry.sleep = [](std::chrono::milliseconds) {};
    return config;
}

TEST(TransportBounds, ABodyLargerThanTheBoundIsRefusedUnlessItStreamsToAFile) {
    const std::string big(2 * 1024 * 1024 + 1, 'x');
    StubHttpServer server([&](const StubRequest& r) {
        return StubResponse::text(r.path == "/error" ? 500 : 200, big);
    });
    CurlTransport transport;
    for (const char* path : {"/", "/error"}) {
        HttpRequest request;
        request.url = server.baseUrl() + path;
        try {
            transport.send(request, smallBodies());
            ADD_FAILURE() << path << ": a body of 2 MB was held in memory";
        } catch (const TransportError& e) {
            EXPECT_EQ(e.kind(), TransportError::Kind::tooLarge) << e.what();
        }
    }

    // A download into a file is exempt; an error body beside it is not.
    pelko::test::TempHome home;
    HttpRequest download;
    download.url = server.baseUrl() + "/";
    download.responseFile = home.path() + "/object";
    EXPECT_EQ(transport.send(download, smallBodies()).status, 200);
    EXPECT_EQ(readWhole(download.responseFile), big);
    download.url = server.baseUrl() + "/error";
    EXPECT_THROW(transport.send(download, smallBodies()), TransportError);

    // Up to the bound, a body is read whole.
    StubHttpServer exact([](const StubRequest&) { return StubResponse::text(200, std::string(1024 * 1024, 'y')); });
    HttpRequest request;
    request.url = exact.baseUrl() + "/";
    EXPECT_EQ(transport.send(request, smallBodies()).body.size(), 1024u * 1024u);
}

// A server that trickles its answer, a byte every 50 ms, for over an hour: bytes keep coming, so a
// read timeout alone never fires.
StubHttpServer tricklingServer() {
    return StubHttpServer([](const StubRequest&) {
        StubResponse r = StubResponse::text(200, std::string(100'000, 'z'));
        r.trickle = 50ms;
        return r;
    });
}

// Runs `call` (which returns what it failed with, or nothing) and waits for it to end. The bound is
// generous for a busy machine and far below the trickle's end; past it the server stops, so that a
// call waiting for the whole answer ends too, and the failure says so.
std::optional<std::string> failureWithin(StubHttpServer& server, const std::function<std::optional<std::string>()>& call) {
    auto running = std::async(std::launch::async, call);
    if (running.wait_for(60s) != std::future_status::ready) {
        server.stop();
        running.wait();
        ADD_FAILURE() << "the trickled answer was waited for past any bound";
    }
    return running.get();
}

TEST(TransportBounds, ATricklingServerCannotHoldARequestPastItsTotalTimeout) {
    StubHttpServer server = tricklingServer();
    CurlTransport transport;
    HttpRequest request;
    request.url = server.baseUrl() + "/";
    HttpOptions options = smallBodies();
    options.totalTimeout = 1000ms;
    const auto failure = failureWithin(server, [&]() -> std::optional<std::string> {
        try {
            transport.send(request, options);
            return std::nullopt;
        } catch (const TransportError& e) {
            return e.kind() == TransportError::Kind::timeout ? "timeout" : e.what();
        }
    });
    EXPECT_EQ(failure, "timeout");
}

TEST(TransportBounds, AStalledCallRetriesIncludedGivesUpByItsDeadlineInWordsOfOurs) {
    StubHttpServer server = tricklingServer();
    ClientConfig config = stubConfig(server);
    config.deadline = 1500ms;
    config.credentials = std::make_shared<StaticCredentialsProvider>(AwsCredentials{"AKID", "SECRET", "", {}});
    AwsClient client(services::ec2(), config);
    const auto failure = failureWithin(server, [&]() -> std::optional<std::string> {
        try {
            client.callQuery("DescribeInstances");
            return std::nullopt;
        } catch (const AwsClientError& e) {
            return e.kind() == AwsClientError::Kind::transport ? e.what() : "not a transport error: " + std::string(e.what());
        }
    });
    // The deadline's own sentence, whenever the machine let the transport notice it.
    const std::string host = server.baseUrl().substr(std::string("http://").size());
    EXPECT_EQ(failure, "EC2 DescribeInstances failed: " + host + " gave no complete answer within 2 seconds.");
}

// What a CloudWatch EnableAlarmActions through `transport`, with no waits between attempts, failed
// with; "answered" when it did not fail.
std::string alarmActionsFailure(const std::shared_ptr<pelko::test::FakeTransport>& transport) {
    ClientConfig config;
    config.region = "us-east-1";
    config.transport = transport;
    config.env = [](const std::string&) { return std::optional<std::string>(); };
    config.retry.sleep = [](std::chrono::milliseconds) {};
    AwsClient client(services::cloudwatch(), config);
    try {
        client.callQuery("EnableAlarmActions");
        return "answered";
    } catch (const AwsClientError& e) {
        return e.what();
    }
}

TEST(TransportBounds, TransportFailuresReadAsSentencesNamingTheCall) {
    struct Case {
        TransportError::Kind kind;
        std::string expected;
    };
    const Case cases[] = {
        {TransportError::Kind::connect, "CloudWatch EnableAlarmActions failed: could not connect to monitoring.us-east-1.amazonaws.com."},
        {TransportError::Kind::timeout, "CloudWatch EnableAlarmActions failed: monitoring.us-east-1.amazonaws.com stopped answering."},
        {TransportError::Kind::tls,
         "CloudWatch EnableAlarmActions failed: a secure connection to monitoring.us-east-1.amazonaws.com could not be made."},
        {TransportError::Kind::certificate,
         "CloudWatch EnableAlarmActions failed: a secure connection to monitoring.us-east-1.amazonaws.com could not be "
         "made: its certificate could not be verified."},
        {TransportError::Kind::tooLarge,
         "CloudWatch EnableAlarmActions failed: the answer of monitoring.us-east-1.amazonaws.com is larger than 64 MB."},
        {TransportError::Kind::other,
         "CloudWatch EnableAlarmActions failed: the connection to monitoring.us-east-1.amazonaws.com broke off."},
    };
    for (const auto& c : cases) {
        auto transport = std::make_shared<pelko::test::FakeTransport>();
        for (int i = 0; i < 3; ++i) transport->fail(c.kind, "Operation too slow. Less than 1 bytes/sec transferred");
        EXPECT_EQ(alarmActionsFailure(transport), c.expected);
        // An answer too large is as large the next time, and a certificate as unverifiable: neither
        // is asked again.
        const bool lasting = c.kind == TransportError::Kind::tooLarge || c.kind == TransportError::Kind::certificate;
        EXPECT_EQ(transport->requestCount(), lasting ? 1u : 3u) << c.expected;
    }
}

// A secure connection these settings cannot make is not tried again, and its failure names the part
// that failed: a cipher, an engine or a client certificate is not the server's certificate.
TEST(TransportBounds, ASecureConnectionThatCannotBeMadeNamesThePartThatFailed) {
    struct Case {
        CURLcode code;
        const char* failed;
    };
    const Case cases[] = {
        {CURLE_PEER_FAILED_VERIFICATION, "its certificate could not be verified"},
        {CURLE_SSL_ISSUER_ERROR, "its certificate could not be verified"},
        {CURLE_SSL_PINNEDPUBKEYNOTMATCH, "its certificate could not be verified"},
        {CURLE_SSL_INVALIDCERTSTATUS, "its certificate could not be verified"},
        {CURLE_SSL_CACERT_BADFILE, "the certificates to trust could not be read"},
        {CURLE_SSL_CRL_BADFILE, "the certificate revocation list could not be read"},
        {CURLE_SSL_CIPHER, "the SSL cipher could not be used"},
        {CURLE_SSL_ENGINE_NOTFOUND, "the SSL engine was not found"},
        {CURLE_SSL_ENGINE_SETFAILED, "the SSL engine could not be set up"},
        {CURLE_SSL_ENGINE_INITFAILED, "the SSL engine could not be set up"},
        {CURLE_SSL_CERTPROBLEM, "the client certificate could not be used"},
        {CURLE_SSL_CLIENTCERT, "the server asks for a client certificate"},
    };
    for (const Case& c : cases) {
        // As the transport throws it for a handshake that failed before the request went out.
        const TransportError error = curlTransportError(c.code, "Request to monitoring failed: SSL problem", false);
        auto transport = std::make_shared<pelko::test::FakeTransport>(
            [&](const pelko::test::RecordedRequest&) -> HttpResponse { throw error; });
        EXPECT_EQ(alarmActionsFailure(transport),
                  std::string("CloudWatch EnableAlarmActions failed: a secure connection to "
                              "monitoring.us-east-1.amazonaws.com could not be made: ") +
                      c.failed + ".")
            << c.code;
        EXPECT_EQ(transport->requestCount(), 1u) << c.code << ": the same settings fail again";
    }
}

TEST(TransportBounds, EachAttemptGetsWhatIsLeftOfTheDeadlineAndACallMayAskForMore) {
    auto transport = std::make_shared<pelko::test::FakeTransport>();
    ClientConfig config;
    config.region = "us-east-1";
    config.transport = transport;
    config.env = [](const std::string&) { return std::optional<std::string>(); };
    AwsClient client(services::sqs(), config);

    transport->respond(200, "{}");
    client.callJson("ListQueues");
    const auto standard = transport->lastRequest().options.totalTimeout;
    EXPECT_GT(standard, 29s);
    EXPECT_LE(standard, 30s);

    // A long poll waits 20 s by design and asks for more room.
    transport->respond(200, "{}");
    client.callJson("ReceiveMessage", {{"WaitTimeSeconds", 20}}, CallOptions{.deadline = 60s, .maxResponseBytes = std::nullopt, .readTimeout = std::nullopt});
    EXPECT_GT(transport->lastRequest().options.totalTimeout, 59s);

    // A download streamed to a file is bounded only by its read timeout.
    transport->respond(200, "");
    RestRequest download;
    download.responseFile = "/dev/null";
    AwsClient s3(services::s3(), config);
    s3.callRest(download);
    EXPECT_EQ(transport->lastRequest().options.totalTimeout, 0ms);
}

}  // namespace
