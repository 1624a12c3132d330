#include "Pelko/aws/CurlTransport.h"

#include "Pelko/aws/CurlLibrary.h"
#include "Pelko/aws/OnDemandLibrary.h"
#include "Pelko/aws/FileSystem.h"

#include <array>
#include <chrono>
#include <deque>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace pelko::aws {

namespace {

constexpr size_t kMaxIdleHandles = 16;

// Only the host goes into error texts: paths and queries may hold presigned credentials.
std::string hostOf(const std::string& url) {
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    return authority;
}

std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return std::string(s.substr(b, e - b));
}

// The request body: from memory or from a file.
struct BodySource {
    std::string_view memory;
    size_t offset = 0;
    int fd = -1;
    int readErrno = 0;
};

size_t readBody(char* buffer, size_t size, size_t count, void* userdata) {
    auto* src = static_cast<BodySource*>(userdata);
    const size_t want = size * count;
    if (src->fd >= 0) {
        for (;;) {
            ssize_t n = ::read(src->fd, buffer, want);
            if (n >= 0) return static_cast<size_t>(n);
            if (errno == EINTR) continue;
            src->readErrno = errno;
            return CURL_READFUNC_ABORT;
        }
    }
    const size_t n = std::min(want, src->memory.size() - src->offset);
    std::memcpy(buffer, src->memory.data() + src->offset, n);
    src->offset += n;
    return n;
}

int seekBody(void* userdata, curl_off_t offset, int origin) {
    auto* src = static_cast<BodySource*>(userdata);
    if (origin != SEEK_SET) return CURL_SEEKFUNC_CANTSEEK;
    if (src->fd >= 0) {
        return ::lseek(src->fd, static_cast<off_t>(offset), SEEK_SET) < 0 ? CURL_SEEKFUNC_FAIL : CURL_SEEKFUNC_OK;
    }
    if (offset < 0 || static_cast<size_t>(offset) > src->memory.size()) return CURL_SEEKFUNC_FAIL;
    src->offset = static_cast<size_t>(offset);
    return CURL_SEEKFUNC_OK;
}

// The response: headers of the final response, the body in memory or in a temporary file.
struct ResponseSink {
    CURL* handle = nullptr;
    HttpResponse* response = nullptr;
    std::string targetFile;  // responseFile of the request
    std::string tempFile;
    int fd = -1;
    int writeErrno = 0;
    size_t maxInMemory = 0;
    bool tooLarge = false;
    bool decided = false;
    bool toFile = false;

    ~ResponseSink() { discard(); }

    void discard() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        if (!tempFile.empty()) ::unlink(tempFile.c_str());
        tempFile.clear();
    }

    bool openTemp() {
        try {
            TemporaryFile temporary = createTemporaryFileBeside(targetFile, 0666);
            fd = temporary.fd;
            tempFile = std::move(temporary.path);
            return true;
        } catch (const std::system_error& e) {
            writeErrno = e.code().value();
            return false;
        }
    }

    // Moves the completed download into place. A file it replaces keeps its permissions (a secret
    // saved owner-only stays so); a new one gets the umask's.
    void commit() {
        if (fd < 0 && !openTemp()) {
            throw std::system_error(writeErrno, std::generic_category(), "Cannot write " + targetFile);
        }
        auto fail = [&](int e) {
            if (fd >= 0) ::close(fd);
            fd = -1;
            discard();
            throw std::system_error(e, std::generic_category(), "Cannot write " + targetFile);
        };
        struct stat existing {};
        if (::stat(targetFile.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
            ::fchmod(fd, existing.st_mode & 07777) != 0) {
            fail(errno);
        }
        if (::fsync(fd) != 0) fail(errno);
        const int closed = ::close(fd);
        fd = -1;
        if (closed != 0) fail(errno);
        if (::rename(tempFile.c_str(), targetFile.c_str()) != 0) fail(errno);
        tempFile.clear();
    }

    // The stall rule's bookkeeping: bytes moved (sent, headers and body received) over time.
    using Clock = std::chrono::steady_clock;
    Clock::duration stallWindow{};
    curl_off_t stallMinimum = 1;
    curl_off_t headerBytes = 0;
    std::deque<std::pair<Clock::time_point, curl_off_t>> progress;
    bool stalled = false;
};

// Fails the transfer (with the stall flag) when fewer than stallMinimum bytes moved over the last
// stall window; libcurl calls this at least once a second, moving or not.
int onProgress(void* userdata, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
    auto* sink = static_cast<ResponseSink*>(userdata);
    const auto now = ResponseSink::Clock::now();
    const curl_off_t moved = downloaded + uploaded + sink->headerBytes;
    auto& samples = sink->progress;
    if (samples.empty() || now - samples.back().first >= std::chrono::milliseconds(100)) samples.emplace_back(now, moved);
    const auto windowStart = now - sink->stallWindow;
    if (samples.front().first > windowStart) return 0;  // not one whole window yet
    while (samples.size() > 1 && samples[1].first <= windowStart) samples.pop_front();
    if (moved - samples.front().second >= sink->stallMinimum) return 0;
    sink->stalled = true;
    return 1;
}

size_t onHeader(char* buffer, size_t size, size_t count, void* userdata) {
    auto* sink = static_cast<ResponseSink*>(userdata);
    const size_t n = size * count;
    sink->headerBytes += static_cast<curl_off_t>(n);
    std::string_view line(buffer, n);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line: an interim 100 Continue or a proxy's CONNECT answer came before.
        sink->response->headers.clear();
        return n;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return n;
    sink->response->headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    return n;
}

size_t onBody(char* buffer, size_t size, size_t count, void* userdata) {
    auto* sink = static_cast<ResponseSink*>(userdata);
    const size_t n = size * count;
    if (!sink->decided) {
        long status = 0;
        curlLibrary().easy_getinfo(sink->handle, CURLINFO_RESPONSE_CODE, &status);
        sink->toFile = !sink->targetFile.empty() && status >= 200 && status < 300;
        sink->decided = true;
        if (sink->toFile && !sink->openTemp()) return 0;  // CURLE_WRITE_ERROR
    }
    if (!sink->toFile) {
        if (sink->response->body.size() + n > sink->maxInMemory) {
            sink->tooLarge = true;
            return 0;  // CURLE_WRITE_ERROR
        }
        sink->response->body.append(buffer, n);
        return n;
    }
    size_t written = 0;
    while (written < n) {
        ssize_t w = ::write(sink->fd, buffer + written, n - written);
        if (w < 0) {
            if (errno == EINTR) continue;
            sink->writeErrno = errno;
            return 0;
        }
        written += static_cast<size_t>(w);
    }
    return n;
}

// A gateway failure that a proxy forwarding a plain-HTTP request answers itself: every answer of an
// AWS endpoint carries its request id, which the proxy passes on with the rest of it.
bool isProxysOwnFailure(const HttpResponse& response) {
    if (response.status != 502 && response.status != 503 && response.status != 504) return false;
    for (const char* requestId : {"x-amzn-RequestId", "x-amz-request-id", "x-amz-id-2", "x-amzn-Remapped-x-amzn-RequestId"}) {
        if (hasHeader(response.headers, requestId)) return false;
    }
    return true;
}

bool hasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// The sends of one request. libcurl sends a request again by itself, on a fresh connection, when a
// kept-alive connection dies before any byte of the answer came ("Connection died, retrying a fresh
// connect"); the server may have carried out the first send.
struct RequestSends {
    int count = 0;
    bool sendOnce = false;     // HttpRequest::sendOnce
    bool refusedAgain = false;  // a second send of a sendOnce request was stopped
};

// libcurl calls this once a connection is made (or reused) and before the first byte of the request
// goes out on it, for every send of it: a failure before the first call never reached the server.
int onRequestStart(void* userdata, char*, char*, int, int) {
    auto* sends = static_cast<RequestSends*>(userdata);
    if (++sends->count > 1 && sends->sendOnce) {
        sends->refusedAgain = true;
        return CURL_PREREQFUNC_ABORT;
    }
    return CURL_PREREQFUNC_OK;
}

}  // namespace

struct CurlTransport::Impl {
    // Set by the first request: making a transport loads nothing, so the application can hold one
    // from the start without opening libcurl before a request needs it.
    MadeOnFirstUse<CurlLibrary> library;
    CURLSH* share = nullptr;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> shareLocks;
    std::mutex poolMutex;
    std::vector<CURL*> idle;

    static void lock(CURL*, curl_lock_data data, curl_lock_access, void* userptr) {
        static_cast<Impl*>(userptr)->shareLocks[static_cast<size_t>(data)].lock();
    }
    static void unlock(CURL*, curl_lock_data data, void* userptr) {
        static_cast<Impl*>(userptr)->shareLocks[static_cast<size_t>(data)].unlock();
    }

    // libcurl, and the share handle of this transport, made by the first caller; a failure throws
    // and the next request tries again.
    const CurlLibrary& ready() {
        return library.get([this] {
            const CurlLibrary& lib = curlLibrary();
            share = lib.share_init();
            if (!share) throw TransportError(TransportError::Kind::other, "Cannot create the HTTP share handle", false);
            // Connections are deliberately not shared: libcurl does not support a shared connection
            // cache across concurrent threads. Each pooled handle keeps its own.
            lib.share_setopt(share, CURLSHOPT_LOCKFUNC, &Impl::lock);
            lib.share_setopt(share, CURLSHOPT_UNLOCKFUNC, &Impl::unlock);
            lib.share_setopt(share, CURLSHOPT_USERDATA, this);
            lib.share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
            lib.share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
            return &lib;
        });
    }

    CURL* acquire(const CurlLibrary& lib) {
        {
            std::lock_guard lock(poolMutex);
            if (!idle.empty()) {
                CURL* h = idle.back();
                idle.pop_back();
                return h;
            }
        }
        CURL* h = lib.easy_init();
        if (!h) throw TransportError(TransportError::Kind::other, "Cannot create an HTTP handle", false);
        return h;
    }

    // curl_easy_reset keeps the handle's live connections, so the next request to the same host
    // skips the TCP and TLS handshakes.
    void release(const CurlLibrary& lib, CURL* h) {
        lib.easy_reset(h);
        std::lock_guard lock(poolMutex);
        if (idle.size() < kMaxIdleHandles) {
            idle.push_back(h);
            return;
        }
        lib.easy_cleanup(h);
    }
};

CurlTransport::CurlTransport() : impl_(std::make_unique<Impl>()) {}

CurlTransport::~CurlTransport() {
    const CurlLibrary* lib = impl_->library.made();
    if (!lib) return;  // never sent anything: nothing of libcurl's to free
    for (CURL* h : impl_->idle) lib->easy_cleanup(h);
    impl_->idle.clear();
    if (impl_->share) lib->share_cleanup(impl_->share);
}

HttpResponse CurlTransport::send(const HttpRequest& request, const HttpOptions& options) {
    // Refuse header injection before anything goes on the wire.
    for (const auto& [name, value] : request.headers) {
        if (hasLineBreak(name) || hasLineBreak(value) || name.empty() || name.find(':') != std::string::npos) {
            throw std::invalid_argument("A request header has an invalid name or holds a line break");
        }
    }

    const CurlLibrary& lib = impl_->ready();

    BodySource body;
    struct FdCloser {
        int& fd;
        ~FdCloser() { if (fd >= 0) ::close(fd); }
    } closeBody{body.fd};
    curl_off_t bodySize = 0;
    const bool hasBody = !request.bodyFile.empty() || !request.body.empty() || request.method == "POST" ||
                         request.method == "PUT" || request.method == "PATCH";
    if (!request.bodyFile.empty()) {
        body.fd = ::open(request.bodyFile.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (body.fd < 0 || ::fstat(body.fd, &st) != 0) {
            throw std::system_error(errno, std::generic_category(), "Cannot read " + request.bodyFile);
        }
        bodySize = static_cast<curl_off_t>(st.st_size);
    } else {
        body.memory = request.body;
        bodySize = static_cast<curl_off_t>(request.body.size());
    }

    CURL* h = impl_->acquire(lib);
    struct HandleReturn {
        Impl& impl;
        const CurlLibrary& lib;
        CURL* h;
        ~HandleReturn() { impl.release(lib, h); }
    } giveBack{*impl_, lib, h};

    HttpResponse response;
    ResponseSink sink;
    sink.handle = h;
    sink.response = &response;
    sink.targetFile = request.responseFile;
    sink.maxInMemory = options.maxResponseBytes;

    char errorBuffer[CURL_ERROR_SIZE] = {0};
    lib.easy_setopt(h, CURLOPT_URL, request.url.c_str());
    lib.easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    lib.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    lib.easy_setopt(h, CURLOPT_SHARE, impl_->share);
    lib.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    lib.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    lib.easy_setopt(h, CURLOPT_TCP_KEEPALIVE, 1L);
    // A request sent once at most goes on a new connection: only a kept-alive one can die under a
    // request without the server having refused it, and libcurl sends again only on such a one.
    if (request.sendOnce) lib.easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
    lib.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    // The proxy is chosen here from the environment, as libcurl would choose it, so a failure can
    // name the proxy it went through: an empty proxy turns libcurl's own choice off. Its credentials
    // go apart from its address, which is all libcurl has to read (and to quote in its errors).
    const std::optional<ProxyChoice> proxy = proxyForUrl(request.url, [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
    lib.easy_setopt(h, CURLOPT_PROXY, proxy ? proxy->address.c_str() : "");
    lib.easy_setopt(h, CURLOPT_NOPROXY, "");
    if (proxy && proxy->user) {
        lib.easy_setopt(h, CURLOPT_PROXYUSERNAME, proxy->user->c_str());
        lib.easy_setopt(h, CURLOPT_PROXYPASSWORD, proxy->password.c_str());
    }
    // A bundle of the user's replaces the system's store, as it does for the AWS CLI.
    if (!options.caBundle.empty()) {
        lib.easy_setopt(h, CURLOPT_CAINFO, options.caBundle.c_str());
        lib.easy_setopt(h, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    // Dot segments of the path are part of what was signed (and of an S3 key): sent as they are.
    lib.easy_setopt(h, CURLOPT_PATH_AS_IS, 1L);
    // The stall rule, checked from the progress callback.
    sink.stallWindow = std::max<std::chrono::milliseconds>(options.readTimeout, std::chrono::milliseconds(1));
    sink.stallMinimum = std::max<curl_off_t>(
        1, static_cast<curl_off_t>(options.lowSpeedLimit * static_cast<std::size_t>(options.readTimeout.count()) / 1000));
    sink.progress.emplace_back(ResponseSink::Clock::now(), 0);
    lib.easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    lib.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &onProgress);
    lib.easy_setopt(h, CURLOPT_XFERINFODATA, &sink);
    if (options.totalTimeout.count() > 0) {
        lib.easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    }

    if (request.method == "HEAD") {
        lib.easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else if (request.method == "GET" && !hasBody) {
        lib.easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else {
        lib.easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    if (hasBody && request.method != "HEAD") {
        // Upload mode sends the body with an exact Content-Length and adds no Content-Type of its own.
        lib.easy_setopt(h, CURLOPT_UPLOAD, 1L);
        lib.easy_setopt(h, CURLOPT_READFUNCTION, &readBody);
        lib.easy_setopt(h, CURLOPT_READDATA, &body);
        lib.easy_setopt(h, CURLOPT_SEEKFUNCTION, &seekBody);
        lib.easy_setopt(h, CURLOPT_SEEKDATA, &body);
        lib.easy_setopt(h, CURLOPT_INFILESIZE_LARGE, bodySize);
    }

    struct curl_slist* headerList = nullptr;
    struct SlistFree {
        const CurlLibrary& lib;
        curl_slist*& list;
        ~SlistFree() { lib.slist_free_all(list); }
    } freeHeaders{lib, headerList};
    auto appendHeader = [&](const std::string& line) {
        curl_slist* next = lib.slist_append(headerList, line.c_str());
        if (!next) throw std::bad_alloc();
        headerList = next;
    };
    for (const auto& [name, value] : request.headers) {
        // "Name;" is libcurl's way to send a header with an empty value.
        appendHeader(value.empty() ? name + ";" : name + ": " + value);
    }
    // No 100-continue round trip; AWS answers the whole request either way.
    if (!hasHeader(request.headers, "Expect")) appendHeader("Expect:");
    lib.easy_setopt(h, CURLOPT_HTTPHEADER, headerList);

    lib.easy_setopt(h, CURLOPT_HEADERFUNCTION, &onHeader);
    lib.easy_setopt(h, CURLOPT_HEADERDATA, &sink);
    lib.easy_setopt(h, CURLOPT_WRITEFUNCTION, &onBody);
    lib.easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    // Whether the request may have gone out, which decides whether a failed write may be sent again.
    // Without the callback (a libcurl older than 7.80) only a failure to resolve or connect counts
    // as one before sending.
    RequestSends sends;
    sends.sendOnce = request.sendOnce;
    const bool seesRequestStart = lib.easy_setopt(h, CURLOPT_PREREQFUNCTION, &onRequestStart) == CURLE_OK &&
                                  lib.easy_setopt(h, CURLOPT_PREREQDATA, &sends) == CURLE_OK;
    const auto requestStarted = [&] { return sends.count > 0; };

    const CURLcode code = lib.easy_perform(h);
    // Every failure of a request that went through a proxy names it.
    auto failure = [&](TransportError error) {
        if (proxy) error.throughProxy(proxy->address);
        return error;
    };
    if (code != CURLE_OK) {
        sink.discard();
        if (code == CURLE_WRITE_ERROR && sink.tooLarge) {
            throw failure(TransportError(TransportError::Kind::tooLarge,
                                         "The answer of " + hostOf(request.url) + " is larger than " +
                                             std::to_string(options.maxResponseBytes) + " bytes"));
        }
        if (code == CURLE_WRITE_ERROR && sink.writeErrno != 0) {
            throw std::system_error(sink.writeErrno, std::generic_category(), "Cannot write " + request.responseFile);
        }
        if (code == CURLE_ABORTED_BY_CALLBACK && sink.stalled) {
            throw failure(TransportError(TransportError::Kind::timeout,
                                         "Request to " + hostOf(request.url) + " failed: too few bytes moved within " +
                                             std::to_string(options.readTimeout.count()) + " ms",
                                         !seesRequestStart || requestStarted()));
        }
        if (code == CURLE_ABORTED_BY_CALLBACK && body.readErrno != 0) {
            throw std::system_error(body.readErrno, std::generic_category(), "Cannot read " + request.bodyFile);
        }
        if (code == CURLE_ABORTED_BY_CALLBACK && sends.refusedAgain) {
            throw failure(TransportError(TransportError::Kind::other,
                                         "Request to " + hostOf(request.url) +
                                             " failed: the connection broke off after the request was sent",
                                         true));
        }
        std::string detail = errorBuffer[0] ? std::string(errorBuffer) : std::string(lib.easy_strerror(code));
        // libcurl's own text names hosts and ports; keep it only when it cannot hold the URL's query.
        if (size_t q = request.url.find('?'); q != std::string::npos && detail.find(request.url.substr(q + 1)) != std::string::npos) {
            detail = lib.easy_strerror(code);
        }
        // Nor the proxy's credentials, should libcurl ever quote them.
        if (proxy && proxy->user) {
            for (const std::string* secret : {&*proxy->user, &proxy->password}) {
                if (!secret->empty() && detail.find(*secret) != std::string::npos) detail = lib.easy_strerror(code);
            }
        }
        if (proxy) {
            // The proxy answered the tunnel's CONNECT with a status of its own: nothing reached the server.
            long connectCode = 0;
            lib.easy_getinfo(h, CURLINFO_HTTP_CONNECTCODE, &connectCode);
            if (connectCode != 0 && (connectCode < 200 || connectCode >= 300)) {
                throw TransportError(TransportError::Kind::connect,
                                     "Request to " + hostOf(request.url) + " failed: the proxy answered " +
                                         std::to_string(connectCode),
                                     false)
                    .throughProxy(proxy->address, static_cast<int>(connectCode));
            }
        }
        throw failure(curlTransportError(code, "Request to " + hostOf(request.url) + " failed: " + detail,
                                         seesRequestStart ? std::optional(requestStarted()) : std::nullopt));
    }

    long status = 0;
    lib.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    response.resent = sends.count > 1;
    if (proxy && status == 407) {
        // Only a proxy asks for proxy credentials: the request was not carried to the server.
        throw TransportError(TransportError::Kind::connect,
                             "Request to " + hostOf(request.url) + " failed: the proxy answered 407", false)
            .throughProxy(proxy->address, 407);
    }
    // A plain-HTTP request goes to an HTTP proxy as it is (no tunnel), and the proxy's own answers
    // come back in the server's place.
    const bool forwardedByProxy = proxy && (proxy->address.rfind("http://", 0) == 0 || proxy->address.rfind("https://", 0) == 0) &&
                                  (request.url.rfind("http://", 0) == 0 || request.url.rfind("HTTP://", 0) == 0);
    if (forwardedByProxy && isProxysOwnFailure(response)) {
        // A plain-HTTP proxy that could not carry the request to the server, or lost its answer,
        // answered in its place; the server may have had the request all the same.
        throw TransportError(TransportError::Kind::other,
                             "Request to " + hostOf(request.url) + " failed: the proxy answered " + std::to_string(status),
                             true)
            .throughProxy(proxy->address, static_cast<int>(status));
    }
    if (!request.responseFile.empty() && status >= 200 && status < 300 && request.method != "HEAD") {
        sink.commit();
    }
    return response;
}

TransportError curlTransportError(int code, const std::string& message, std::optional<bool> requestMayHaveBeenSent) {
    using Kind = TransportError::Kind;
    using Part = TransportError::TlsPart;
    // The same certificates, trust store and TLS settings give the same outcome the next time: each
    // is a Kind::certificate, told by the part that failed.
    std::optional<Part> lasting;
    Kind kind = Kind::other;
    switch (static_cast<CURLcode>(code)) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT: kind = Kind::connect; break;
    case CURLE_OPERATION_TIMEDOUT: kind = Kind::timeout; break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_SHUTDOWN_FAILED: kind = Kind::tls; break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: lasting = Part::serverCertificate; break;
    case CURLE_SSL_CACERT_BADFILE: lasting = Part::trustedCertificates; break;
    case CURLE_SSL_CRL_BADFILE: lasting = Part::revocationList; break;
    case CURLE_SSL_CIPHER: lasting = Part::cipher; break;
    case CURLE_SSL_ENGINE_NOTFOUND: lasting = Part::engineNotFound; break;
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED: lasting = Part::engine; break;
    case CURLE_SSL_CERTPROBLEM: lasting = Part::clientCertificate; break;
    case CURLE_SSL_CLIENTCERT: lasting = Part::clientCertificateRequired; break;
    default: break;
    }
    if (lasting) kind = Kind::certificate;
    TransportError error = requestMayHaveBeenSent ? TransportError(kind, message, *requestMayHaveBeenSent)
                                                  : TransportError(kind, message);
    if (lasting) error.failingAt(*lasting);
    return error;
}

std::shared_ptr<HttpTransport> defaultHttpTransport() {
    static const std::shared_ptr<HttpTransport> transport = std::make_shared<CurlTransport>();
    return transport;
}

}  // namespace pelko::aws
