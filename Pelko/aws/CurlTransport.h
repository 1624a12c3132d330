#pragma once
// The libcurl transport: a pool of easy handles so each thread's next request reuses a kept-alive
// connection, a shared DNS and TLS-session cache, TLS verification always on (against
// HttpOptions::caBundle when one is given) and proxies taken from the environment (proxyForUrl:
// https_proxy, HTTPS_PROXY, http_proxy, HTTP_PROXY, all_proxy, no_proxy), named in the failures of
// the requests that went through one.

#include "Pelko/aws/Http.h"

#include <memory>
#include <optional>
#include <string>

namespace pelko::aws {

class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    // Throws TransportError when no HTTP response arrived, std::system_error when bodyFile cannot be
    // read or responseFile cannot be written, std::invalid_argument for a header holding a line
    // break, AwsClientError (Kind::configuration) for a proxy setting that cannot be used as it is
    // (proxyForUrl), before anything is sent. A 2xx body bound for responseFile lands in a temporary file next to it, renamed into
    // place only once the transfer has completed (a file it replaces keeps its permissions); any
    // other body is returned in HttpResponse::body. The path is sent exactly as given, dot segments
    // included.
    HttpResponse send(const HttpRequest& request, const HttpOptions& options) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The error of a transfer that failed with libcurl's result `code` (a CURLcode): its kind and, for a
// secure connection these settings cannot make, the part of it that failed. Whether the request
// may have gone out is TransportError's default for the kind unless `requestMayHaveBeenSent` says.
TransportError curlTransportError(int code, const std::string& message, std::optional<bool> requestMayHaveBeenSent);

}  // namespace pelko::aws
