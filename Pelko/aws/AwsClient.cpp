#include "Pelko/aws/AwsClient.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/Crypto.h"
#include "Pelko/aws/JsonDocument.h"
#include "Pelko/aws/ProtocolErrors.h"
#include "Pelko/aws/SigV4Signer.h"
#include "Pelko/aws/Url.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>
#include <random>
#include <thread>

#ifndef PELKO_VERSION
#define PELKO_VERSION "0"
#endif

namespace pelko::aws {

namespace {

const char* const kUserAgent = "Pelko/" PELKO_VERSION;

// A bucket name that can be the first label of a TLS-verified host name: lower-case letters, digits
// and hyphens, 3 to 63 characters, no dots (a dot would not match the *.s3 wildcard certificate).
bool virtualHostable(std::string_view bucket) {
    if (bucket.size() < 3 || bucket.size() > 63) return false;
    for (char c : bucket) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    }
    return bucket.front() != '-' && bucket.back() != '-';
}

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) {
        s.remove_prefix(1);
    }
    return s;
}

// S3 may answer CopyObject, UploadPartCopy and CompleteMultipartUpload with 200 and an <Error>
// document when the work failed after the headers were sent.
bool isErrorDocument(std::string_view body) {
    std::string_view head = trimLeft(body).substr(0, 256);
    if (head.find("<Error>") == std::string_view::npos && head.find("<Error ") == std::string_view::npos) {
        return false;
    }
    XmlDocument doc = XmlDocument::tryParse(body);
    return !doc.empty() && doc.root().name() == "Error";
}

// A streamed transfer slower than this over its stall window counts as stalled: at a kilobyte a
// second an object of any size takes days, and a server trickling a byte a second would hold the
// download open for ever.
constexpr std::size_t kStreamedLowSpeedLimit = 1024;

// A call that reads back keeps this share of its time (a third) for the read after its last
// attempt: an attempt that hangs until the deadline would otherwise leave the read none.
constexpr int kReadBackShare = 3;

// The wait before retry number `failedAttempt` (0 for the first retry): rand(0,1) x base x 2^n, at
// most maxBackoff in the standard and adaptive modes (the legacy mode has no cap of its own; the
// call's deadline bounds it); a service whose legacy settings fix the base waits exactly
// base x 2^n.
std::chrono::milliseconds backoffDelay(const RetryOptions& retry, int failedAttempt, const LegacyRetrySettings* legacy) {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    const double cap = legacy ? 86'400'000.0 : static_cast<double>(retry.maxBackoff.count());
    const bool fixed = legacy && legacy->fixedBase;
    double ceiling = static_cast<double>(fixed ? legacy->fixedBase->count() : retry.baseDelay.count());
    for (int i = 0; i < failedAttempt && ceiling < cap; ++i) ceiling *= 2;
    ceiling = std::min(ceiling, cap);
    if (fixed) return std::chrono::milliseconds(static_cast<long long>(ceiling));
    std::uniform_real_distribution<double> jitter(0.0, 1.0);
    return std::chrono::milliseconds(static_cast<long long>(jitter(rng) * ceiling));
}

// The errors each mode retries: the standard and adaptive modes the transient and throttling ones
// and those the service's model marks retryable; the legacy mode those of the retry data, per
// service and status.
bool retryableIn(RetryMode mode, const ServiceInfo& service, const AwsServiceError& error) {
    if (mode == RetryMode::legacy) return legacyRetryable(service.endpointPrefix, error.httpStatus(), error.code());
    return isRetryableError(error) || error.code() == "IDPCommunicationError" ||
           modeledRetryable(service.endpointPrefix, error.code());
}

// An answer whose x-amz-crc32 header names another checksum than its body's (DynamoDB).
bool damagedInTransit(const HttpResponse& response) {
    if (!hasHeader(response.headers, "x-amz-crc32")) return false;
    const std::string value = response.header("x-amz-crc32");
    std::uint32_t expected = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), expected);
    if (error != std::errc() || end != value.data() + value.size()) return true;
    return crc32(response.body) != expected;
}

SigningParams signingParamsFor(const ServiceInfo& service, const ResolvedEndpoint& endpoint, TimePoint time) {
    SigningParams params;
    params.region = endpoint.signingRegion;
    params.service = service.signingName.empty() ? service.endpointPrefix : service.signingName;
    params.time = time;
    if (service.signsPathAsSent) {
        params.normalizePath = false;
        params.doubleEncodePath = false;
        params.addContentSha256Header = true;
    }
    return params;
}

std::string restOperation(const RestRequest& request) {
    return request.operation.empty() ? request.method + " request" : request.operation;
}

// Our own sentence for a failure below HTTP: what was called, and what went wrong in words of ours
// (libcurl's texts, such as "Operation too slow", tell a person nothing).
std::string transportFailureText(const std::string& call, const std::string& host, const TransportError& error,
                                 std::optional<std::chrono::milliseconds> deadlineReached, std::size_t maxBytes) {
    const std::string via = error.proxy().empty() ? std::string() : " through the proxy " + error.proxy();
    if (error.proxyStatus() == 407) {
        return call + " failed: could not connect to " + host + via +
               ": the proxy asks for credentials (HTTP 407) that were not given or not accepted.";
    }
    if (error.proxyStatus() != 0 && error.requestMayHaveBeenSent()) {
        return call + " failed: the proxy " + error.proxy() + " answered HTTP " + std::to_string(error.proxyStatus()) +
               " in place of " + host + ".";
    }
    if (error.proxyStatus() != 0) {
        return call + " failed: could not connect to " + host + via + ": the proxy refused with HTTP " +
               std::to_string(error.proxyStatus()) + ".";
    }
    switch (error.kind()) {
    case TransportError::Kind::connect: return call + " failed: could not connect to " + host + via + ".";
    case TransportError::Kind::timeout:
        if (deadlineReached) {
            return call + " failed: " + host + via + " gave no complete answer within " +
                   std::to_string((deadlineReached->count() + 999) / 1000) + " seconds.";
        }
        return call + " failed: " + host + via + " stopped answering.";
    case TransportError::Kind::tls:
        return call + " failed: a secure connection to " + host + via + " could not be made.";
    case TransportError::Kind::certificate:
        return call + " failed: a secure connection to " + host + via + " could not be made: " +
               TransportError::tlsPartWords(error.tlsPart()) + ".";
    case TransportError::Kind::tooLarge:
        return call + " failed: the answer of " + host + via + " is larger than " + std::to_string(maxBytes / (1024 * 1024)) +
               " MB.";
    case TransportError::Kind::other: break;
    }
    return call + " failed: the connection to " + host + via + " broke off.";
}

// A CA bundle that cannot be read, or holds no certificate, is the user's setting to mend, not a
// failed connection: the text names the file and where it was set. Only a regular file is read (a
// FIFO would block the call for as long as nobody writes to it), and only as far as its first
// certificate.
void checkCaBundle(const std::string& path, const std::string& setting) {
    if (path.empty()) return;
    const std::string named = "The CA bundle " + path + (setting.empty() ? std::string() : " (" + setting + ")");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    int error = fd < 0 ? errno : 0;
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) != 0) error = errno;
    if (fd >= 0 && error == 0 && S_ISDIR(st.st_mode)) error = EISDIR;
    if (fd >= 0 && error == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw AwsClientError(AwsClientError::Kind::configuration, named + " is not a regular file.");
    }
    bool holdsCertificate = false;
    if (fd >= 0 && error == 0) {
        // PEM's "-----BEGIN CERTIFICATE-----" (or TRUSTED / X509 CERTIFICATE): the marker's end.
        static constexpr std::string_view kMarker = "CERTIFICATE-----";
        constexpr std::size_t kMostRead = 64u << 20;
        std::string window;
        std::size_t total = 0;
        char chunk[16384];
        while (!holdsCertificate && total < kMostRead) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = errno;
                break;
            }
            if (n == 0) break;
            total += static_cast<std::size_t>(n);
            window.append(chunk, static_cast<std::size_t>(n));
            holdsCertificate = window.find(kMarker) != std::string::npos;
            if (window.size() > kMarker.size()) window.erase(0, window.size() - kMarker.size());
        }
    }
    if (fd >= 0) ::close(fd);
    if (error != 0) throw AwsClientError(AwsClientError::Kind::configuration, named + " cannot be read: " + std::strerror(error) + ".");
    if (!holdsCertificate) {
        throw AwsClientError(AwsClientError::Kind::configuration,
                             named + " holds no certificates: it must hold the PEM certificates of the authorities to trust.");
    }
}

std::string dumpJson(const nlohmann::json& input) {
    if (input.is_null()) return "{}";
    try {
        return input.dump();
    } catch (const nlohmann::json::type_error&) {
        throw AwsClientError(AwsClientError::Kind::configuration, "The request holds text that is not valid UTF-8");
    }
}

}  // namespace

struct AwsClient::ClockWatchers {
    std::mutex mutex;
    std::vector<ServiceClockBounds*> calls;

    // `bounds` watched for as long as the Watch lasts.
    class Watch {
    public:
        Watch(ClockWatchers& watchers, ServiceClockBounds& bounds) : watchers_(watchers), bounds_(&bounds) {
            std::lock_guard lock(watchers_.mutex);
            watchers_.calls.push_back(bounds_);
        }
        ~Watch() {
            std::lock_guard lock(watchers_.mutex);
            watchers_.calls.erase(std::find(watchers_.calls.begin(), watchers_.calls.end(), bounds_));
        }
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

    private:
        ClockWatchers& watchers_;
        ServiceClockBounds* bounds_;
    };
};

AwsClient::AwsClient(const ServiceInfo& service, ClientConfig config)
    : service_(service), config_(std::move(config)), clockWatchers_(std::make_shared<ClockWatchers>()) {
    if (!config_.transport) config_.transport = defaultHttpTransport();
    if (!config_.env) config_.env = processEnvironment();
    endpoint_ = resolveEndpoint(service_, config_.region, config_.endpointOverrides, config_.env);
    if (config_.retry.mode != RetryMode::legacy) retryQuota_ = std::make_shared<RetryQuota>();
    if (config_.retry.mode == RetryMode::adaptive) rateLimiter_ = std::make_shared<AdaptiveRateLimiter>();
    checksCrc32_ = checksAnswerCrc32(service_.endpointPrefix);
    if (config_.retry.mode == RetryMode::legacy) {
        legacyRetry_ = &legacyRetrySettings(service_.endpointPrefix);
        if (config_.retry.defaultAttempts) config_.retry.maxAttempts = legacyRetry_->maxAttempts;
    }
}

XmlDocument AwsClient::callQuery(std::string_view action, const QueryParams& params, const CallOptions& options) {
    QueryParams all;
    all.add("Action", std::string(action));
    all.add("Version", service_.apiVersion);
    for (const auto& [key, value] : params.items()) all.add(key, value);

    HttpRequest request;
    request.method = "POST";
    request.url = endpoint_.url + "/";
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded; charset=utf-8");
    request.body = all.encode();
    std::optional<HttpResponse> response = send(std::move(request), true, action, options);
    if (!response) return {};
    return XmlDocument::parse(response->body);
}

XmlNode AwsClient::queryOutput(const XmlDocument& answer, std::string_view action) const {
    if (service_.protocol == Protocol::ec2) return answer.root();
    return answer.root().child(std::string(action) + "Result");
}

JsonDocument AwsClient::callJson(std::string_view operation, const nlohmann::json& input, const CallOptions& options) {
    return JsonDocument::parse(callJsonText(operation, input, options), operation);
}

std::string AwsClient::callJsonText(std::string_view operation, const nlohmann::json& input, const CallOptions& options) {
    HttpRequest request;
    request.method = "POST";
    request.url = endpoint_.url + "/";
    request.headers.emplace_back("Content-Type", "application/x-amz-json-" +
                                                     (service_.jsonVersion.empty() ? std::string("1.0") : service_.jsonVersion));
    request.headers.emplace_back("X-Amz-Target", service_.targetPrefix + "." + std::string(operation));
    if (service_.queryCompatible) request.headers.emplace_back("x-amzn-query-mode", "true");
    request.body = dumpJson(input);
    std::optional<HttpResponse> response = send(std::move(request), false, operation, options);
    return response ? std::move(response->body) : std::string();
}

HttpRequest AwsClient::buildRest(const RestRequest& rest) const {
    Url url = Url::parse(endpoint_.url);
    std::string basePath = url.path;
    while (!basePath.empty() && basePath.back() == '/') basePath.pop_back();

    std::string path = rest.path.empty() ? "/" : rest.path;
    if (path.front() != '/') path.insert(path.begin(), '/');
    if (service_.bucketAddressing && !rest.bucket.empty()) {
        if (!endpoint_.custom && virtualHostable(rest.bucket)) {
            url.host = rest.bucket + "." + url.host;
        } else {
            path = "/" + uriEncode(rest.bucket) + (path == "/" ? std::string() : path);
        }
    }
    url.path = basePath + path;
    url.query = rest.query.encode();

    HttpRequest request;
    request.method = rest.method;
    request.url = url.toString();
    request.headers = rest.headers;
    request.body = rest.body;
    request.bodyFile = rest.bodyFile;
    request.responseFile = rest.responseFile;
    if (rest.contentMd5) setHeader(request.headers, "Content-MD5", base64Encode(md5(rest.body)));
    const bool hasBody = !rest.body.empty() || !rest.bodyFile.empty();
    if (service_.protocol == Protocol::restJson && hasBody && !hasHeader(request.headers, "Content-Type")) {
        request.headers.emplace_back("Content-Type", "application/json");
    }
    return request;
}

RestResponse AwsClient::callRest(const RestRequest& request, const CallOptions& options) {
    std::optional<HttpResponse> response = send(buildRest(request), false, restOperation(request), options);
    if (!response) return RestResponse{204, {}, {}};
    return RestResponse{response->status, std::move(response->headers), std::move(response->body)};
}

JsonDocument AwsClient::callRestJson(const RestRequest& request, const CallOptions& options) {
    const std::string operation = restOperation(request);
    std::optional<HttpResponse> response = send(buildRest(request), false, operation, options);
    return JsonDocument::parse(response ? response->body : std::string(), operation);
}

XmlDocument AwsClient::callRestXml(const RestRequest& request, const CallOptions& options) {
    std::optional<HttpResponse> response = send(buildRest(request), true, restOperation(request), options);
    if (!response || trimLeft(response->body).empty()) return {};
    return XmlDocument::parse(response->body);
}

std::string AwsClient::presignUrl(const RestRequest& rest, std::chrono::seconds expires) {
    if (!config_.credentials) {
        throw AwsClientError(AwsClientError::Kind::credentials, "A presigned URL needs credentials");
    }
    HttpRequest request = buildRest(rest);
    request.body.clear();
    request.bodyFile.clear();
    request.responseFile.clear();
    const TimePoint now = config_.clock ? config_.clock() : std::chrono::system_clock::now();
    SigningParams params = signingParamsFor(service_, endpoint_, now);
    params.signBody = false;  // the payload of a presigned request is not known in advance
    params.addContentSha256Header = false;
    params.expires = expires;
    SigV4Signer::presign(request, config_.credentials->credentials(), params);
    return request.url;
}

const nlohmann::json& emptyJsonObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

TimePoint AwsClient::localNow() const {
    return config_.clock ? config_.clock() : std::chrono::system_clock::now();
}

SteadyTime AwsClient::steadyNow() const {
    return config_.steadyClock ? config_.steadyClock() : std::chrono::steady_clock::now();
}

void ServiceClockBounds::note(TimePoint date, SteadyTime sent, SteadyTime answered) {
    // Written at or after our `sent` and no later than `answered`, within [date, date + 1 s).
    const std::chrono::nanoseconds atLeast = date.time_since_epoch() - answered.time_since_epoch();
    const std::chrono::nanoseconds lessThan = date.time_since_epoch() + std::chrono::seconds(1) - sent.time_since_epoch();
    std::lock_guard lock(mutex_);
    if (!ahead_) {
        ahead_.emplace(atLeast, lessThan);
    } else {
        ahead_->first = std::max(ahead_->first, atLeast);
        ahead_->second = std::min(ahead_->second, lessThan);
    }
    if (ahead_->first >= ahead_->second) disagree_ = true;
}

std::optional<ServiceTimeSpan> ServiceClockBounds::at(SteadyTime moment) const {
    std::lock_guard lock(mutex_);
    if (!ahead_ || disagree_) return std::nullopt;
    const auto ours = std::chrono::duration_cast<TimePoint::duration>(moment.time_since_epoch());
    return ServiceTimeSpan{TimePoint(ours + std::chrono::duration_cast<TimePoint::duration>(ahead_->first)),
                           TimePoint(ours + std::chrono::duration_cast<TimePoint::duration>(ahead_->second))};
}

bool ServiceClockBounds::told() const {
    std::lock_guard lock(mutex_);
    return ahead_.has_value();
}

void AwsClient::noteServiceClock(const HttpResponse& response, SteadyTime sent, SteadyTime answered) {
    // A missing or unreadable Date tells nothing: the offset stays as unknown as it was.
    const std::string date = response.header("Date");
    if (date.empty()) return;
    const std::optional<TimePoint> service = parseAwsTimestamp(date);
    if (!service) return;
    std::lock_guard lock(clockWatchers_->mutex);
    for (ServiceClockBounds* call : clockWatchers_->calls) call->note(*service, sent, answered);
}

CreatedWhen ReadBackContext::whenCreated(TimePoint created) const {
    // The service's clock at the call's start lies in [earliest, latest); the creation in
    // [created, created + resolution). With no bound known, the clocks tell nothing.
    const std::optional<ServiceTimeSpan> start = serviceClock.at(began);
    if (!start) return CreatedWhen::about;
    const bool wholeSecond = created.time_since_epoch() % std::chrono::seconds(1) == TimePoint::duration::zero();
    const auto resolution = wholeSecond ? std::chrono::milliseconds(1000) : std::chrono::milliseconds(1);
    if (created + resolution <= start->earliest) return CreatedWhen::before;
    if (created >= start->latest) return CreatedWhen::since;
    return CreatedWhen::about;
}

namespace {

bool holds(const std::vector<std::string>& codes, const std::string& code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// `first` and `second` as two sentences: `first` ends with a full stop when the service's own
// message did not (Route 53's do not).
std::string sentences(std::string first, std::string_view second) {
    if (second.empty()) return first;
    while (!first.empty() && (first.back() == ' ' || first.back() == '\n' || first.back() == '\r')) first.pop_back();
    if (first.empty()) return std::string(second);
    if (first.back() != '.' && first.back() != '!' && first.back() != '?') first += '.';
    return first + " " + std::string(second);
}

// What a read-back found, or why it could not find anything.
struct ReadBackOutcome {
    ReadBackFinding finding;
    std::string failure;  // the read's own failure; empty when it read
};

// What a failure adds of an attempt that may have been carried out: `lead` ("It may have been
// carried out", with what became of the call), then what reading it back told, if it read.
std::string maybeDoneWith(const std::string& lead, const std::optional<ReadBackOutcome>& outcome) {
    if (!outcome) return lead + ".";
    if (!outcome->failure.empty()) return lead + "; reading it back failed: " + outcome->failure;
    if (outcome->finding.outcome == ReadBackFinding::Outcome::undecided) return sentences(lead + ".", outcome->finding.shows);
    return outcome->finding.shows;
}

// A header that would end the request's head early, or start another, is refused before anything
// is sent.
void checkHeaders(const HttpHeaders& headers) {
    for (const auto& [name, value] : headers) {
        if (name.empty() || name.find_first_of(":\r\n") != std::string::npos ||
            value.find_first_of("\r\n") != std::string::npos) {
            throw AwsClientError(AwsClientError::Kind::configuration, "A request header holds a line break");
        }
    }
}

// The HTTP options of one attempt: the client's, with the call's own bounds, a streamed transfer's
// stall rule within `stallLeft` of its budget, and no more than `timeLeft` of the call's deadline
// (none: the call has none).
HttpOptions attemptOptions(const HttpOptions& configured, const CallOptions& options,
                           std::optional<std::chrono::milliseconds> stallLeft,
                           std::optional<std::chrono::milliseconds> timeLeft) {
    HttpOptions http = configured;
    if (options.readTimeout) http.readTimeout = *options.readTimeout;
    // The answer of a request whose work grows with its size comes once that work is done: the
    // wait for its first byte grows as much as its deadline does.
    http.readTimeout += options.extraTime;
    if (options.maxResponseBytes) http.maxResponseBytes = std::min(http.maxResponseBytes, *options.maxResponseBytes);
    if (stallLeft) {
        http.lowSpeedLimit = std::max(http.lowSpeedLimit, kStreamedLowSpeedLimit);
        http.readTimeout = std::min(http.readTimeout, *stallLeft);
    }
    if (timeLeft) {
        const auto left = std::max(*timeLeft, std::chrono::milliseconds(1));
        if (http.totalTimeout.count() == 0 || left < http.totalTimeout) http.totalTimeout = left;
    }
    return http;
}

// Whether another attempt would meet the same failure below HTTP: an answer too large, a
// certificate that cannot be verified, a proxy's refusal. Such a failure is told at once.
bool metAgain(const TransportError& e) {
    return e.kind() == TransportError::Kind::tooLarge || e.kind() == TransportError::Kind::certificate ||
           e.proxyStatus() != 0;
}

// The text of a call that ends with its attempt's failure below HTTP. `timeLeft`: what was left of
// the attempts' time (`budget` in all) when it failed, for a call with a deadline (`bounded`).
std::string attemptFailureText(const std::string& call, const std::string& url, const TransportError& e,
                               const HttpOptions& configured, const HttpOptions& http, bool bounded,
                               std::chrono::milliseconds timeLeft, std::chrono::milliseconds budget) {
    // The transport's clock and ours may differ by a millisecond or two: an attempt that had no
    // more than what was left of the deadline, and no shorter bound of its own, timed out by the
    // deadline even while our clock still shows a moment left.
    const bool onlyTheDeadlineBound =
        (configured.totalTimeout.count() == 0 || http.totalTimeout < configured.totalTimeout) &&
        http.totalTimeout < http.readTimeout && http.totalTimeout < http.connectTimeout;
    const bool outOfTime =
        bounded && e.kind() == TransportError::Kind::timeout && (timeLeft.count() <= 0 || onlyTheDeadlineBound);
    std::string text = transportFailureText(call, Url::parse(url).hostHeader(), e,
                                            outOfTime ? std::optional(budget) : std::nullopt, http.maxResponseBytes);
    if ((e.kind() == TransportError::Kind::tls || e.kind() == TransportError::Kind::certificate) && !http.caBundle.empty()) {
        text += " Only the certificates of the CA bundle " + http.caBundle + " are trusted.";
    }
    return text;
}

// The end of the action that the calls on this thread run within, while a write reads what it acts
// on before or after its attempts: those reads end by the write's deadline, not by deadlines of
// their own.
struct ActionBound {
    SteadyTime end;
    // What the action had in all, for the texts of a call it cut short.
    std::chrono::milliseconds budget;
};

thread_local const ActionBound* enclosingAction = nullptr;

// `end` the end of the calls on this thread while the scope lasts. Scopes nest; the earliest end
// holds.
class WithinAction {
public:
    // None: the action has no end of its own (a streamed transfer), and the reads keep theirs.
    WithinAction(std::optional<SteadyTime> end, std::chrono::milliseconds budget) : previous_(enclosingAction) {
        if (!end || (previous_ && previous_->end <= *end)) return;
        bound_.emplace(ActionBound{*end, budget});
        enclosingAction = &*bound_;
    }
    ~WithinAction() { enclosingAction = previous_; }
    WithinAction(const WithinAction&) = delete;
    WithinAction& operator=(const WithinAction&) = delete;

private:
    const ActionBound* previous_;
    std::optional<ActionBound> bound_;
};

// The failure that ends a call, as it stands before the rule of an uncertain call adds to it: the
// service's refusal, or our sentence for a failure below HTTP.
struct CallFailure {
    std::optional<AwsServiceError> refusal;
    std::string text;
    // One of the call's read-back codes, met by a retry after an attempt that may have been carried
    // out; empty otherwise.
    std::string metCode;
};

}  // namespace

void AwsClient::pause(std::chrono::milliseconds delay, bool beforeRetry) const {
    // Every wait before a retry goes through the sleep hook, a zero one too (full jitter may draw
    // it), so that what a test records is one wait per retry; the send-rate hold waits only when
    // it holds.
    if (delay.count() <= 0 && !(beforeRetry && config_.retry.sleep)) return;
    if (config_.retry.sleep) {
        config_.retry.sleep(delay);
    } else {
        std::this_thread::sleep_for(delay);
    }
}

HttpRequest AwsClient::requestOfAttempt(const HttpRequest& request, const std::optional<AwsCredentials>& credentials,
                                        bool sendOnce) const {
    HttpRequest attempt = request;
    if (credentials) {
        SigningParams params = signingParamsFor(service_, endpoint_, localNow());
        // A streamed body is not read twice; S3 accepts it unsigned over TLS.
        params.signBody = attempt.bodyFile.empty();
        SigV4Signer::sign(attempt, *credentials, params);
    }
    // Added after signing, so a proxy that rewrites it cannot break the signature.
    setHeader(attempt.headers, "User-Agent", kUserAgent);
    // Nor may the transport send a write that is neither idempotent nor tokened again on its own.
    attempt.sendOnce = sendOnce;
    return attempt;
}

std::optional<HttpResponse> AwsClient::send(HttpRequest request, bool expectXml, std::string_view operation,
                                            const CallOptions& options) {
    checkHeaders(request.headers);
    checkCaBundle(config_.http.caBundle, config_.caBundleSetting);
    const bool sign = config_.credentials && !service_.unsignedRequests;
    const int maxAttempts = std::max(1, config_.retry.maxAttempts);
    const bool checkErrorIn200 = expectXml && service_.errorDocumentIn200 && request.responseFile.empty();
    const std::string call = service_.sdkServiceId + " " + std::string(operation);

    // The first attempt's credentials before anything else, the deadline included: getting them may
    // wait for the user (an MFA code), which is no part of the time the call may take, and a user who
    // declines ends the call before any step of it, the read before the write too, asks again.
    std::optional<AwsCredentials> firstCredentials;
    if (sign) firstCredentials = config_.credentials->credentials();

    // A transfer streamed from or to a file takes as long as it takes; every other call, retries,
    // waits and its reads before and after the write included, ends by its deadline, and a call
    // made within another's (a read of a write's) by that one's too.
    const bool streamed = !request.bodyFile.empty() || !request.responseFile.empty();
    const auto ownDeadline = options.deadline.value_or(config_.deadline);
    auto budget = ownDeadline + options.extraTime;
    std::optional<SteadyTime> deadline;
    if (!streamed) {
        deadline = steadyNow() + budget;
        if (enclosingAction && enclosingAction->end < *deadline) {
            deadline = enclosingAction->end;
            budget = enclosingAction->budget;
        }
    }
    // A call that reads back keeps a share of its time for that read, which comes after every
    // attempt: the read before and the attempts end by `attemptsEnd`. The time added for a large
    // request's work (extraTime) is the attempts' own.
    const bool readsBack = options.readBack || options.readBefore;
    const auto kept = readsBack ? std::min(ownDeadline, budget) / kReadBackShare : std::chrono::milliseconds(0);
    const std::optional<SteadyTime> attemptsEnd = deadline ? std::optional(*deadline - kept) : std::nullopt;
    const auto attemptsBudget = budget - kept;
    auto attemptTimeLeft = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(*attemptsEnd - steadyNow());
    };
    // A streamed transfer may stall and be tried again, but its stalls and the waits between its
    // attempts end, all together, within the same budget: each attempt's stall window is at most
    // what is left of it.
    std::chrono::milliseconds stallLeft = budget;

    // A call that may read back watches the service's clock from here on, by every answer the client
    // has (the read before its first attempt's, its own, its read-back's) until it ends; then it
    // reads what it acts on as it stands before the write, if its read-back asks.
    ServiceClockBounds serviceClock;
    std::optional<ClockWatchers::Watch> watching;
    ReadBack callReadBack = options.readBack;
    if (readsBack) {
        watching.emplace(*clockWatchers_, serviceClock);
        if (options.readBefore) {
            const WithinAction within(attemptsEnd, attemptsBudget);
            callReadBack = options.readBefore(*this);
        }
    }
    // A read before that took all the time the attempts had leaves none to send the write in: it
    // was not sent.
    if (attemptsEnd && attemptTimeLeft().count() <= 0) {
        throw AwsClientError(AwsClientError::Kind::transport,
                             call + " failed: " + Url::parse(request.url).hostHeader() + " gave no complete answer within " +
                                 std::to_string((attemptsBudget.count() + 999) / 1000) + " seconds. It was not sent.");
    }
    // A resource this call makes has a creation time at or after this moment.
    const SteadyTime began = steadyNow();

    // A write that is neither idempotent nor tokened goes out again only after a failure that shows
    // it was not carried out; and once an attempt may have been carried out, a retry's "not found"
    // (for a delete) or "already exists" (for a tokened create) is that attempt's doing.
    const bool repeatable = options.idempotency != Idempotency::notIdempotent;
    const std::vector<std::string>* doneCodes = options.idempotency == Idempotency::deletion  ? &service_.notFoundCodes
                                                : options.idempotency == Idempotency::tokened ? &service_.alreadyExistsCodes
                                                                                              : nullptr;
    bool mayHaveBeenCarriedOut = false;
    // Reads the resource back, once in the call's life, to find out what an attempt whose answer
    // was lost did.
    auto readBack = [&](const std::string& metCode) -> std::optional<ReadBackOutcome> {
        if (!callReadBack) return std::nullopt;
        const ReadBackContext context{*this, began, serviceClock, metCode};
        const WithinAction within(deadline, budget);
        try {
            ReadBackOutcome outcome{callReadBack(context), {}};
            if (outcome.finding.outcome == ReadBackFinding::Outcome::notDone && outcome.finding.shows.empty()) {
                outcome.finding.shows = "Reading it back does not show it done.";
            }
            return outcome;
        } catch (const std::exception& e) {
            return ReadBackOutcome{{}, e.what()};
        }
    };
    // The one rule of a call given up. Once an attempt may have been carried out (its answer was
    // lost or damaged, or was a failure of the service that may come after the work, a 5xx), a
    // write, or any call with a read-back, finds out or says so, whatever failure came last: the
    // read-back decides when there is one (the call is done when the read shows it), and the failure
    // says what the read showed, or that the write may have been carried out. A read's or an
    // idempotent write's failure says nothing of the kind: such a call may be sent again as it is.
    const bool tellsItMayHaveBeenDone = options.idempotency != Idempotency::idempotent || callReadBack;
    auto giveUp = [&](const CallFailure& failure) -> std::optional<HttpResponse> {
        std::string ending;
        if (mayHaveBeenCarriedOut && tellsItMayHaveBeenDone) {
            const std::optional<ReadBackOutcome> outcome = readBack(failure.metCode);
            if (outcome && outcome->finding.done()) return std::nullopt;
            if (!failure.metCode.empty()) {
                // The service's refusal stands, with what the read showed of the earlier attempt.
                ending = maybeDoneWith("An earlier attempt may have been carried out", outcome);
            } else if (repeatable) {
                ending = maybeDoneWith("It may have been carried out", outcome);
            } else if (outcome && outcome->failure.empty() &&
                       outcome->finding.outcome == ReadBackFinding::Outcome::notDone) {
                ending = sentences("It was not sent again.", outcome->finding.shows);
            } else {
                ending = maybeDoneWith("It may have been carried out, so it was not sent again", outcome);
            }
        }
        if (!failure.refusal) throw AwsClientError(AwsClientError::Kind::transport, sentences(failure.text, ending));
        const AwsServiceError& refusal = *failure.refusal;
        if (ending.empty()) throw refusal;
        throw AwsServiceError(refusal.code(), sentences(refusal.message(), ending), refusal.httpStatus(),
                              refusal.requestId());
    };
    // What this call's last retry took of the quota, given back when the call succeeds.
    int quotaTaken = 0;
    // A retry's credentials. When they cannot be had (the user declined the MFA code they needed
    // anew), the call ends there: a read-back would need them too, and ask again. Only what an earlier
    // attempt may have done is said.
    auto retryCredentials = [&]() -> AwsCredentials {
        try {
            return config_.credentials->credentials();
        } catch (const AwsClientError& e) {
            if (!mayHaveBeenCarriedOut || !tellsItMayHaveBeenDone) throw;
            throw AwsClientError(e.kind(), sentences(e.what(), "An earlier attempt may have been carried out."));
        }
    };

    // Whether another attempt may follow the failed attempt `attempt`: attempts remain, the wait
    // before it still ends before the deadline and, in the standard and adaptive modes, the quota has
    // `quotaCost` left for it. Waits when it may.
    auto retryAfter = [&](int attempt, int quotaCost) -> bool {
        if (attempt + 1 >= maxAttempts) return false;
        const auto delay = backoffDelay(config_.retry, attempt, legacyRetry_);
        if (attemptsEnd && delay >= attemptTimeLeft()) return false;
        if (streamed && delay >= stallLeft) return false;
        if (retryQuota_) {
            if (!retryQuota_->acquire(quotaCost)) return false;
            quotaTaken = quotaCost;
        }
        if (streamed) stallLeft -= delay;
        pause(delay, true);
        return true;
    };

    for (int attempt = 0;; ++attempt) {
        // The adaptive mode holds every attempt, the first one included, to its send rate once
        // the service has throttled this client.
        if (rateLimiter_) {
            auto delay = rateLimiter_->reserve();
            if (attemptsEnd) delay = std::min(delay, std::max(attemptTimeLeft(), std::chrono::milliseconds(0)));
            pause(delay);
        }
        // Every attempt is signed anew: a fresh date, and credentials the provider may have refreshed.
        // The answer's Date is set against this moment too, as the attempt goes out just after it.
        const SteadyTime sent = steadyNow();
        const HttpRequest attemptRequest =
            requestOfAttempt(request, sign ? std::optional(attempt == 0 ? *firstCredentials : retryCredentials()) : std::nullopt,
                             !repeatable);
        const HttpOptions http = attemptOptions(config_.http, options, streamed ? std::optional(stallLeft) : std::nullopt,
                                                attemptsEnd ? std::optional(attemptTimeLeft()) : std::nullopt);
        auto retryAfterWait = [&](int quotaCost) { return retryAfter(attempt, quotaCost); };

        HttpResponse response;
        try {
            response = config_.transport->send(attemptRequest, http);
        } catch (const TransportError& e) {
            if (rateLimiter_) rateLimiter_->onAttemptEnded(false);
            if (streamed && e.kind() == TransportError::Kind::timeout) stallLeft -= http.readTimeout;
            const bool unsent = !e.requestMayHaveBeenSent();
            if (!unsent) mayHaveBeenCarriedOut = true;
            const int cost = e.kind() == TransportError::Kind::timeout ? RetryQuota::kTimeoutRetryCost : RetryQuota::kRetryCost;
            if (!metAgain(e) && (repeatable || unsent) && retryAfterWait(cost)) continue;
            const auto left = attemptsEnd ? attemptTimeLeft() : std::chrono::milliseconds(0);
            return giveUp({.refusal = std::nullopt,
                           .text = attemptFailureText(call, attemptRequest.url, e, config_.http, http,
                                                      attemptsEnd.has_value(), left, attemptsBudget),
                           .metCode = {}});
        }
        // The transport sent this attempt again after a connection died under it: its first send
        // may have been carried out.
        if (response.resent) mayHaveBeenCarriedOut = true;

        // A damaged answer (its checksum does not match) tells nothing, not even whether the work was
        // done: a call that may be repeated is sent again.
        if (checksCrc32_ && attemptRequest.responseFile.empty() &&
            damagedInTransit(response)) {
            if (rateLimiter_) rateLimiter_->onAttemptEnded(false);
            mayHaveBeenCarriedOut = true;
            if (repeatable && retryAfterWait(RetryQuota::kRetryCost)) continue;
            return giveUp({.refusal = std::nullopt,
                           .text = call + " failed: the answer of " + Url::parse(attemptRequest.url).hostHeader() +
                                   " was damaged on the way (its CRC32 checksum does not match).",
                           .metCode = {}});
        }
        noteServiceClock(response, sent, steadyNow());
        if (response.status >= 200 && response.status < 300) {
            if (!checkErrorIn200 || !isErrorDocument(response.body)) {
                if (rateLimiter_) rateLimiter_->onAttemptEnded(false);
                if (retryQuota_) retryQuota_->release(quotaTaken > 0 ? quotaTaken : RetryQuota::kNoRetryRefund);
                return response;
            }
        }
        AwsServiceError error = parseErrorResponse(service_, response, attemptRequest.method, call);
        // A throttling answer is a refusal to do the work; any other retryable one (a 5xx) may come
        // after the work was done.
        const bool refused = isThrottlingErrorCode(error.code());
        if (rateLimiter_) rateLimiter_->onAttemptEnded(refused);
        // A state the retry met (a delete under way, a name taken) that may be the earlier attempt's
        // doing, or not: the resource tells which.
        if (mayHaveBeenCarriedOut && callReadBack && holds(options.readBackCodes, error.code())) {
            return giveUp({.refusal = error, .text = {}, .metCode = error.code()});
        }
        if (mayHaveBeenCarriedOut && doneCodes && holds(*doneCodes, error.code())) return std::nullopt;
        const bool retryable = retryableIn(config_.retry.mode, service_, error);
        // Any failure of the service but a throttling one (a 5xx) may come after the work was done.
        if (!refused && (retryable || error.httpStatus() >= 500)) mayHaveBeenCarriedOut = true;
        if (retryable && (repeatable || refused) && retryAfterWait(RetryQuota::kRetryCost)) continue;
        return giveUp({.refusal = error, .text = {}, .metCode = {}});
    }
}

}  // namespace pelko::aws
