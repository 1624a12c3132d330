/*
 * Serves plain HTTP over POSIX sockets, with one accept thread and one thread per connection. A
 * connection thread collects bytes up to the blank line, parses the head, reads the body, logs the
 * request, calls the handler and writes the answer in the way the response asks for. The log and
 * the thread list share one mutex, which is not held while the handler runs. Shutdown rests on an
 * atomic flag plus a pipe that the polls watch, and the threads are joined before the descriptors
 * they poll are closed.
 */
#include "support/StubHttpServer.h"

#include <algorithm>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace pelko::test {

namespace {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return std::string(s);
}

// Gives -1 for a character that is not a hex digit, which percentDecode relies on to leave
// malformed escapes alone.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// With plusIsSpace, "a%2Fb+c" becomes "a/b c" (2 * 16 + 15 = 47, the slash); without it the plus
// stays. A cut or malformed escape such as "%4" or "%zz" is copied through unchanged.
std::string percentDecode(std::string_view s, bool plusIsSpace) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else if (plusIsSpace && s[i] == '+') {
            out += ' ';
        } else {
            out += s[i];
        }
    }
    return out;
}

const char* reasonPhrase(int status) {
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Reads from the socket into `buffer` until `ready` holds, the peer closes, or the server stops.
class Connection {
public:
    Connection(int fd, int wakeFd, const std::atomic<bool>& stopping) : fd_(fd), wakeFd_(wakeFd), stopping_(stopping) {}

    // Appends more bytes; false when the connection ended or the server is stopping.
    bool readMore() {
        for (;;) {
            if (stopping_) return false;
            pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
            int r = ::poll(fds, 2, 200);
            if (r < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            if (r == 0) continue;
            // The pipe is checked before the socket, so stopping wins even when request bytes are
            // waiting. Its byte is not read here, so the pipe stays readable and wakes the other
            // waiting threads too.
            if (fds[1].revents) return false;
            char chunk[16384];
            ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<std::size_t>(n));
            return true;
        }
    }

    bool sendAll(std::string_view data) {
        while (!data.empty()) {
            // send may take only part of the data, so the loop drops what went out and goes on.
            // MSG_NOSIGNAL turns a write to a closed peer into an error return; SIGPIPE would by
            // default end the test process.
            ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            data.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    std::string buffer;

private:
    int fd_;
    int wakeFd_;
    const std::atomic<bool>& stopping_;
};

}  // namespace

// The first match wins when a header is repeated. A header sent with an empty value looks like an
// absent one here; hasHeader tells them apart.
std::string StubRequest::header(std::string_view name) const {
    for (const auto& [k, v] : headers)
        if (equalsIgnoreCase(k, name)) return v;
    return {};
}

bool StubRequest::hasHeader(std::string_view name) const {
    for (const auto& [k, v] : headers)
        if (equalsIgnoreCase(k, name)) return true;
    return false;
}

// Names must match exactly, case included. A parameter without a value gives an empty string, not
// nullopt.
std::optional<std::string> StubRequest::queryParam(std::string_view name) const {
    for (const auto& [k, v] : query)
        if (k == name) return v;
    return std::nullopt;
}

StubResponse StubResponse::json(int status, std::string body, StubHeaders headers) {
    StubResponse r;
    r.status = status;
    r.headers = std::move(headers);
    r.headers.emplace_back("Content-Type", "application/json");
    r.body = std::move(body);
    return r;
}

StubResponse StubResponse::text(int status, std::string body) {
    StubResponse r;
    r.status = status;
    r.headers.emplace_back("Content-Type", "text/plain");
    r.body = std::move(body);
    return r;
}

StubHttpServer::StubHttpServer(Handler handler, Connections connections)
    : handler_(std::move(handler)), connections_(connections) {
    if (::pipe2(wakePipe_, O_CLOEXEC) != 0) throw std::runtime_error("StubHttpServer: pipe failed");
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("StubHttpServer: socket failed");
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname reads back which one it was.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 64) != 0) {
        // close may overwrite errno, so the cause is saved first.
        int err = errno;
        ::close(listenFd_);
        throw std::runtime_error(std::string("StubHttpServer: cannot listen: ") + std::strerror(err));
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because the loop uses the pipe and the listening socket at once. The kernel
    // already queues clients that connect before the first accept.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

StubHttpServer::~StubHttpServer() { stop(); }

std::string StubHttpServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<StubRequest> StubHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t StubHttpServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

std::size_t StubHttpServer::acceptedConnections() const {
    std::lock_guard lock(mutex_);
    return connectionThreads_.size();
}

void StubHttpServer::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

void StubHttpServer::stop() {
    if (stopping_.exchange(true)) return;
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(wakePipe_[1], &byte, 1);
    // The accept thread goes first: once it has ended, nothing adds to connectionThreads_, so the
    // swap below takes them all.
    if (acceptThread_.joinable()) acceptThread_.join();
    std::list<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        // The joins happen outside the lock, since a connection thread may still need mutex_ to
        // log its request and would otherwise deadlock with this one.
        threads.swap(connectionThreads_);
    }
    for (auto& t : threads)
        if (t.joinable()) t.join();
    ::close(listenFd_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

void StubHttpServer::acceptLoop() {
    while (!stopping_) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        // The wait has no timeout; the byte that stop() writes to the pipe ends it.
        int r = ::poll(fds, 2, -1);
        if (r < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents || stopping_) return;
        if (!(fds[0].revents & POLLIN)) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        // Finished threads stay in the list until stop(), so its size is the number of connections
        // taken and the next one is size + 1.
        const std::size_t connection = connectionThreads_.size() + 1;
        connectionThreads_.emplace_back([this, fd, connection] {
            serveConnection(fd, connection);
            ::close(fd);
        });
    }
}

void StubHttpServer::serveConnection(int fd, std::size_t connection) {
    // Bytes read past the end of one request wait here for the next request on the same
    // connection.
    std::string buffer;
    for (std::size_t onConnection = 1; serveRequest(fd, connection, onConnection, buffer); ++onConnection) {
        if (connections_ != Connections::keepAlive) break;
    }
}

bool StubHttpServer::serveRequest(int fd, std::size_t connection, std::size_t onConnection, std::string& buffer) {
    Connection conn(fd, wakePipe_[0], stopping_);
    conn.buffer = std::move(buffer);
    // Hands unread bytes back to the caller on every return path. Being declared after conn, it is
    // destroyed first, while conn.buffer still exists.
    struct KeepRest {
        std::string& into;
        Connection& conn;
        ~KeepRest() { into = std::move(conn.buffer); }
    } keepRest{buffer, conn};
    const bool keepAlive = connections_ == Connections::keepAlive;

    std::size_t headerEnd;
    while ((headerEnd = conn.buffer.find("\r\n\r\n")) == std::string::npos)
        if (!conn.readMore()) return false;

    StubRequest request;
    request.connection = connection;
    request.onConnection = onConnection;
    std::string_view head(conn.buffer.data(), headerEnd);
    std::size_t lineEnd = head.find("\r\n");
    std::string_view requestLine = head.substr(0, lineEnd);
    {
        // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
        // from 4. A line with fewer than two spaces ends the connection unanswered.
        std::size_t sp1 = requestLine.find(' ');
        std::size_t sp2 = requestLine.rfind(' ');
        if (sp1 == std::string_view::npos || sp2 == sp1) return false;
        request.method = std::string(requestLine.substr(0, sp1));
        request.target = std::string(requestLine.substr(sp1 + 1, sp2 - sp1 - 1));
    }
    std::size_t pos = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
        std::size_t end = head.find("\r\n", pos);
        if (end == std::string_view::npos) end = head.size();
        std::string_view line = head.substr(pos, end - pos);
        if (auto colon = line.find(':'); colon != std::string_view::npos)
            request.headers.emplace_back(std::string(line.substr(0, colon)), trim(line.substr(colon + 1)));
        pos = end + 2;
    }

    std::string_view target = request.target;
    std::size_t q = target.find('?');
    request.path = percentDecode(target.substr(0, q), false);
    if (q != std::string_view::npos) {
        std::string_view query = target.substr(q + 1);
        // "a=1&b" gives ("a", "1") and ("b", ""). Splitting comes before decoding, so an encoded
        // "%26" or "%3D" stays part of its name or value.
        while (!query.empty()) {
            std::size_t amp = query.find('&');
            std::string_view pair = query.substr(0, amp);
            std::size_t eq = pair.find('=');
            request.query.emplace_back(percentDecode(pair.substr(0, eq), true),
                                       eq == std::string_view::npos ? std::string() : percentDecode(pair.substr(eq + 1), true));
            if (amp == std::string_view::npos) break;
            query.remove_prefix(amp + 1);
        }
    }

    // A client that sent Expect may hold its body back until it sees this interim answer, so it
    // goes out before the body is read.
    if (equalsIgnoreCase(request.header("Expect"), "100-continue") && !conn.sendAll("HTTP/1.1 100 Continue\r\n\r\n")) return false;

    // head points into this buffer, so the erase has to wait until the method, target and headers
    // are copied into request.
    conn.buffer.erase(0, headerEnd + 4);
    // Chunked wins over Content-Length; with neither header the body stays empty.
    if (equalsIgnoreCase(request.header("Transfer-Encoding"), "chunked")) {
        for (;;) {
            std::size_t crlf;
            while ((crlf = conn.buffer.find("\r\n")) == std::string::npos)
                if (!conn.readMore()) return false;
            std::size_t size = std::stoul(conn.buffer.substr(0, crlf), nullptr, 16);
            // For "5\r\nhello\r\n" crlf is 1 and 1 + 2 + 5 + 2 = 10 bytes are needed: size line,
            // data and closing line break. The zero chunk takes the same path, which also consumes
            // the blank line after it.
            while (conn.buffer.size() < crlf + 2 + size + 2)
                if (!conn.readMore()) return false;
            request.body.append(conn.buffer, crlf + 2, size);
            conn.buffer.erase(0, crlf + 2 + size + 2);
            if (size == 0) break;
        }
    } else if (std::string length = request.header("Content-Length"); !length.empty()) {
        std::size_t n = std::stoul(length);
        while (conn.buffer.size() < n)
            if (!conn.readMore()) return false;
        request.body = conn.buffer.substr(0, n);
        conn.buffer.erase(0, n);
    }

    {
        // Logged before the handler runs, so the request counts even when the handler throws or
        // the connection is dropped.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }

    StubResponse response;
    try {
        // Handlers of different connections can run at the same time, so state they share needs
        // its own guard.
        response = handler_(request);
    } catch (const std::exception& e) {
        response = StubResponse::text(500, std::string("stub handler failed: ") + e.what());
    }
    if (response.dropConnection) return false;
    if (response.resetConnection) {
        // A zero linger time turns the close into a reset.
        const linger abort{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        return false;
    }

    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + reasonPhrase(response.status) + "\r\n";
    for (const auto& [k, v] : response.headers) out += k + ": " + v + "\r\n";
    out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    out += keepAlive ? "\r\n" : "Connection: close\r\n\r\n";
    if (request.method != "HEAD") out += response.body;
    if (response.stallAfter) {
        if (request.method != "HEAD") {
            // With 120 bytes of head, a 10-byte body and stallAfter 4, out is cut to 130 - 10 + 4
            // = 124 bytes. Content-Length still says 10, so the client waits for the rest.
            out.resize(out.size() - response.body.size() + std::min(*response.stallAfter, response.body.size()));
        }
        if (!conn.sendAll(out)) return false;
        while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return false;
    }
    if (response.trickle.count() > 0) {
        for (std::size_t i = 0; i < out.size() && !stopping_; ++i) {
            if (!conn.sendAll(std::string_view(out).substr(i, 1))) return false;
            std::this_thread::sleep_for(response.trickle);
        }
    } else if (!conn.sendAll(out)) {
        return false;
    }
    // A trickled answer ends the connection even in keep-alive mode.
    if (keepAlive && response.trickle.count() == 0) return true;
    ::shutdown(fd, SHUT_WR);
    return false;
}

}  // namespace pelko::test
