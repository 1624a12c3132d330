/*
 * Serves HTTPS to test clients with certificates made on the spot. The constructor creates a CA
 * and a server certificate signed by it, writes the CA certificate to the bundle path for clients
 * to trust, then opens a loopback port and starts the accept thread. Each connection gets its own
 * thread, which does the handshake, reads one request, logs it, calls the handler and closes after
 * the answer. The log and the thread list share one mutex. The destructor sets a flag that the
 * accept loop polls, then joins the threads while the handler and the TLS context still exist.
 */
#include "support/TlsStubServer.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace pelko::test {

namespace {

[[noreturn]] void fail(const std::string& what) {
    char detail[256] = {0};
    ERR_error_string_n(ERR_get_error(), detail, sizeof detail);
    throw std::runtime_error("TLS stand-in: " + what + ": " + detail);
}

struct KeyFree { void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); } };
struct CertFree { void operator()(X509* c) const { X509_free(c); } };
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// The context names issuer and subject because some values are computed from them: "hash" from the
// subject's public key, "keyid:always" from the issuer's key identifier. The public key must
// therefore be set on the certificate before this is called.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext || !X509_add_ext(cert, ext, -1)) fail("extension");
    // X509_add_ext stores a copy, so this one still has to be freed here.
    X509_EXTENSION_free(ext);
}

// A certificate for `commonName` and `key`, signed by `issuerKey` (itself when no issuer is given).
Cert makeCertificate(const char* commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, long serial, bool ca) {
    Cert cert(X509_new());
    if (!cert) fail("X509_new");
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Valid from an hour ago, so a client whose clock runs slightly behind still accepts it, until
    // seven days ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7 * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Pelko tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : cert.get();
    if (ca) {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        // baseUrl() names the server by address, and certificate checks match an address against
        // the IP entry, not the DNS one.
        addExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    }
    // Signing comes last because the signature covers the fields and extensions set above.
    if (!X509_sign(cert.get(), issuerKey, EVP_sha256())) fail("X509_sign");
    return cert;
}

std::string trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

// Owns the server context. SSL_CTX_free accepts null, so cleanup also works when the constructor
// throws before the context exists.
struct TlsStubServer::Tls {
    SSL_CTX* context = nullptr;
    ~Tls() { SSL_CTX_free(context); }
};

TlsStubServer::TlsStubServer(Handler handler, std::string caBundlePath)
    : handler_(std::move(handler)), caBundlePath_(std::move(caBundlePath)), tls_(std::make_unique<Tls>()) {
    Key caKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    if (!caKey || !serverKey) fail("key");
    // The CA has to exist first: the server certificate takes its issuer name and authority key
    // identifier from it.
    Cert ca = makeCertificate("Pelko Test Private CA", caKey.get(), nullptr, caKey.get(), 1, true);
    Cert server = makeCertificate("127.0.0.1", serverKey.get(), ca.get(), caKey.get(), 2, false);

    FILE* bundle = std::fopen(caBundlePath_.c_str(), "w");
    if (!bundle) throw std::runtime_error("TLS stand-in: cannot write " + caBundlePath_);
    const bool written = PEM_write_X509(bundle, ca.get()) == 1;
    if (std::fclose(bundle) != 0 || !written) throw std::runtime_error("TLS stand-in: cannot write " + caBundlePath_);

    tls_->context = SSL_CTX_new(TLS_server_method());
    // The context takes its own references, so the local key and certificate can be freed when the
    // constructor ends.
    if (!tls_->context || SSL_CTX_use_certificate(tls_->context, server.get()) != 1 ||
        SSL_CTX_use_PrivateKey(tls_->context, serverKey.get()) != 1)
        fail("server context");

    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0) {
        if (listenFd_ >= 0) ::close(listenFd_);
        throw std::runtime_error("TLS stand-in: cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &length);
    port_ = ntohs(addr.sin_port);
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

TlsStubServer::~TlsStubServer() {
    stopping_ = true;
    // Once the accept thread has ended no new connection thread can appear, so the swap gets them
    // all. They are joined without the lock, which they may need to log a request.
    if (acceptThread_.joinable()) acceptThread_.join();
    std::list<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        threads.swap(connectionThreads_);
    }
    // Connection threads do not look at stopping_, so a silent client holds its join until the
    // socket timeout runs out.
    for (auto& t : threads) t.join();
    ::close(listenFd_);
}

std::string TlsStubServer::baseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }

std::vector<StubRequest> TlsStubServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t TlsStubServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void TlsStubServer::acceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 50 ms limit bounds how long the loop takes to notice stopping_; a timeout and an
        // error both lead back to that check.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // A client that stops half-way cannot hold the server past the test.
        timeval timeout{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        std::lock_guard lock(mutex_);
        connectionThreads_.emplace_back([this, fd] {
            serveConnection(fd);
            ::close(fd);
        });
    }
}

void TlsStubServer::serveConnection(int fd) {
    SSL* ssl = SSL_new(tls_->context);
    if (!ssl) return;
    // Frees the session on every return. SSL_set_fd does not hand over the descriptor, so the
    // thread's lambda closes it afterwards.
    struct Free {
        SSL* ssl;
        ~Free() { SSL_free(ssl); }
    } release{ssl};
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) != 1) {
        // Reached, for example, when the client does not trust the CA and breaks off the
        // handshake.
        ++failedHandshakes_;
        return;
    }
    std::string buffer;
    auto readMore = [&] {
        char chunk[16384];
        const int n = SSL_read(ssl, chunk, sizeof chunk);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    };
    std::size_t headerEnd;
    while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos)
        if (!readMore()) return;

    StubRequest request;
    std::string_view head(buffer.data(), headerEnd);
    const std::size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    const std::size_t sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
    if (sp1 == std::string_view::npos || sp2 == sp1) return;
    request.method = std::string(requestLine.substr(0, sp1));
    request.target = std::string(requestLine.substr(sp1 + 1, sp2 - sp1 - 1));
    // The path keeps its percent-encoding here and the query is not split, so request.query stays
    // empty.
    request.path = request.target.substr(0, request.target.find('?'));
    for (std::size_t pos = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2; pos < head.size();) {
        std::size_t end = head.find("\r\n", pos);
        if (end == std::string_view::npos) end = head.size();
        const std::string_view line = head.substr(pos, end - pos);
        if (auto colon = line.find(':'); colon != std::string_view::npos)
            request.headers.emplace_back(std::string(line.substr(0, colon)), trim(line.substr(colon + 1)));
        pos = end + 2;
    }
    // head points into buffer, so it must not be used after this erase.
    buffer.erase(0, headerEnd + 4);
    if (const std::string length = request.header("Content-Length"); !length.empty()) {
        const std::size_t n = std::stoul(length);
        while (buffer.size() < n)
            if (!readMore()) return;
        request.body = buffer.substr(0, n);
    }
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    StubResponse response;
    try {
        response = handler_(request);
    } catch (const std::exception& e) {
        response = StubResponse::text(500, std::string("stub handler failed: ") + e.what());
    }
    // Leaving without SSL_shutdown means the client sees the connection end with neither an answer
    // nor a close_notify.
    if (response.dropConnection) return;
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " Stand-in\r\n";
    for (const auto& [k, v] : response.headers) out += k + ": " + v + "\r\n";
    out += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    if (request.method != "HEAD") out += response.body;
    // By default SSL_write on a blocking socket returns once the whole answer is written or the
    // write has failed. SSL_shutdown then sends close_notify, which lets the client tell a
    // finished answer from a cut one.
    SSL_write(ssl, out.data(), static_cast<int>(out.size()));
    SSL_shutdown(ssl);
}

}  // namespace pelko::test
