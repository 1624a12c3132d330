// The local stub server that tests of the sign-in (and later tests) run against.
#include "Pelko/aws/Http.h"
#include "support/StubHttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using pelko::test::StubHttpServer;
using pelko::test::StubRequest;
using pelko::test::StubResponse;

TEST(StubHttpServer, ServesRequestsAndRecordsThem) {
    StubHttpServer server([](const StubRequest& r) {
        // Sends back the body's size and one decoded query parameter, so that a single exchange
        // shows both what the server made of the request and what the client made of the answer.
        return StubResponse::json(201, "{\"echo\":" + std::to_string(r.body.size()) + "}", {{"x-test", r.queryParam("a b").value_or("-")}});
    });
    auto transport = pelko::aws::defaultHttpTransport();
    pelko::aws::HttpRequest request;
    request.method = "PUT";
    // With the escapes undone, `%20` gives the path "/some path/x" and the parameter name "a b",
    // and `%2B` gives the value "c+d" with its plus kept. `flag`, having no "=", is recorded with
    // an empty value.
    request.url = server.baseUrl() + "/some%20path/x?a%20b=c%2Bd&flag";
    request.headers = {{"X-Custom", "v"}};
    request.body = std::string(3 << 20, 'z');  // large enough for several reads
    auto response = transport->send(request, {});
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, "{\"echo\":3145728}");
    EXPECT_EQ(response.header("x-test"), "c+d");

    auto recorded = server.requests();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].method, "PUT");
    EXPECT_EQ(recorded[0].path, "/some path/x");
    EXPECT_EQ(recorded[0].queryParam("flag"), "");
    EXPECT_EQ(recorded[0].header("x-custom"), "v");
    EXPECT_EQ(recorded[0].body.size(), 3u << 20);
}

TEST(StubHttpServer, ConcurrentRequestsDroppedConnectionsAndHandlerFailures) {
    // Each of the eight requests is held until all eight have arrived: served one after another,
    // the first would wait in vain and answer "alone".
    constexpr int kRequests = 8;
    // Declared before the server, so they are destroyed after it: the handler holds references to
    // them.
    std::mutex mutex;
    std::condition_variable arrivedAll;
    int arrived = 0;
    StubHttpServer server([&](const StubRequest& r) {
        // Answered before the counter is touched, so these two paths neither wait nor count as
        // arrivals.
        if (r.path == "/drop") {
            StubResponse dropped;
            dropped.dropConnection = true;
            return dropped;
        }
        if (r.path == "/throw") throw std::runtime_error("boom");
        std::unique_lock lock(mutex);
        ++arrived;
        arrivedAll.notify_all();
        // Waiting gives up the mutex, which lets the other handlers count themselves in; the
        // eighth arrival makes the condition true for all of them.
        const bool together = arrivedAll.wait_for(lock, std::chrono::seconds(30), [&] { return arrived >= kRequests; });
        return StubResponse::text(200, together ? r.path : "alone");
    });
    auto transport = pelko::aws::defaultHttpTransport();
    auto get = [&](const std::string& path) {
        pelko::aws::HttpRequest request;
        request.url = server.baseUrl() + path;
        pelko::aws::HttpOptions options;
        // Longer than the handler's wait of 30 s, so a server that took requests one by one would
        // show as "alone" and not as a client timeout.
        options.readTimeout = std::chrono::seconds(60);
        return transport->send(request, options);
    };
    std::vector<std::future<pelko::aws::HttpResponse>> all;
    // Without `std::launch::async` a call could be put off until its `get()`, and the requests
    // would then go out one after another.
    for (int i = 0; i < kRequests; ++i) all.push_back(std::async(std::launch::async, get, "/n" + std::to_string(i)));
    for (int i = 0; i < kRequests; ++i)
        EXPECT_EQ(all[static_cast<std::size_t>(i)].get().body, "/n" + std::to_string(i)) << "requests are served in parallel";

    EXPECT_THROW(get("/drop"), pelko::aws::TransportError);
    auto failed = get("/throw");
    EXPECT_EQ(failed.status, 500);
    EXPECT_NE(failed.body.find("boom"), std::string::npos);
}

TEST(StubHttpServer, StopsPromptlyWithAStalledClient) {
    // Held by pointer so that the test can destroy the server at a chosen moment and time it.
    auto server = std::make_unique<StubHttpServer>([](const StubRequest&) { return StubResponse::text(200, "ok"); });
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(server->port()));
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const char partial[] = "GET / HTTP/1.1\r\nHost: x\r\n";  // headers never finished
    // The array's size counts its closing NUL, which is left out of what goes on the wire.
    ASSERT_GT(::send(fd, partial, sizeof partial - 1, 0), 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // A connect succeeds as soon as the kernel has queued the connection, so the test waits until
    // the server has taken it; otherwise the stop could run with no stalled connection to end.
    while (server->acceptedConnections() == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(server->acceptedConnections(), 1u) << "the server never took the connection";
    auto started = std::chrono::steady_clock::now();
    server.reset();
    // Left alone, the connection would wait for the rest of the headers as long as the client lives.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    ::close(fd);
}
