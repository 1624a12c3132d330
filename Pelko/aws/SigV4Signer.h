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
    // Adds X-Amz-Date, X-Amz-Security-Token (when the credentials carry a session token), the
    // optional x-amz-content-sha256 and the Authorization header to `request`. Signs every header
    // present on the request plus host.
    static SigningResult sign(HttpRequest& request, const AwsCredentials& credentials, const SigningParams& params);
    // Adds the X-Amz-* query parameters of a presigned URL to `request.url` (headers signed: host
    // plus any already on the request).
    static SigningResult presign(HttpRequest& request, const AwsCredentials& credentials, const SigningParams& params);
};

}  // namespace pelko::aws
