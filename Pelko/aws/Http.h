#pragma once
// The HTTP seam of the client layer: one request in, one response out. The libcurl transport
// carries real traffic; tests script a fake one.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelko::aws {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// Case-insensitive header lookup; empty when absent.
std::string findHeader(const HttpHeaders& headers, std::string_view name);
bool hasHeader(const HttpHeaders& headers, std::string_view name);
// Removes every header of that name (case-insensitive).
void removeHeader(HttpHeaders& headers, std::string_view name);
// Replaces every header of that name (case-insensitive) with one header.
void setHeader(HttpHeaders& headers, std::string name, std::string value);

struct HttpRequest {
    std::string method = "GET";
    // Absolute URL, path and query already percent-encoded: scheme://host[:port]/path[?query]
    std::string url;
    HttpHeaders headers;
    std::string body;
    // When set, the body is streamed from this file instead of `body` (large uploads).
    std::string bodyFile;
    // When set, a 2xx response body is streamed into this file instead of `HttpResponse::body`.
    std::string responseFile;
    // A write whose second arrival would do the work twice (a message, an invocation, a new access
    // key): the transport sends it at most once. It goes out on a connection of its own, never on a
    // kept-alive one whose death could leave it unknown whether the server had it, and it is not
    // sent again when that connection dies (the failure says it may have been carried out).
    bool sendOnce = false;
};

struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    std::string body;
    // The transport sent the request more than once before this answer came: a kept-alive
    // connection died under an earlier send, which may have reached the server and been carried out.
    bool resent = false;
    std::string header(std::string_view name) const { return findHeader(headers, name); }
};

struct HttpOptions {
    std::chrono::milliseconds connectTimeout{10'000};
    // The stall rule: a request fails (Kind::timeout) when, over any stretch of readTimeout, fewer
    // bytes moved (sent and received together) than lowSpeedLimit a second, and none at all for a
    // limit of zero. A limit above zero also ends a server that trickles a byte at a time.
    std::chrono::milliseconds readTimeout{15'000};
    std::size_t lowSpeedLimit = 0;  // bytes per second
    // Longest time the whole request may take, however steadily bytes arrive (a server that
    // trickles a byte a second); zero = no bound.
    std::chrono::milliseconds totalTimeout{0};
    // Largest response body held in memory; a larger one fails with Kind::tooLarge. A 2xx body
    // streamed into HttpRequest::responseFile is not bounded.
    std::size_t maxResponseBytes = 64 * 1024 * 1024;
    // A PEM file of the certificate authorities to trust instead of the system's (a corporate or
    // private CA: AWS_CA_BUNDLE, a profile's ca_bundle); empty = the system's store.
    std::string caBundle;
};

// A failure below HTTP: no connection, a timeout, a TLS failure (worth a retry), a secure connection
// that these settings cannot make (a certificate that could not be verified, a trust store, cipher,
// engine or client certificate that could not be used: tlsPart() says which), or an answer larger
// than HttpOptions::maxResponseBytes (neither worth one). When the request went through a proxy, the
// error names it (proxy()), and a proxy that refused to carry the request or failed to (a CONNECT
// answered with a status of its own, a plain request answered 407, or 502, 503 or 504 by the
// proxy itself) gives that status (proxyStatus()): the same request would meet it again.
//
// Whether the request may have reached the server decides whether a write that is not idempotent
// may be sent again: only a failure that provably came before any byte of the request went out (no
// name, no connection, a failed handshake) leaves it undone. By default a failure to connect is
// such a failure and every other one is not; a transport that knows better says so.
class TransportError : public std::runtime_error {
public:
    enum class Kind { connect, timeout, tls, certificate, tooLarge, other };
    // What of the secure connection failed, for Kind::certificate (as tlsPartWords says it).
    enum class TlsPart {
        serverCertificate,
        trustedCertificates,
        revocationList,
        cipher,
        engineNotFound,
        engine,
        clientCertificate,
        clientCertificateRequired,
    };
    // What failed, in words a person can act on ("its certificate could not be verified").
    static const char* tlsPartWords(TlsPart part) {
        switch (part) {
        case TlsPart::serverCertificate: return "its certificate could not be verified";
        case TlsPart::trustedCertificates: return "the certificates to trust could not be read";
        case TlsPart::revocationList: return "the certificate revocation list could not be read";
        case TlsPart::cipher: return "the SSL cipher could not be used";
        case TlsPart::engineNotFound: return "the SSL engine was not found";
        case TlsPart::engine: return "the SSL engine could not be set up";
        case TlsPart::clientCertificate: return "the client certificate could not be used";
        case TlsPart::clientCertificateRequired: return "the server asks for a client certificate";
        }
        return "its certificate could not be verified";
    }
    TransportError(Kind kind, const std::string& message)
        : TransportError(kind, message, kind != Kind::connect) {}
    TransportError(Kind kind, const std::string& message, bool requestMayHaveBeenSent)
        : std::runtime_error(message), kind_(kind), requestMayHaveBeenSent_(requestMayHaveBeenSent) {}
    Kind kind() const { return kind_; }
    // False only when nothing of the request can have reached the server.
    bool requestMayHaveBeenSent() const { return requestMayHaveBeenSent_; }
    // The proxy the request went through, as "scheme://host:port" without its credentials; empty
    // for a direct connection.
    const std::string& proxy() const { return proxy_; }
    // The status a proxy answered instead of carrying the request (407, 403, 502, ...); 0 = none.
    int proxyStatus() const { return proxyStatus_; }
    TlsPart tlsPart() const { return tlsPart_; }
    TransportError& failingAt(TlsPart part) {
        tlsPart_ = part;
        return *this;
    }
    TransportError& throughProxy(std::string proxy, int proxyStatus = 0) {
        proxy_ = std::move(proxy);
        proxyStatus_ = proxyStatus;
        return *this;
    }
private:
    Kind kind_;
    bool requestMayHaveBeenSent_;
    std::string proxy_;
    int proxyStatus_ = 0;
    TlsPart tlsPart_ = TlsPart::serverCertificate;
};

// The proxy libcurl-style environment settings choose for a URL: https_proxy / HTTPS_PROXY for
// https, http_proxy / HTTP_PROXY for http, then all_proxy / ALL_PROXY; none when the host is listed
// in no_proxy / NO_PROXY (names match themselves and their subdomains, "*" matches every host,
// addresses match exactly or by a /bits range). `lookup` returns a variable's value, none when unset.
//
// The setting is read as libcurl reads a proxy URL, [scheme://][user[:password]@]host[:port], and
// handed to libcurl in pieces, so that no part of a password can be taken for the host. A setting
// libcurl would read otherwise than it is written to be read, or not at all, is refused with
// AwsClientError (Kind::configuration) before anything is sent: an "@" after a "/", "?" or "#" (a
// password holding one as it is), more than one "@", no host, a host that is neither a name nor an
// address, a port that is not a number from 1 to 65535, a blank or control character in the
// credentials, a scheme that is not a proxy's, slashes other than "//". Its text names the variable
// and shows at most the setting's own scheme://host:port, never anything that stands before the last
// "@" nor after a "/", "?" or "#", and no host at all when an "@" follows one of those (the host may
// stand on either side of it).
struct ProxyChoice {
    std::string setting;  // the variable it was read from ("HTTPS_PROXY", "all_proxy", ...)
    std::string address;  // "scheme://host[:port]": what libcurl is given as the proxy, and what texts show
    // Percent-decoded as libcurl decodes them; no user when the setting gives no credentials.
    std::optional<std::string> user;
    std::string password;
};
std::optional<ProxyChoice> proxyForUrl(const std::string& url,
                                       const std::function<std::optional<std::string>(const char*)>& lookup);
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Sends the request and returns whatever status the server answered with. Throws TransportError
    // when no HTTP response arrived. Must be safe to call from several threads at once.
    virtual HttpResponse send(const HttpRequest& request, const HttpOptions& options) = 0;
};

// The process-wide libcurl transport (connection reuse, TLS verification on, proxies from the
// environment).
std::shared_ptr<HttpTransport> defaultHttpTransport();

}  // namespace pelko::aws
