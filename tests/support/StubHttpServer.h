#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: it listens on a free port, hands every request to
// a handler callback and sends back what the handler returns. Each connection is served on its own
// thread and closed after one answer, or kept alive for the next request as AWS's endpoints keep it
// (Connections::keepAlive). The destructor (or stop()) closes the port and waits for every
// connection thread.

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace pelko::test {

using StubHeaders = std::vector<std::pair<std::string, std::string>>;

struct StubRequest {
    std::string method;
    std::string target;  // as sent: path and query, still encoded
    std::string path;    // decoded path without the query
    std::vector<std::pair<std::string, std::string>> query;  // decoded, in order
    StubHeaders headers;
    std::string body;
    // Which connection it came on (1 for the first the server took) and which request of that
    // connection it is (1 for the first; more only on a kept-alive connection).
    std::size_t connection = 0;
    std::size_t onConnection = 0;

    // Case-insensitive; empty when absent.
    std::string header(std::string_view name) const;
    bool hasHeader(std::string_view name) const;
    std::optional<std::string> queryParam(std::string_view name) const;
};

struct StubResponse {
    int status = 200;
    StubHeaders headers;
    std::string body;
    // Close the connection without answering (a transport failure for the client).
    bool dropConnection = false;
    // Reset the connection (TCP RST) without answering.
    bool resetConnection = false;
    // Send the answer a byte at a time with this pause after each (a server that trickles, never
    // stalling long enough for a read timeout); zero = all at once. Stops when the server stops.
    std::chrono::milliseconds trickle{0};
    // Send the status line, the headers and only this many bytes of the body, then nothing more
    // while the connection stays open (a server that stalls mid-answer), until the server stops.
    std::optional<std::size_t> stallAfter;

    static StubResponse json(int status, std::string body, StubHeaders headers = {});
    static StubResponse text(int status, std::string body);
};

class StubHttpServer {
public:
    using Handler = std::function<StubResponse(const StubRequest&)>;
    enum class Connections { closeAfterAnswer, keepAlive };

    // Binds 127.0.0.1 on a free port and starts serving. Throws std::runtime_error when it cannot.
    explicit StubHttpServer(Handler handler, Connections connections = Connections::closeAfterAnswer);
    ~StubHttpServer();
    StubHttpServer(const StubHttpServer&) = delete;
    StubHttpServer& operator=(const StubHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;

    // Every request received so far, in arrival order.
    std::vector<StubRequest> requests() const;
    std::size_t requestCount() const;
    void clearRequests();
    // Connections taken so far, whether or not a whole request came on them.
    std::size_t acceptedConnections() const;

    // Stops accepting, ends open connections and joins every thread. Idempotent.
    void stop();

private:
    void acceptLoop();
    void serveConnection(int fd, std::size_t connection);
    // One request of the connection: false when the connection is to end.
    bool serveRequest(int fd, std::size_t connection, std::size_t onConnection, std::string& buffer);

    Handler handler_;
    Connections connections_ = Connections::closeAfterAnswer;
    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;

    mutable std::mutex mutex_;
    std::list<std::thread> connectionThreads_;
    std::vector<StubRequest> requests_;
};

}  // namespace pelko::test
