// The libcurl transport over real HTTP against a tiny server on 127.0.0.1.

#include "Pelko/aws/CurlTransport.h"
#include "Pelko/aws/CurlLibrary.h"

#include "support/StubHttpServer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace pelko::aws;
using namespace std::chrono_literals;

namespace {

// One request as the server parsed it. The body is complete by the time the handler sees it, and
// header() goes through findHeader over the headers in arrival order.
struct ReceivedRequest {
    std::string method, target;
    HttpHeaders headers;
    std::string body;
    std::string header(std::string_view name) const { return findHeader(headers, name); }
};

// Opens a TCP listener and reports its port through the reference. The caller owns the returned
// descriptor and closes it; on a failed bind or listen the function closes it itself before
// throwing, and the port is left unset.
int listenOnLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so tests running side by side don't collide. The
    // chosen number is only known after bind, which is why getsockname reads it back below.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// A minimal HTTP/1.1 server: keep-alive, Content-Length bodies, one thread per connection.
class LocalHttpServer {
public:
    // Returns the whole raw response for a request.
    using Handler = std::function<std::string(const ReceivedRequest&)>;

    // The socket is listening before the accept thread starts, so url() is valid at once and an
    // early client simply waits in the kernel's backlog. If listening fails, the exception leaves
    // before there is a thread to join.
    explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
        listenFd_ = listenOnLoopback(port_);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~LocalHttpServer() {
        // Every loop in the server threads polls in 50 ms slices and looks at this flag, so an
        // idle kept-alive connection can't hold up the destructor for long.
        stop_ = true;
        // The acceptor is joined first because it is the one that appends to connections_; only
        // afterwards can the vector be walked without a lock.
        acceptor_.join();
        for (auto& t : connections_) t.join();
        ::close(listenFd_);
    }

    // The target is appended as it is, without any encoding, so a test controls each byte of the
    // path and query.
    std::string url(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(port_) + target; }
    int connectionsAccepted() const { return accepted_; }
    // Hands out a copy taken under the lock, since connection threads may still be appending. Each
    // call copies again, so tests that look at several fields keep the result in a variable.
    std::vector<ReceivedRequest> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void acceptLoop() {
        while (!stop_) {
            pollfd p{listenFd_, POLLIN, 0};
            // The timeout is there to look at stop_ again; a plain blocking accept would never
            // notice the destructor. An interrupted poll is treated like a timeout.
            if (::poll(&p, 1, 50) <= 0) continue;
            int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            ++accepted_;
            // The new thread takes over the descriptor, and serve() closes it on the paths where
            // it returns.
            connections_.emplace_back([this, fd] { serve(fd); });
        }
    }

    // Reads until the predicate holds, the peer closes or the server stops.
    bool readMore(int fd, std::string& buffer) {
        // One successful recv is enough to return true, so callers loop and test their own
        // condition. False means that no more bytes will come: the peer closed, a call failed or
        // the server is stopping.
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            int r = ::poll(&p, 1, 50);
            if (r == 0) continue;
            if (r < 0) return false;
            char chunk[16384];
            ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<size_t>(n));
            return true;
        }
        return false;
    }

    // Handles one connection from first byte to close. The buffer outlives a single request:
    // whatever was read past the end of one request is the start of the next, so each step removes
    // just what it has used.
    void serve(int fd) {
        std::string buffer;
        for (;;) {
            size_t headerEnd;
            // The head may arrive in pieces, so the whole buffer is searched again after each read
            // until the blank line shows up. A peer that closes between requests ends the thread
            // here, which is the normal way out.
            while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
                if (!readMore(fd, buffer)) {
                    ::close(fd);
                    return;
                }
            }
            ReceivedRequest req;
            std::string head = buffer.substr(0, headerEnd);
            // The 4 is the length of the blank-line marker. What stays in the buffer is the part
            // of the body that came along with the head.
            buffer.erase(0, headerEnd + 4);
            size_t lineEnd = head.find("\r\n");
            std::string requestLine = head.substr(0, lineEnd);
            req.method = requestLine.substr(0, requestLine.find(' '));
            // The target lies between the first and the last space. For "GET /a?x=1 HTTP/1.1" the
            // method has 3 characters and the last space is at 10, so 10 - 3 - 1 = 6 characters
            // are taken from position 4.
            req.target = requestLine.substr(req.method.size() + 1, requestLine.rfind(' ') - req.method.size() - 1);
            // A head with nothing but the request line has no line end in it; starting at its end
            // then skips the header loop.
            size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
            while (pos < head.size()) {
                size_t next = head.find("\r\n", pos);
                std::string line = head.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
                size_t colon = line.find(':');
                // Only the first colon splits the line, so values may contain colons. Leading
                // spaces are dropped below, which leaves an empty string for a header sent without
                // a value.
                std::string value = line.substr(colon + 1);
                while (!value.empty() && value.front() == ' ') value.erase(0, 1);
                req.headers.emplace_back(line.substr(0, colon), value);
                pos = next == std::string::npos ? head.size() : next + 2;
            }
            const std::string length = req.header("Content-Length");
            // A request without Content-Length counts as one with no body, as a GET usually is.
            const size_t bodyLength = length.empty() ? 0 : std::stoul(length);
            while (buffer.size() < bodyLength) {
                if (!readMore(fd, buffer)) {
                    ::close(fd);
                    return;
                }
            }
            req.body = buffer.substr(0, bodyLength);
            // Removing exactly the body leaves the buffer at the start of the next request on this
            // connection.
            buffer.erase(0, bodyLength);
            {
                std::lock_guard lock(mutex_);
                // Recorded before the answer goes out, so a test that has received its response is
                // certain to find the request in requests(). The braces end the lock before the
                // handler runs.
                requests_.push_back(req);
            }
            // The handler runs on the connection's own thread. With several clients it can run in
            // parallel with itself, so a handler must not change shared state without its own
            // locking.
            const std::string response = handler_(req);
            ::send(fd, response.data(), response.size(), MSG_NOSIGNAL);
        }
    }

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    // Counts TCP connections, not requests; the difference between the two is what shows
    // connection reuse.
    std::atomic<int> accepted_{0};
    std::thread acceptor_;
    // Filled by the accept thread alone and read by the destructor once that thread has ended, so
    // it needs no lock.
    std::vector<std::thread> connections_;
    // Guards requests_, which the connection threads write and the test thread reads. It is
    // mutable so that the const requests() can lock it.
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> requests_;
};

// Builds a full response with a Content-Length that matches the body, which lets the client find
// its end on a kept-alive connection. Each line in extraHeaders must bring its own line end,
// because the blank line that closes the head is added straight after it.
std::string httpResponse(int status, const std::string& body, const std::string& extraHeaders = "") {
    return "HTTP/1.1 " + std::to_string(status) + " Whatever\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n" + extraHeaders + "\r\n" + body;
}

// Limits short enough that a hanging transfer fails its test within seconds, yet far above what a
// loopback exchange needs.
HttpOptions quickOptions() {
    HttpOptions o;
    o.connectTimeout = 2000ms;
    o.readTimeout = 5000ms;
    return o;
}

}  // namespace

TEST(CurlTransportTest, SendsHeadersAndReadsStatusHeadersAndBody) {
    LocalHttpServer server([](const ReceivedRequest&) {
        return httpResponse(200, "hello", "X-Amzn-RequestId: abc-123\r\nContent-Type: text/plain\r\n");
    });
    CurlTransport transport;
    HttpRequest req;
    // The escapes are chosen to reveal any rewriting: decoding %20 or %2F, or encoding the percent
    // signs again, would change the target the server records.
    req.url = server.url("/path/a%20b?x=1&y=%2F");
    // libcurl takes a header line with nothing after the colon as an order to leave that header
    // out, so an empty value needs a special form to be sent at all.
    req.headers = {{"X-Test", "value one"}, {"X-Empty", ""}};
    HttpResponse resp = transport.send(req, quickOptions());

    EXPECT_EQ(resp.status, 200);
    EXPECT_EQ(resp.body, "hello");
    // Asked for in lower case while the server sent mixed case: looking up a header must ignore
    // case.
    EXPECT_EQ(resp.header("x-amzn-requestid"), "abc-123");
    EXPECT_EQ(resp.header("content-type"), "text/plain");

    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/path/a%20b?x=1&y=%2F") << "the URL goes out exactly as encoded";
    EXPECT_EQ(seen[0].header("X-Test"), "value one");
    EXPECT_TRUE(hasHeader(seen[0].headers, "X-Empty")) << "an empty header value is still sent";
}

TEST(CurlTransportTest, BodiesGoOutExactlyWithoutAddedContentTypeOrExpect) {
    LocalHttpServer server([](const ReceivedRequest&) { return httpResponse(200, ""); });
    CurlTransport transport;

    // The explicit length of 9 keeps the zero byte and what follows it; built from the bare
    // literal, the string would end after "a". Zero bytes, "&", "=" and line ends would each
    // expose a body handled as text or as a form.
    std::string binary("a\0b&c=d\r\n", 9);
    binary += std::string(200'000, 'x');  // big enough that libcurl would otherwise ask for 100-continue
    struct Case {
        std::string method, body;
    };
    // Covers a large body, empty bodies and a small one. The requests go out in this order one
    // after another, so seen[0] to seen[3] below match the cases.
    for (const Case& c : {Case{"POST", binary}, Case{"PUT", ""}, Case{"DELETE", ""}, Case{"PATCH", "{}"}}) {
        HttpRequest req;
        req.method = c.method;
        req.url = server.url("/op");
        req.body = c.body;
        EXPECT_EQ(transport.send(req, quickOptions()).status, 200) << c.method;
    }
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, binary);
    EXPECT_EQ(seen[0].header("Content-Length"), std::to_string(binary.size()));
    // For a POST libcurl adds a form content type of its own unless told otherwise, which would
    // describe the body wrongly.
    EXPECT_FALSE(hasHeader(seen[0].headers, "Content-Type")) << "only the caller's headers describe the body";
    EXPECT_FALSE(hasHeader(seen[0].headers, "Expect"));
    EXPECT_EQ(seen[1].method, "PUT");
    EXPECT_EQ(seen[1].header("Content-Length"), "0") << "an empty PUT still says its length";
    EXPECT_EQ(seen[2].method, "DELETE");
    EXPECT_EQ(seen[3].method, "PATCH");
    EXPECT_EQ(seen[3].body, "{}");
}

TEST(CurlTransportTest, HeadDoesNotWaitForABody) {
    LocalHttpServer server([](const ReceivedRequest&) {
        // Announces 1234 bytes and sends none, as a server does for HEAD. A client that waited for
        // them would run into the 5 second read timeout instead of returning the 404.
        return std::string("HTTP/1.1 404 Not Found\r\nContent-Length: 1234\r\nx-amz-request-id: R1\r\n\r\n");
    });
    CurlTransport transport;
    HttpRequest req;
    req.method = "HEAD";
    req.url = server.url("/bucket/key");
    HttpResponse resp = transport.send(req, quickOptions());
    EXPECT_EQ(resp.status, 404);
    EXPECT_EQ(resp.body, "");
    EXPECT_EQ(resp.header("x-amz-request-id"), "R1");
}

TEST(CurlTransportTest, StreamsBodiesFromAndToFiles) {
    pelko::test::TempHome home;
    const std::string upload = home.path() + "/up.bin";
    std::string content;
    // The pattern repeats every 251 bytes, which doesn't line up with buffers sized in powers of
    // two, so a chunk that is lost, doubled or out of place changes the content. It also contains
    // zero bytes and line ends.
    for (int i = 0; i < 100'000; ++i) content += static_cast<char>(i % 251);
    pelko::test::writeFile(upload, content);

    // The target picks the outcome: /upload accepts, /missing refuses with an error document, and
    // anything else returns the file content.
    LocalHttpServer server([&](const ReceivedRequest& r) {
        if (r.target == "/upload") return httpResponse(200, "");
        if (r.target == "/missing") return httpResponse(403, "<Error><Code>AccessDenied</Code></Error>");
        return httpResponse(200, content);
    });
    CurlTransport transport;

    HttpRequest put;
    put.method = "PUT";
    put.url = server.url("/upload");
    put.bodyFile = upload;
    EXPECT_EQ(transport.send(put, quickOptions()).status, 200);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].body, content);

    HttpRequest get;
    get.url = server.url("/download");
    // Setting responseFile sends a successful body to that path. The status decides: the refused
    // request below sets it too, and gets its body in memory with no file created.
    get.responseFile = home.path() + "/down.bin";
    HttpResponse ok = transport.send(get, quickOptions());
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "") << "a 2xx body bound for a file is not kept in memory";
    EXPECT_EQ(pelko::test::readFile(get.responseFile), content);

    HttpRequest denied;
    denied.url = server.url("/missing");
    denied.responseFile = home.path() + "/never.bin";
    HttpResponse err = transport.send(denied, quickOptions());
    EXPECT_EQ(err.status, 403);
    EXPECT_EQ(err.body, "<Error><Code>AccessDenied</Code></Error>") << "an error body is returned for parsing";
    EXPECT_FALSE(std::filesystem::exists(denied.responseFile));

    // Looks at the whole directory after one successful and one refused download, since a
    // temporary file could be left behind by either. The .aws entry is allowed as part of the
    // temporary home.
    for (const auto& entry : std::filesystem::directory_iterator(home.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "up.bin" || name == "down.bin" || name == ".aws") << "left-over temporary file " << name;
    }

    HttpRequest unreadable;
    unreadable.method = "PUT";
    unreadable.url = server.url("/upload");
    unreadable.bodyFile = home.path() + "/does-not-exist";
    // A local file that can't be opened is reported as a system error and not as a TransportError,
    // so callers can tell it from a network failure.
    EXPECT_THROW(transport.send(unreadable, quickOptions()), std::system_error);
}

// The temporary file of a download has a short name of its own: a target name at the file-name
// limit still works. A download over an existing file keeps that file's permissions.
TEST(CurlTransportTest, DownloadsReachNamesAtTheLimitAndKeepTheModeOfTheFileTheyReplace) {
    pelko::test::TempHome home;
    LocalHttpServer server([](const ReceivedRequest&) { return httpResponse(200, "fresh"); });
    CurlTransport transport;
    HttpRequest get;
    get.url = server.url("/object");

    // 251 letters and ".txt" make 255 bytes, the usual limit for one file name on Linux. A
    // temporary name formed by adding a suffix to this one would be too long to create.
    get.responseFile = home.path() + "/" + std::string(251, 'n') + ".txt";
    ASSERT_EQ(transport.send(get, quickOptions()).status, 200);
    EXPECT_EQ(pelko::test::readFile(get.responseFile), "fresh");

    get.responseFile = home.path() + "/secret.pem";
    pelko::test::writeFile(get.responseFile, "old");
    // Mode 0600 differs from what a newly created file normally gets, so replacing the file
    // without carrying its mode over would show up in the last check.
    ASSERT_EQ(::chmod(get.responseFile.c_str(), 0600), 0);
    ASSERT_EQ(transport.send(get, quickOptions()).status, 200);
    EXPECT_EQ(pelko::test::readFile(get.responseFile), "fresh");
    struct stat st {};
    ASSERT_EQ(::stat(get.responseFile.c_str(), &st), 0);
    // The mask removes the file type bits and keeps the permissions together with the setuid,
    // setgid and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// libcurl would remove dot segments ("a/../b" to "b"), sending another path than the one signed.
TEST(CurlTransportTest, SendsThePathExactlyAsGiven) {
    LocalHttpServer server([](const ReceivedRequest&) { return httpResponse(200, ""); });
    CurlTransport transport;
    // Covers dot segments in the middle and at the end, with and without a trailing slash.
    // Normalised, "/bkt/a/../b" would arrive as "/bkt/b".
    for (const char* path : {"/bkt/a/../b", "/bkt/x/./y", "/bkt/..", "/bkt/dir/..", "/bkt/./"}) {
        HttpRequest request;
        request.url = server.url(path);
        ASSERT_EQ(transport.send(request, quickOptions()).status, 200) << path;
        EXPECT_EQ(server.requests().back().target, path);
    }
}

TEST(CurlTransportTest, ReusesConnections) {
    // The body echoes the target, so a response matched with the wrong request is noticed even
    // when its status is 200.
    LocalHttpServer server([](const ReceivedRequest& r) { return httpResponse(200, r.target); });
    CurlTransport transport;
    for (int i = 0; i < 4; ++i) {
        HttpRequest req;
        req.url = server.url("/r" + std::to_string(i));
        EXPECT_EQ(transport.send(req, quickOptions()).body, "/r" + std::to_string(i));
    }
    EXPECT_EQ(server.connectionsAccepted(), 1) << "sequential requests share one kept-alive connection";
}

TEST(CurlTransportTest, SafeFromSeveralThreads) {
    LocalHttpServer server([](const ReceivedRequest& r) { return httpResponse(200, r.target); });
    CurlTransport transport;
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        // t is captured by value because the loop goes on changing it while the threads run; the
        // transport and the counter are shared by reference on purpose.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5; ++i) {
                HttpRequest req;
                req.url = server.url("/t" + std::to_string(t) + "/" + std::to_string(i));
                // Failures are only counted here and judged after the joins: 6 threads with 5
                // requests each must give 30 answers that match their own target.
                if (transport.send(req, quickOptions()).body == "/t" + std::to_string(t) + "/" + std::to_string(i)) ++good;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(good.load(), 30);
}

TEST(CurlTransportTest, FailuresBelowHttpAreTransportErrorsWithoutTheUrl) {
    int port = 0;
    // Listening for a moment yields a port that was free just now; once the socket is closed,
    // connecting to it is refused at once instead of timing out.
    int fd = listenOnLoopback(port);
    ::close(fd);  // nothing listens there any more
    CurlTransport transport;
    HttpRequest req;
    // The path and the query carry marker words, so the checks below can search the error text for
    // them. The host may appear in the message, the rest of the URL may not.
    req.url = "http://127.0.0.1:" + std::to_string(port) + "/secret-path?X-Amz-Signature=SECRETSIG";
    try {
        transport.send(req, quickOptions());
        ADD_FAILURE() << "expected TransportError";
    } catch (const TransportError& e) {
        // Callers can build on this pair: a connect failure means the server has seen nothing, so
        // even a write can be repeated.
        EXPECT_EQ(e.kind(), TransportError::Kind::connect);
        EXPECT_FALSE(e.requestMayHaveBeenSent()) << "nothing can have gone out without a connection";
        const std::string what = e.what();
        EXPECT_EQ(what.find("SECRETSIG"), std::string::npos) << what;
        EXPECT_EQ(what.find("secret-path"), std::string::npos) << what;
        EXPECT_NE(what.find("127.0.0.1"), std::string::npos) << what;
    }
}

TEST(CurlTransportTest, ReadTimeoutWhenTheServerNeverAnswers) {
    int port = 0;
    // A connection is completed by the kernel as soon as there is room in the listen backlog,
    // without any call to accept. Connecting therefore succeeds and only the wait for the answer
    // can time out.
    int fd = listenOnLoopback(port);  // the kernel accepts the connection; nobody ever answers
    CurlTransport transport;
    HttpRequest req;
    req.url = "http://127.0.0.1:" + std::to_string(port) + "/slow";
    HttpOptions options;
    // Only the read timeout is set, the other options keep their defaults, so it is this one that
    // has to end the request.
    options.readTimeout = 1000ms;
    const auto start = std::chrono::steady_clock::now();
    try {
        transport.send(req, options);
        ADD_FAILURE() << "expected a timeout";
    } catch (const TransportError& e) {
        EXPECT_EQ(e.kind(), TransportError::Kind::timeout) << e.what();
        // From the client's side a silent server may have carried the request out, so the error
        // must not claim otherwise.
        EXPECT_TRUE(e.requestMayHaveBeenSent()) << "the connection was made, so the request went out";
    }
    // Without the read timeout the request would wait as long as the socket stays open.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 60s);
    ::close(fd);
}

// A server that reads the whole request and hangs up without a word: the write may have been
// carried out, and the error says so.
TEST(CurlTransportTest, AConnectionLostAfterTheRequestWentOutSaysSo) {
    int port = 0;
    const int fd = listenOnLoopback(port);
    // Serves a single connection by hand, because LocalHttpServer always answers. The 10 second
    // polls keep the thread from hanging if the client never connects or stops sending.
    std::thread server([fd] {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10'000) <= 0) return;
        const int connection = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) return;
        std::string received;
        char chunk[4096];
        // Waits for the blank line followed by the body, so the close is sure to come after the
        // whole request has arrived. Closing earlier would test a different failure, a request cut
        // off halfway.
        while (received.find("\r\n\r\nbody") == std::string::npos) {
            pollfd c{connection, POLLIN, 0};
            if (::poll(&c, 1, 10'000) <= 0) break;
            const ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            received.append(chunk, static_cast<size_t>(n));
        }
        ::close(connection);
    });
    CurlTransport transport;
    HttpRequest req;
    req.method = "POST";
    req.url = "http://127.0.0.1:" + std::to_string(port) + "/write";
    req.body = "body";
    try {
        transport.send(req, quickOptions());
        ADD_FAILURE() << "expected TransportError";
    } catch (const TransportError& e) {
        EXPECT_NE(e.kind(), TransportError::Kind::connect) << e.what();
        EXPECT_TRUE(e.requestMayHaveBeenSent()) << e.what();
    }
    // The thread uses fd, so it has to end before the descriptor is closed.
    server.join();
    ::close(fd);
}

// A kept-alive connection that dies under a request once the server has it: libcurl sends the
// request again by itself on a fresh connection. A request that may go out again is answered and
// said to have been resent; one sent once at most is never sent twice.
TEST(CurlTransportTest, ARequestWhoseKeptAliveConnectionDiesIsResentOnlyWhenItMayBe) {
    using pelko::test::StubHttpServer;
    using pelko::test::StubRequest;
    using pelko::test::StubResponse;
    // Says which POSTs the server breaks: only one that is not the first request on its
    // connection, or any POST at all. The first kind lets a resend on a fresh connection succeed.
    enum class Breaks { onAReusedConnection, whateverTheConnection };
    struct Case {
        const char* name;
        bool sendOnce;
        Breaks breaks;
        bool reset;  // a reset, else a close without an answer
        // Number of POSTs the server receives, counting those it breaks.
        std::size_t expectedSends;
        bool expectedAnswer;  // else a TransportError that says the request may have been sent
    };
    // In the first case the GET is request 1 on its connection and the POST request 2, so the POST
    // is reset. The resend is request 1 on a new connection and gets its answer: two sends. With
    // sendOnce the POST starts as request 1 on a new connection, so the same server never breaks
    // it.
    const Case cases[] = {
        {"a request that may be resent, reset", false, Breaks::onAReusedConnection, true, 2, true},
        {"a request that may be resent, closed", false, Breaks::onAReusedConnection, false, 2, true},
        {"sent once goes on a connection of its own, reset", true, Breaks::onAReusedConnection, true, 1, true},
        {"sent once goes on a connection of its own, closed", true, Breaks::onAReusedConnection, false, 1, true},
        {"sent once and its connection reset", true, Breaks::whateverTheConnection, true, 1, false},
        {"sent once and its connection closed", true, Breaks::whateverTheConnection, false, 1, false},
    };
    for (const Case& c : cases) {
        StubHttpServer server(
            [&](const StubRequest& r) {
                // The GET is never broken, since its task is to leave a kept-alive connection for
                // the POST.
                const bool breaks =
                    r.method == "POST" && (c.breaks == Breaks::whateverTheConnection || r.onConnection > 1);
                StubResponse answer = StubResponse::text(200, "done " + r.method);
                // At most one of the two flags is set, so each case ends the connection in just
                // one way.
                answer.resetConnection = breaks && c.reset;
                answer.dropConnection = breaks && !c.reset;
                return answer;
            },
            StubHttpServer::Connections::keepAlive);
        CurlTransport transport;
        HttpRequest read;
        read.url = server.baseUrl() + "/read";
        // Must come before the POST: without a finished request there is no idle connection to
        // reuse, and the first two cases would see one send instead of two.
        ASSERT_EQ(transport.send(read, quickOptions()).body, "done GET") << c.name;

        HttpRequest write;
        write.method = "POST";
        write.url = server.baseUrl() + "/write";
        write.body = "once";
        write.sendOnce = c.sendOnce;
        try {
            const HttpResponse answer = transport.send(write, quickOptions());
            EXPECT_TRUE(c.expectedAnswer) << c.name;
            EXPECT_EQ(answer.body, "done POST") << c.name;
            // resent has to be true exactly when the server saw the POST twice, so a caller can
            // learn that a write may have been carried out more than once.
            EXPECT_EQ(answer.resent, c.expectedSends > 1) << c.name;
        } catch (const TransportError& e) {
            EXPECT_FALSE(c.expectedAnswer) << c.name << ": " << e.what();
            EXPECT_TRUE(e.requestMayHaveBeenSent()) << c.name;
        }
        std::vector<StubRequest> writes;
        for (const StubRequest& r : server.requests())
            if (r.method == "POST") writes.push_back(r);
        ASSERT_EQ(writes.size(), c.expectedSends) << c.name;
        // A resend has to carry the full body again, not the rest left over after the first
        // attempt.
        for (const StubRequest& r : writes) EXPECT_EQ(r.body, "once") << c.name;
        if (c.sendOnce) {
            EXPECT_EQ(writes.front().onConnection, 1u) << c.name << ": not on the kept-alive connection";
        }
    }
}

// libcurl also sends a request again by itself when the server refuses its "Expect: 100-continue"
// with 417 before the body went out, on a connection of its own. A request that may go out again is
// answered; one sent once at most is stopped before its second send reaches the server, and the
// failure says the first may have been carried out.
TEST(CurlTransportTest, ASecondSendOfLibcurlsOwnIsStoppedForARequestSentOnce) {
    // Both rounds face the same server behaviour and differ in sendOnce alone, so the flag
    // accounts for the different outcome.
    for (const bool sendOnce : {false, true}) {
        int port = 0;
        const int fd = listenOnLoopback(port);
        // Counts request heads over all connections of the round; the first one counted gets the
        // 417.
        std::atomic<int> requests{0};
        std::atomic<bool> stop{false};
        // Each connection is served by a thread of its own, request after request until the client
        // closes it: the refusal keeps its connection open (libcurl sends again only then), and
        // whether libcurl sends again on it or on a new one, no answer waits for the other.
        const auto serve = [&](int connection) {
            std::string received;
            // Reads until done() holds. It returns false when the peer closes or recv fails, and
            // on stop it reports whether done() holds at that moment.
            const auto readUntil = [&](const std::function<bool()>& done) {
                char chunk[4096];
                while (!done() && !stop) {
                    pollfd c{connection, POLLIN, 0};
                    if (::poll(&c, 1, 50) <= 0) continue;
                    const ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
                    if (n <= 0) return false;
                    received.append(chunk, static_cast<size_t>(n));
                }
                return done();
            };
            const auto head = [&] { return received.find("\r\n\r\n") != std::string::npos; };
            // The head of a request, and for any but the first its body of four bytes.
            while (readUntil(head)) {
                if (++requests == 1) {
                    const std::string refusal = "HTTP/1.1 417 Expectation Failed\r\nContent-Length: 0\r\n\r\n";
                    // Drops the refused head so that head() waits for the next one. Left in the
                    // buffer, it would be found again and counted as a second request.
                    received.erase(0, received.find("\r\n\r\n") + 4);
                    ::send(connection, refusal.data(), refusal.size(), MSG_NOSIGNAL);
                    continue;
                }
                // A client that asked for 100-continue holds its body back for a while, so the
                // server has to invite it before waiting for the body.
                if (received.find("100-continue") != std::string::npos) {
                    const std::string proceed = "HTTP/1.1 100 Continue\r\n\r\n";
                    ::send(connection, proceed.data(), proceed.size(), MSG_NOSIGNAL);
                }
                // The position of the blank line, plus 4 for the marker and 4 for the body "once".
                // Answering only then keeps the close below from cutting off the client's send.
                readUntil([&] { return head() && received.size() >= received.find("\r\n\r\n") + 4 + 4; });
                const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\ndone";
                ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
                break;
            }
            ::close(connection);
        };
        std::vector<std::thread> connections;
        std::thread server([&] {
            while (!stop) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 50) <= 0) continue;
                const int connection = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
                // Each connection gets its own thread with a copy of serve, whose captured
                // references point to variables that live until the joins at the end of the round.
                if (connection >= 0) connections.emplace_back(serve, connection);
            }
        });
        CurlTransport transport;
        HttpRequest write;
        write.method = "POST";
        write.url = "http://127.0.0.1:" + std::to_string(port) + "/write";
        // The header is set by the test because the transport doesn't ask for 100-continue on its
        // own.
        write.headers = {{"Expect", "100-continue"}};
        write.body = "once";
        write.sendOnce = sendOnce;
        try {
            const HttpResponse answer = transport.send(write, quickOptions());
            EXPECT_FALSE(sendOnce) << "answered after a second send";
            EXPECT_EQ(answer.body, "done");
        } catch (const TransportError& e) {
            EXPECT_TRUE(sendOnce) << e.what();
            EXPECT_TRUE(e.requestMayHaveBeenSent()) << e.what();
        }
        // The order matters: the flag ends the loops, joining the accept thread stops additions to
        // connections, and only then are its threads joined and the listener closed.
        stop = true;
        server.join();
        for (std::thread& connection : connections) connection.join();
        ::close(fd);
        // Checked after all threads have ended, so a late second request would have been counted.
        // It must be 1 even though libcurl tried again.
        EXPECT_EQ(requests.load(), sendOnce ? 1 : 2) << (sendOnce ? "sent once" : "may be sent again");
    }
}

TEST(CurlTransportTest, RefusesHeaderInjection) {
    LocalHttpServer server([](const ReceivedRequest&) { return httpResponse(200, ""); });
    CurlTransport transport;
    // A line end in a value or a name would begin a header of its own, and a colon in a name would
    // move the border between name and value.
    for (const auto& header : {std::pair<std::string, std::string>{"X-Meta", "a\r\nX-Injected: 1"},
                               std::pair<std::string, std::string>{"X-Bad\nName", "v"},
                               std::pair<std::string, std::string>{"X:Colon", "v"}}) {
        HttpRequest req;
        req.url = server.url("/");
        req.headers = {header};
        EXPECT_THROW(transport.send(req, quickOptions()), std::invalid_argument);
    }
    // The refusal has to come before anything is sent: not even the request without the bad header
    // may reach the server.
    EXPECT_TRUE(server.requests().empty());
}

// Making a transport must not open libcurl: the application holds one from the start, and the
// library (with the two dozen it brings) is opened by the first request. Run in a child process of
// its own, where nothing has opened it yet.
TEST(CurlTransportTest, OpensLibcurlOnlyForTheFirstRequest) {
    // In this style the child process runs the test program afresh for this one test, so it
    // doesn't inherit a libcurl that earlier tests have already opened.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each exit code names the step that went wrong: 1 already loaded at the start, 2 loaded by
    // the constructor, 3 the request was answered, 4 still not loaded after the request. Only 0
    // passes.
    EXPECT_EXIT(
        {
            if (isCurlLibraryLoaded()) std::_Exit(1);
            CurlTransport transport;
            if (isCurlLibraryLoaded()) std::_Exit(2);
            HttpRequest request;
            request.method = "GET";
            // Nothing listens on port 1: the request fails, after libcurl has been opened to try.
            request.url = "http://127.0.0.1:1/";
            try {
                transport.send(request, HttpOptions{});
                std::_Exit(3);
            } catch (const TransportError&) {
            }
            std::_Exit(isCurlLibraryLoaded() ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}
