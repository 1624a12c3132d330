#include "Pelko/aws/ProtocolErrors.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/aws/Text.h"
#include "Pelko/aws/Xml.h"

#include <algorithm>
#include <array>

namespace pelko::aws {

namespace {

std::string_view trimView(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    // A UTF-8 byte-order mark before an XML or JSON body.
    if (s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
    return s;
}

struct StatusText {
    int status;
    const char* code;
    const char* phrase;
};

// An answer without a body (a HEAD request, or a service that sent nothing) has only its status to
// go by; the reason phrase, without spaces, stands in for the code, as S3's HEAD 404 is "NotFound".
constexpr std::array<StatusText, 22> kStatusTexts{{
    {301, "MovedPermanently", "Moved Permanently"},
    {302, "Found", "Found"},
    {304, "NotModified", "Not Modified"},
    {307, "TemporaryRedirect", "Temporary Redirect"},
    {400, "BadRequest", "Bad Request"},
    {401, "Unauthorized", "Unauthorized"},
    {403, "Forbidden", "Forbidden"},
    {404, "NotFound", "Not Found"},
    {405, "MethodNotAllowed", "Method Not Allowed"},
    {409, "Conflict", "Conflict"},
    {411, "LengthRequired", "Length Required"},
    {412, "PreconditionFailed", "Precondition Failed"},
    {413, "RequestEntityTooLarge", "Request Entity Too Large"},
    {415, "UnsupportedMediaType", "Unsupported Media Type"},
    {416, "RequestedRangeNotSatisfiable", "Requested Range Not Satisfiable"},
    {429, "TooManyRequests", "Too Many Requests"},
    {500, "InternalServerError", "Internal Server Error"},
    {501, "NotImplemented", "Not Implemented"},
    {502, "BadGateway", "Bad Gateway"},
    {503, "ServiceUnavailable", "Service Unavailable"},
    {504, "GatewayTimeout", "Gateway Timeout"},
    {505, "HTTPVersionNotSupported", "HTTP Version Not Supported"},
}};

const StatusText* statusText(int status) {
    for (const auto& s : kStatusTexts) {
        if (s.status == status) return &s;
    }
    return nullptr;
}

// A body that is neither XML nor JSON (a proxy's or load balancer's page, a bare text) becomes the
// message only when it is a short plain line that cannot be an echo of credentials or a signed URL.
bool usableAsMessage(std::string_view body) {
    if (body.empty() || body.size() > 200) return false;
    if (body.front() == '<' || body.front() == '{' || body.front() == '[') return false;
    for (char ch : body) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) return false;
    }
    const std::string l = asciiLower(body);
    for (const char* word : {"signature", "credential", "token", "secret", "authorization", "password", "x-amz-",
                             "key=", "://"}) {
        if (l.find(word) != std::string::npos) return false;
    }
    return true;
}

std::string jsonString(JsonValue object, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (auto value = optionalText(object, key); value && !value->empty()) return std::move(*value);
    }
    return {};
}

struct Parsed {
    std::string code;
    std::string message;
    std::string requestId;
    std::string oauthError;
    bool recognised = false;  // the body was XML or JSON of a known error shape
};

void readXmlError(std::string_view body, Parsed& out) {
    XmlDocument doc = XmlDocument::tryParse(body);
    if (doc.empty()) return;
    XmlNode root = doc.root();
    XmlNode error;
    if (root.name() == "Error") {
        error = root;  // S3
    } else if (root.name() == "ErrorResponse") {
        error = root.child("Error");  // query, CloudFront, Route 53
    } else if (root.name() == "Response") {
        error = root.child("Errors").child("Error");  // ec2
    }
    if (!error) error = root.find("Error");
    if (!error && root.name() == "InvalidChangeBatch") {
        // Route 53's refusal of a change batch: the root names the error, its messages say why.
        out.code = "InvalidChangeBatch";
        out.message = root.child("Messages").childText("Message");
        out.recognised = true;
    } else if (error) {
        out.code = error.childText("Code");
        out.message = error.childText("Message");
        out.recognised = true;
    }
    for (std::string_view name : {"RequestId", "RequestID"}) {
        if (!out.requestId.empty()) break;
        out.requestId = root.childText(name);
        if (out.requestId.empty() && error) out.requestId = error.childText(name);
    }
}

void readJsonError(std::string_view body, Parsed& out) {
    if (trimView(body).empty()) return;  // no error shape, though the answer reader takes it as {}
    simdjson::error_code error;
    const std::optional<JsonDocument> document = JsonDocument::tryParse(body, error);
    if (!document) return;
    const JsonValue j = document->root();
    if (!j.is_object()) return;
    out.recognised = true;
    out.code = jsonString(j, {"__type", "code", "Code"});
    out.message = jsonString(j, {"message", "Message", "errorMessage"});
    // OAuth 2.0 error bodies (SSO OIDC): {"error": "authorization_pending", "error_description": "..."}
    out.oauthError = jsonString(j, {"error"});
    if (out.message.empty()) out.message = jsonString(j, {"error_description"});
}

}  // namespace

std::string sanitizeErrorCode(std::string_view code) {
    code = trimView(code);
    if (size_t colon = code.find(':'); colon != std::string_view::npos) code = code.substr(0, colon);
    if (size_t hash = code.rfind('#'); hash != std::string_view::npos) code = code.substr(hash + 1);
    return std::string(trimView(code));
}

std::string oauthErrorCodeToException(std::string_view error) {
    // The error shapes of SSO OIDC name the OAuth value each exception carries.
    static const std::array<std::pair<std::string_view, std::string_view>, 12> table{{
        {"access_denied", "AccessDeniedException"},
        {"authorization_pending", "AuthorizationPendingException"},
        {"expired_token", "ExpiredTokenException"},
        {"server_error", "InternalServerException"},
        {"invalid_client", "InvalidClientException"},
        {"invalid_client_metadata", "InvalidClientMetadataException"},
        {"invalid_grant", "InvalidGrantException"},
        {"invalid_redirect_uri", "InvalidRedirectUriException"},
        {"invalid_request", "InvalidRequestException"},
        {"invalid_scope", "InvalidScopeException"},
        {"slow_down", "SlowDownException"},
        {"unauthorized_client", "UnauthorizedClientException"},
    }};
    for (const auto& [value, name] : table) {
        if (value == error) return std::string(name);
    }
    if (error == "unsupported_grant_type") return "UnsupportedGrantTypeException";
    return {};
}

AwsServiceError parseErrorResponse(const ServiceInfo& service, const HttpResponse& response, std::string_view method,
                                   std::string_view call) {
    (void)service;
    const int status = response.status;
    const std::string_view body = method == "HEAD" ? std::string_view() : trimView(response.body);

    Parsed parsed;
    if (!body.empty() && body.front() == '<') {
        readXmlError(body, parsed);
    } else if (!body.empty() && body.front() == '{') {
        readJsonError(body, parsed);
    }

    std::string requestId = response.header("x-amzn-RequestId");
    if (requestId.empty()) requestId = response.header("x-amz-request-id");
    if (requestId.empty()) requestId = parsed.requestId;

    std::string code;
    // SQS over JSON names its legacy query error code here ("AWS.SimpleQueueService.NonExistentQueue;Sender").
    if (std::string queryError = response.header("x-amzn-query-error"); !queryError.empty()) {
        code = queryError.substr(0, queryError.find(';'));
    }
    if (code.empty()) code = sanitizeErrorCode(response.header("x-amzn-ErrorType"));
    if (code.empty()) code = sanitizeErrorCode(parsed.code);
    if (code.empty() && !parsed.oauthError.empty()) {
        code = oauthErrorCodeToException(parsed.oauthError);
        if (code.empty()) code = parsed.oauthError;
    }

    std::string message = parsed.message;
    if (code.empty()) {
        const StatusText* text = statusText(status);
        // No AWS error: a sentence of ours saying what failed and how, with the server's own short
        // line when it gave one (a proxy's, a stand-in's), which alone would not say which call
        // failed. A message in AWS's own form (API Gateway's {"message": ...}) is shown as AWS wrote it.
        const std::string answered = std::string(call) + " failed: the server answered HTTP " + std::to_string(status) +
                                     (text ? std::string(" (") + text->phrase + ")" : std::string());
        if (body.empty()) {
            code = text ? text->code : "Http" + std::to_string(status);
        } else {
            code = "Http" + std::to_string(status);
            if (message.empty() && !parsed.recognised && usableAsMessage(body)) {
                message = call.empty() ? std::string(body) : answered + ": " + std::string(body);
            }
        }
        if (message.empty() && !call.empty()) {
            message = answered + " without details.";
        } else if (message.empty() && body.empty() && text) {
            message = text->phrase;
        }
    }
    // A code alone ("UnknownOperationException") does not say which request it refused.
    if (message.empty() && !call.empty()) message = std::string(call) + " failed: " + code + ".";
    return AwsServiceError(std::move(code), std::move(message), status, std::move(requestId));
}

bool isThrottlingErrorCode(std::string_view code) {
    static constexpr std::array<std::string_view, 14> codes{
        "Throttling",          "ThrottlingException",       "ThrottledException",
        "RequestThrottledException", "TooManyRequestsException", "ProvisionedThroughputExceededException",
        "TransactionInProgressException", "RequestLimitExceeded", "BandwidthLimitExceeded",
        "LimitExceededException", "RequestThrottled", "SlowDown",
        "PriorRequestNotComplete", "EC2ThrottledException"};
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool isTransientErrorCode(std::string_view code) {
    return code == "RequestTimeout" || code == "RequestTimeoutException" || code == "InternalError";
}

bool isRetryableError(const AwsServiceError& error) {
    const int s = error.httpStatus();
    if (s == 500 || s == 502 || s == 503 || s == 504) return true;
    return isThrottlingErrorCode(error.code()) || isTransientErrorCode(error.code());
}

}  // namespace pelko::aws
