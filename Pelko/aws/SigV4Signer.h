#pragma once
// AWS Signature Version 4: the Authorization header form and the presigned-URL form.

#include "Pelko/aws/Credentials.h"
#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Http.h"

#include <chrono>
#include <string>

namespace pelko::aws {

struct SigningParams {
    std::string region;
    std::string service;  // the signing name
    TimePoint time;
    // Remove "." and ".." segments and double slashes from the path before signing (every service
    // but S3).
    bool normalizePath = true;
    // URI-encode the already-encoded path once more (every service but S3).
    bool doubleEncodePath = true;
    // Sign the payload's SHA-256; when false the payload hash is "UNSIGNED-PAYLOAD".
    bool signBody = true;
    // Add the x-amz-content-sha256 header (S3).
    bool addContentSha256Header = false;
    // Presigned URLs only: lifetime of the URL (1 second to 7 days, as SigV4 allows).
    std::chrono::seconds expires{3600};
    // Send the session token (X-Amz-Security-Token header or query parameter) but leave it out of
    // the signature, for the few services that want the token added after signing.
    bool omitSessionToken = false;
};

// The intermediate products, for tests and diagnostics (never logged: the request may carry secrets).
struct SigningResult {
    std::string canonicalRequest;
    std::string stringToSign;
    std::string signature;
};

class SigV4Signer {
public:
    // Adds Host (when missing, from the URL), X-Amz-Security-Token (when the credentials carry a
    // session token), X-Amz-Date, the optional x-amz-content-sha256 and the Authorization header to
    // `request`, after its own headers, whose order stays. Signing again replaces what an earlier
    // signature added. Signs every header on the request except those the way may change
    // (User-Agent, Expect, Transfer-Encoding, X-Amzn-Trace-Id). An x-amz-content-sha256 header
    // already on the request is the payload hash used.
    static SigningResult sign(HttpRequest& request, const AwsCredentials& credentials, const SigningParams& params);
    // Appends the X-Amz-* query parameters of a presigned URL to `request.url`, after the URL's own
    // parameters (those of an earlier presignature are replaced); headers signed: host plus the
    // signable ones already on the request. Adds no header. Throws std::invalid_argument when
    // `params.expires` is outside 1 second .. 7 days.
    static SigningResult presign(HttpRequest& request, const AwsCredentials& credentials, const SigningParams& params);
};

}  // namespace pelko::aws
