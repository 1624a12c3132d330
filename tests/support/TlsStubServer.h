#pragma once
// An HTTPS stand-in on 127.0.0.1 whose certificate a private certificate authority signed, both
// made when the server starts: a TLS endpoint that only a client trusting that CA's bundle reaches.
// Each connection carries one request (Content-Length bodies) and is closed after the answer.

#include "support/StubHttpServer.h"

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pelko::test {

class TlsStubServer {
public:
    using Handler = std::function<StubResponse(const StubRequest&)>;

    // Makes the CA and the server's certificate (for 127.0.0.1 and localhost), writes the CA's
    // certificate as PEM to `caBundlePath` and starts serving. Throws std::runtime_error on failure.
    TlsStubServer(Handler handler, std::string caBundlePath);
    ~TlsStubServer();
    TlsStubServer(const TlsStubServer&) = delete;
    TlsStubServer& operator=(const TlsStubServer&) = delete;

    int port() const { return port_; }
    // "https://127.0.0.1:<port>"
    std::string baseUrl() const;
    const std::string& caBundlePath() const { return caBundlePath_; }

    // Requests read whole (after a completed handshake), in arrival order.
    std::vector<StubRequest> requests() const;
    std::size_t requestCount() const;
    // Connections whose TLS handshake failed (a client that did not trust the certificate).
    std::size_t failedHandshakes() const { return failedHandshakes_; }

private:
    struct Tls;
    void acceptLoop();
    void serveConnection(int fd);

    Handler handler_;
    std::string caBundlePath_;
    std::unique_ptr<Tls> tls_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> failedHandshakes_{0};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::list<std::thread> connectionThreads_;
    std::vector<StubRequest> requests_;
};

}  // namespace pelko::test
