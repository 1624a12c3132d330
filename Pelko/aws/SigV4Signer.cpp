/*
 * Signs a request with Signature Version 4, either by appending headers (`sign`) or by appending
 * query parameters (`presign`). Both forms take the timestamp, day and scope from `params.time`,
 * reduce path, query, headers and payload to canonical text and pass that to `computeSignature`.
 * The service rebuilds the same text from what it receives, so one byte of difference in a helper
 * here makes the signature fail. No state is kept between calls, and whatever is to be signed has
 * to be in place before `canonicalHeaders` and `encodeSorted` run.
 */
#include "Pelko/aws/SigV4Signer.h"

#include "Pelko/aws/Crypto.h"
#include "Pelko/aws/QueryParams.h"
#include "Pelko/aws/Text.h"
#include "Pelko/aws/Url.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <vector>

namespace pelko::aws {

namespace {

// Used in the string to sign, in the Authorization header and as the value of X-Amz-Algorithm; the
// three have to agree.
constexpr std::string_view kAlgorithm = "AWS4-HMAC-SHA256";
constexpr std::string_view kUnsignedPayload = "UNSIGNED-PAYLOAD";

// The query parameters a presigned URL carries; an earlier presignature's are replaced.
constexpr std::array<std::string_view, 7> kPresignParams{
    "X-Amz-Algorithm", "X-Amz-Credential", "X-Amz-Date",     "X-Amz-Expires",
    "X-Amz-SignedHeaders", "X-Amz-Security-Token", "X-Amz-Signature"};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Headers that proxies and the transport may add, change or drop on the way; signing them would
// make a valid request fail. Authorization is the signature itself.
bool isUnsignableHeader(std::string_view lowerName) {
    // The names are in lower case because `canonicalHeaders` lower-cases a name before it asks; an
    // entry with capitals would not match.
    return lowerName == "authorization" || lowerName == "user-agent" || lowerName == "expect" ||
           lowerName == "transfer-encoding" || lowerName == "x-amzn-trace-id";
}

// Trims the value and turns every run of white space (folded continuation lines included) into one
// space.
std::string canonicalHeaderValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    bool pendingSpace = false;
    for (char c : value) {
        if (isSpace(c)) {
            // A space is owed only once there is text before it and is written only when more text
            // follows, which trims both ends: "  a \t b " becomes "a b".
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) out.push_back(' ');
        pendingSpace = false;
        out.push_back(c);
    }
    return out;
}

// Removes "." and ".." segments and empty segments (double slashes); a trailing slash stays.
std::string normalizePath(std::string_view path) {
    // The path is split at each slash and the surviving segments are joined again. "/a/./b//../c/"
    // keeps a, drops ".", keeps b, drops the empty segment, pops b at "..", keeps c and ends in a
    // directory, which gives "/a/c/".
    std::vector<std::string_view> segments;
    size_t start = 0;
    bool endsInDirectory = false;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        bool last = slash == std::string_view::npos;
        if (segment == "..") {
            // A ".." at the root has nothing to remove and is dropped, so "/../a" becomes "/a".
            if (!segments.empty()) segments.pop_back();
            endsInDirectory = last;
        } else if (segment == "." || segment.empty()) {
            endsInDirectory = last;
        } else {
            segments.push_back(segment);
            endsInDirectory = false;
        }
        if (last) break;
        start = slash + 1;
    }
    std::string out;
    for (auto segment : segments) {
        out.push_back('/');
        out += segment;
    }
    // With no segment left, as for "/a/..", the result is the single slash "/".
    if (out.empty() || endsInDirectory) out.push_back('/');
    return out;
}

// Gives the path for the signature only; the request's URL keeps its own. Normalizing comes first,
// while dots and slashes still stand as written. The second encoding then turns "/a%20b" into
// "/a%2520b" and leaves slashes alone.
std::string canonicalUri(const std::string& path, const SigningParams& params) {
    std::string p = path.empty() ? "/" : path;
    if (params.normalizePath) p = normalizePath(p);
    if (params.doubleEncodePath) p = uriEncode(p, false);
    return p;
}

// `presign` writes `raw` back to the URL unchanged, while the signature is computed from the
// decoded `key` and `value`.
struct QueryPiece {
    std::string raw;  // as it stands in the URL
    std::string key;  // decoded
    std::string value;
};

std::vector<QueryPiece> splitQuery(std::string_view query) {
    std::vector<QueryPiece> pieces;
    size_t start = 0;
    while (start <= query.size()) {
        size_t amp = query.find('&', start);
        std::string_view raw = query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
        // Empty pieces, as in "a=1&&b", are skipped. A piece without "=" gets an empty value, and
        // only the first "=" splits, so "a=b=c" has the value "b=c".
        if (!raw.empty()) {
            size_t eq = raw.find('=');
            QueryPiece piece;
            piece.raw = std::string(raw);
            piece.key = uriDecode(raw.substr(0, eq));
            piece.value = eq == std::string_view::npos ? std::string() : uriDecode(raw.substr(eq + 1));
            pieces.push_back(std::move(piece));
        }
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    return pieces;
}

// Both strings are filled in the same loop, so the list of names follows the order of the lines.
struct CanonicalHeaders {
    std::string block;   // "name:value\n" lines
    std::string signedNames;  // "host;x-amz-date"
};

CanonicalHeaders canonicalHeaders(const HttpHeaders& headers, const std::string& hostFallback,
                                  bool omitSessionToken) {
    // The map supplies the order by lower-case name that SigV4 requires.
    std::map<std::string, std::string> merged;
    for (const auto& [name, value] : headers) {
        std::string key = asciiLower(name);
        if (isUnsignableHeader(key)) continue;
        if (omitSessionToken && key == "x-amz-security-token") continue;
        auto [it, inserted] = merged.try_emplace(key, canonicalHeaderValue(value));
        // Headers that repeat a name, in whatever letter case, become one line with their values
        // joined by commas in request order.
        if (!inserted) it->second += "," + canonicalHeaderValue(value);
    }
    // `sign` has put a Host header on the request by now, but `presign` adds none, so there the
    // host may come from the URL.
    if (!merged.count("host")) merged.emplace("host", hostFallback);
    CanonicalHeaders out;
    for (const auto& [name, value] : merged) {
        out.block += name + ":" + value + "\n";
        if (!out.signedNames.empty()) out.signedNames.push_back(';');
        out.signedNames += name;
    }
    return out;
}

// The first rule that applies decides: a hash already in the headers, then an unsigned payload,
// then the body file, then the in-memory body. A request with a `bodyFile` therefore has its
// `body` ignored here.
std::string payloadHash(const HttpRequest& request, const SigningParams& params) {
    // A hash the caller already computed (S3 uploads of a file, or UNSIGNED-PAYLOAD) is the one sent.
    if (hasHeader(request.headers, "x-amz-content-sha256")) return findHeader(request.headers, "x-amz-content-sha256");
    if (!params.signBody) return std::string(kUnsignedPayload);
    if (!request.bodyFile.empty()) return sha256HexOfFile(request.bodyFile);
    return sha256Hex(request.body);
}

std::string signingKey(const AwsCredentials& credentials, const std::string& day, const SigningParams& params) {
    // Each HMAC result is the key of the next one, which binds the key to one day, region and
    // service. These are the parts that make up the scope, so a change to one has to be made in
    // both places.
    std::string kDate = hmacSha256("AWS4" + credentials.secretAccessKey, day);
    std::string kRegion = hmacSha256(kDate, params.region);
    std::string kService = hmacSha256(kRegion, params.service);
    return hmacSha256(kService, "aws4_request");
}

// Builds the canonical request, the string to sign and the signature.
SigningResult computeSignature(const std::string& method, const std::string& uri, const std::string& query,
                               const CanonicalHeaders& headers, const std::string& payload,
                               const std::string& amzDate, const std::string& scope, const AwsCredentials& credentials,
                               const std::string& day, const SigningParams& params) {
    SigningResult result;
    // `headers.block` already ends in a newline, so the "\n" after it produces the blank line that
    // SigV4 expects between the headers and the list of signed names.
    result.canonicalRequest =
        method + "\n" + uri + "\n" + query + "\n" + headers.block + "\n" + headers.signedNames + "\n" + payload;
    result.stringToSign =
        std::string(kAlgorithm) + "\n" + amzDate + "\n" + scope + "\n" + sha256Hex(result.canonicalRequest);
    // The signature is put into hexadecimal only here, at the last step; the derived key goes into
    // the HMAC as `signingKey` returns it.
    result.signature = toHex(hmacSha256(signingKey(credentials, day, params), result.stringToSign));
    return result;
}

}  // namespace

SigningResult SigV4Signer::sign(HttpRequest& request, const AwsCredentials& credentials, const SigningParams& params) {
    const Url url = Url::parse(request.url);
    const std::string amzDate = formatAmzDate(params.time);
    // The day and the timestamp come from the same `params.time`; two clock readings could fall on
    // different sides of midnight and contradict each other.
    const std::string day = formatAmzDay(params.time);
    const std::string scope = day + "/" + params.region + "/" + params.service + "/aws4_request";

    // Signing again (a retry) replaces what an earlier signature added.
    removeHeader(request.headers, "Authorization");
    removeHeader(request.headers, "X-Amz-Date");
    removeHeader(request.headers, "X-Amz-Security-Token");

    if (!hasHeader(request.headers, "host")) request.headers.emplace_back("Host", url.hostHeader());
    if (!credentials.sessionToken.empty()) {
        // The token is added before the headers are made canonical, so it is signed unless
        // `omitSessionToken` is set; either way it is sent.
        request.headers.emplace_back("X-Amz-Security-Token", credentials.sessionToken);
    }
    request.headers.emplace_back("X-Amz-Date", amzDate);
    // Computed before the header below is added, because `payloadHash` returns that header's value
    // when it is present.
    const std::string payload = payloadHash(request, params);
    if (params.addContentSha256Header && !hasHeader(request.headers, "x-amz-content-sha256")) {
        request.headers.emplace_back("x-amz-content-sha256", payload);
    }

    // The canonical query: sorted by encoded key, then encoded value, every key and value strictly
    // re-encoded.
    QueryParams query;
    // Decoding first gives different spellings of one parameter a single signed form: "%7e" and
    // "~" both count as "~".
    for (auto& piece : splitQuery(url.query)) query.add(std::move(piece.key), std::move(piece.value));

    // Has to come after the headers above were added and before Authorization is, so that the
    // signature covers exactly what precedes it, apart from the names left out on purpose.
    const CanonicalHeaders headers = canonicalHeaders(request.headers, url.hostHeader(), params.omitSessionToken);
    SigningResult result = computeSignature(request.method, canonicalUri(url.path, params), query.encodeSorted(),
                                            headers, payload, amzDate, scope, credentials, day, params);

    // The scope and the list of names have to be the very strings used in the signature, since the
    // service reads them from here to repeat the calculation.
    request.headers.emplace_back("Authorization", std::string(kAlgorithm) + " Credential=" + credentials.accessKeyId +
                                                      "/" + scope + ", SignedHeaders=" + headers.signedNames +
                                                      ", Signature=" + result.signature);
    return result;
}

SigningResult SigV4Signer::presign(HttpRequest& request, const AwsCredentials& credentials,
                                   const SigningParams& params) {
    // The upper limit is 7 * 86400 = 604800 seconds. The check comes before any work on the
    // request, so a refused call leaves it unchanged.
    if (params.expires.count() < 1 || params.expires.count() > 604800) {
        throw std::invalid_argument("A presigned URL lives between 1 second and 7 days");
    }
    Url url = Url::parse(request.url);
    const std::string amzDate = formatAmzDate(params.time);
    const std::string day = formatAmzDay(params.time);
    const std::string scope = day + "/" + params.region + "/" + params.service + "/aws4_request";

    // Keep the request's own parameters as written; drop those of an earlier presignature.
    std::vector<std::string> kept;
    QueryParams query;
    for (auto& piece : splitQuery(url.query)) {
        // The comparison uses the decoded key and is case-sensitive: "X%2DAmz%2DDate=1" is
        // dropped, "x-amz-date=1" is kept.
        bool ours = std::find(kPresignParams.begin(), kPresignParams.end(), piece.key) != kPresignParams.end();
        if (ours) continue;
        kept.push_back(piece.raw);
        query.add(std::move(piece.key), std::move(piece.value));
    }

    const CanonicalHeaders headers = canonicalHeaders(request.headers, url.hostHeader(), params.omitSessionToken);
    const std::string credential = credentials.accessKeyId + "/" + scope;
    const std::string expires = std::to_string(params.expires.count());

    // These parameters are themselves signed, so they have to be in `query` before the signature
    // is computed. Their order here is the order in the URL; the signed form is sorted separately.
    std::vector<std::pair<std::string, std::string>> added{
        {"X-Amz-Algorithm", std::string(kAlgorithm)},
        {"X-Amz-Credential", credential},
        {"X-Amz-Date", amzDate},
        {"X-Amz-SignedHeaders", headers.signedNames},
        {"X-Amz-Expires", expires},
    };
    if (!credentials.sessionToken.empty()) added.emplace_back("X-Amz-Security-Token", credentials.sessionToken);

    for (const auto& param : added) {
        // The token stays in `added`, and so in the final URL, but does not enter the signed
        // query.
        if (params.omitSessionToken && param.first == "X-Amz-Security-Token") continue;
        query.add(param.first, param.second);
    }

    // The payload follows the header form's rules; S3 links pass signBody=false (UNSIGNED-PAYLOAD).
    const std::string payload = payloadHash(request, params);
    SigningResult result = computeSignature(request.method, canonicalUri(url.path, params), query.encodeSorted(),
                                            headers, payload, amzDate, scope, credentials, day, params);

    std::string newQuery;
    for (const auto& raw : kept) {
        if (!newQuery.empty()) newQuery.push_back('&');
        newQuery += raw;
    }
    // Added after signing, since a signature cannot cover itself.
    added.emplace_back("X-Amz-Signature", result.signature);
    for (const auto& [key, value] : added) {
        if (!newQuery.empty()) newQuery.push_back('&');
        newQuery += key + "=" + uriEncode(value);
    }
    url.query = std::move(newQuery);

    // Rebuild the URL around the original text so the path stays byte for byte as it was.
    std::string original = request.url;
    // `Url::parse` has thrown by now if "://" is missing, so the search starts at the host.
    // Without "?" or "#", `cut` is npos and the whole text is kept; a fragment is cut off.
    size_t cut = original.find_first_of("?#", original.find("://") + 3);
    std::string base = original.substr(0, cut);
    if (base.find('/', base.find("://") + 3) == std::string::npos) base.push_back('/');
    request.url = base + (url.query.empty() ? "" : "?" + url.query);
    return result;
}

}  // namespace pelko::aws
