#pragma once
// One client per AWS API and region: builds the request of each protocol, resolves the endpoint,
// signs, sends with the retry mode of its settings and turns error answers into AwsServiceError.
// Service objects call it with the member names of botocore's models; the client knows no action.

#include "Pelko/aws/Credentials.h"
#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Endpoints.h"
#include "Pelko/aws/Http.h"
#include "Pelko/aws/JsonValue.h"
#include "Pelko/aws/QueryParams.h"
#include "Pelko/aws/RetryPolicy.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/aws/Xml.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pelko::aws {

// A moment of our steady clock, which no one sets: what a call's moments are measured on.
using SteadyTime = std::chrono::steady_clock::time_point;

// The retry modes of the AWS SDKs (retry_mode, AWS_RETRY_MODE).
enum class RetryMode {
    // Up to 5 attempts; the historic retryable errors; waits of rand(0,1) x 2^n seconds. Some
    // services have settings of their own (legacyRetrySettings: DynamoDB makes 10 attempts, waiting
    // 50 ms x 2^n) and error codes of their own (legacyRetryable).
    legacy,
    // Up to 3 attempts; transient and throttling errors; waits of rand(0,1) x min(2^n, 20) seconds,
    // within a retry quota that an endpoint failing again and again exhausts.
    standard,
    // standard, with a client-side rate that slows down after throttling answers and recovers.
    adaptive,
};

// The default number of attempts (the first one included) of a mode.
constexpr int defaultMaxAttempts(RetryMode mode) { return mode == RetryMode::legacy ? 5 : 3; }

struct RetryOptions {
    RetryMode mode = RetryMode::standard;
    // Every attempt, the first one included.
    int maxAttempts = defaultMaxAttempts(RetryMode::standard);
    // maxAttempts is the mode's default, as no max_attempts / AWS_MAX_ATTEMPTS set it: in the legacy
    // mode a service with a count of its own (DynamoDB) makes that many instead. A count a setting
    // gave always holds.
    bool defaultAttempts = false;
    // The n-th retry waits rand(0,1) x min(baseDelay x 2^n, maxBackoff).
    std::chrono::milliseconds baseDelay{1'000};
    std::chrono::milliseconds maxBackoff{20'000};
    // Tests replace the wait so retries do not sleep.
    std::function<void(std::chrono::milliseconds)> sleep;
};

struct ClientConfig {
    std::string region;
    // Null for the unsigned APIs (SSO, SSO OIDC).
    std::shared_ptr<CredentialsProvider> credentials;
    // Null = defaultHttpTransport().
    std::shared_ptr<HttpTransport> transport;
    EndpointOverrides endpointOverrides;
    EnvLookup env;  // null = processEnvironment()
    HttpOptions http;
    // Where http.caBundle was set ("AWS_CA_BUNDLE", "ca_bundle of the profile 'dev'"), for the text
    // of a bundle that cannot be read.
    std::string caBundleSetting;
    RetryOptions retry;
    // How long one call may take, every attempt and the waits between them included (and its reads
    // before and after the write, CallOptions::readBefore), before it gives up. Calls that stream a
    // body from or to a file are not bounded by it (they take as long as the transfer does) but by
    // the stall rule (HttpOptions::readTimeout, with a floor of a kilobyte a second): their stalls,
    // retries and waits included, end within this deadline.
    std::chrono::milliseconds deadline{30'000};
    // Tests pin the signing time; null = the system clock.
    std::function<TimePoint()> clock;
    // What a call measures its own time with, against the service's clock, for a read-back's
    // judgement of a creation time: a clock no one sets, so that a wall clock set anew during a call
    // moves no judgement. Tests pin it; null = std::chrono::steady_clock.
    std::function<SteadyTime()> steadyClock;
};

// How a call may be sent again after an attempt whose outcome is unknown (a connection that broke
// off or timed out once the request had gone out, a 5xx answer), and what the answer of such a
// retry means. The service object names it for each operation it sends; AWS's error codes for
// "not found" and "already exists" come from the service's ServiceInfo.
enum class Idempotency {
    // Reads, and writes whose repetition changes nothing more (a put of a whole value, a modify, an
    // attach, a tag): the standard retries.
    idempotent,
    // A delete (or a detach, removal, revoke, release): the standard retries; when a retry follows
    // an attempt that may have been carried out and meets the service's "not found", that attempt
    // did the work and the call is done.
    deletion,
    // A write that carries the idempotency token its model declares, generated once for the user's
    // action and the same in every attempt: the standard retries (AWS carries out one of them);
    // when a retry after an attempt that may have been carried out meets the service's "already
    // exists", the call is done.
    tokened,
    // A write that is neither idempotent nor tokened (an invocation, a message, a new access key, a
    // create without a token): sent again only when the failed attempt provably was not carried out,
    // that is when no byte of it reached the server or the answer was a throttling one. After a
    // reset, a time-out or a 5xx once it was sent, the failure is the caller's, unless the call
    // reads the resource back (CallOptions::readBack) and finds it done.
    notIdempotent,
};

class AwsClient;

// What reading a resource back found, after an attempt of a write whose outcome is unknown.
struct ReadBackFinding {
    enum class Outcome {
        // The resource is as this call made it: the call is done.
        done,
        // Not done: the read shows the write was not carried out, or not by this call.
        notDone,
        // Not done, and the read leaves open that the write was carried out all the same: it found the
        // resource not yet (a create that arrives late, or that the service shows only after a few
        // seconds), or one it cannot tell from this call's. The failure then still says that the write
        // may have been carried out.
        undecided,
    };
    Outcome outcome = Outcome::notDone;
    // What the read shows, as a sentence for the user ("The user 'alice' exists, created on
    // 2026-03-01T09:00:00Z, before this action."). Empty when done.
    std::string shows = {};

    bool done() const { return outcome == Outcome::done; }

    static ReadBackFinding madeByThisCall() { return {Outcome::done}; }
    static ReadBackFinding notDone(std::string shows) { return {Outcome::notDone, std::move(shows)}; }
    static ReadBackFinding undecidedBy(std::string shows) { return {Outcome::undecided, std::move(shows)}; }
};

// When a resource was created, against the moment the call began.
enum class CreatedWhen {
    // Surely before it: not this call's doing.
    before,
    // Too near it to tell, or not known: the service's clock is known only to the second its Date
    // headers give (not at all when none gave one), and a creation time given in whole seconds may
    // be up to a second later than it says.
    about,
    // Surely at or after it.
    since,
};

// When something happened by the service's clock: at or after `earliest` and before `latest`.
struct ServiceTimeSpan {
    TimePoint earliest;
    TimePoint latest;
};

// The service's clock against our steady clock, as the Date headers of answers bound it: the
// service wrote each one at a moment of its own within the second the header names, between our
// send of the request and the answer's arrival. The bounds of every answer noted hold at once, so
// the tightest of them are kept. Thread-safe.
class ServiceClockBounds {
public:
    void note(TimePoint date, SteadyTime sent, SteadyTime answered);
    // The service's clock at `moment` of ours; none while no answer told, or when answers told
    // bounds that cannot all hold (the service's clock was set anew, or its hosts' clocks differ).
    std::optional<ServiceTimeSpan> at(SteadyTime moment) const;
    // Whether any answer noted told the service's clock (at() may still know none, when they disagree).
    bool told() const;

private:
    mutable std::mutex mutex_;
    // The service's clock less ours: at least, and less than.
    std::optional<std::pair<std::chrono::nanoseconds, std::chrono::nanoseconds>> ahead_;
    bool disagree_ = false;
};

// What a read-back is given: the client to read with, when the call began, and why it reads.
struct ReadBackContext {
    AwsClient& client;
    // When the call began by our steady clock: just before its first attempt went out (after the
    // read before it, CallOptions::readBefore).
    SteadyTime began;
    // The service's clock as the answers the client had since just before the call bound it: the
    // read before the first attempt's, the attempts', and the read-back's own so far (which reads
    // through `client`).
    const ServiceClockBounds& serviceClock;
    // The refusal a retry met that called for the read (one of CallOptions::readBackCodes); empty
    // when the read follows an attempt whose answer was lost, or a failure of the service.
    std::string metCode = {};
    // How a creation time the service gave stands against the call's start, by the service's clock
    // as `serviceClock` bounds it: `about` when no answer told the service's clock. A time with no
    // fraction of a second counts as cut to the second.
    CreatedWhen whenCreated(TimePoint created) const;
};

// One operation's read-back: reads the resource the write acts on and tells whether it shows the
// write done. It may throw; the call then reports its failure as it would without a read-back,
// with what the read met.
using ReadBack = std::function<ReadBackFinding(const ReadBackContext&)>;

// What a single call may ask beyond its client's settings.
struct CallOptions {
    // A longer (or shorter) bound than ClientConfig::deadline, for a call that waits by design,
    // such as an SQS long poll.
    std::optional<std::chrono::milliseconds> deadline = std::nullopt;
    // A tighter bound than HttpOptions::maxResponseBytes, for answers whose largest size is known
    // (an S3 listing page).
    std::optional<std::size_t> maxResponseBytes = std::nullopt;
    // A longer wait for the first byte of the answer than HttpOptions::readTimeout, for a call whose
    // answer comes only when its work is done, such as a synchronous Lambda invocation.
    std::optional<std::chrono::milliseconds> readTimeout = std::nullopt;
    // How the call may be repeated (reads and idempotent writes keep the default).
    Idempotency idempotency = Idempotency::idempotent;
    // Time added to the call's deadline, whichever it is, and to each attempt's wait for the first
    // byte of the answer, for a request whose work grows with its size (a DeleteObjects of a
    // thousand keys takes the server, and a slow link, much longer than a call of one, and S3
    // answers only once it is done).
    std::chrono::milliseconds extraTime{0};
    // After an attempt that may have been carried out (its answer lost or damaged, or a failure of
    // the service that may come after the work, a 5xx), the call finds out instead of guessing, by
    // reading the resource back once (the client runs it) when it gives up, whatever failure came
    // last: done when the read shows it so, else the failure says what the read shows. A retry after
    // such an attempt that meets one of `readBackCodes` (a delete's "marked for deletion", a tokened
    // create's "already exists" that does not prove the token was used) gives up at once, reading
    // back with that code (ReadBackContext::metCode): done when the read shows it so, else the
    // service's refusal stands, with what the read shows. These codes are read back even where the
    // service's ServiceInfo counts them as done.
    ReadBack readBack = nullptr;
    std::vector<std::string> readBackCodes = {};
    // A read-back that sees the resource before the write, to tell this call's work from what was
    // there before (a create by name reads that name): run once, through the call's client, once the
    // first attempt's credentials are had and before that attempt goes out, it reads and gives the
    // read-back to run after (in place of `readBack`). What it throws ends the call before anything
    // is sent: a read-back that can judge without what it read catches the read's failure itself
    // (pelko::readingBefore does).
    //
    // One deadline bounds the whole call. The read before and the attempts end early, by a third of
    // the call's deadline without its extraTime, so that the read-back, which ends by the deadline,
    // has that time; the calls the reads make end by these ends too, whatever their own.
    std::function<ReadBack(AwsClient&)> readBefore = nullptr;
};

// `options` with a read-back and the codes that call for it (see CallOptions::readBack).
inline CallOptions readingBack(CallOptions options, ReadBack readBack, std::vector<std::string> codes = {}) {
    options.readBack = std::move(readBack);
    options.readBackCodes = std::move(codes);
    return options;
}

// The options of the writes that need nothing but their class.
inline const CallOptions kDeletionCall{.idempotency = Idempotency::deletion};
inline const CallOptions kTokenedCall{.idempotency = Idempotency::tokened};
inline const CallOptions kNotIdempotentCall{.idempotency = Idempotency::notIdempotent};

struct RestRequest {
    // The API operation ("GetRoleCredentials"), named in failure texts; empty = the method.
    std::string operation;
    std::string method = "GET";
    // Path below the endpoint, starting with "/"; labels already encoded with uriEncode(label) or,
    // for greedy labels such as S3 keys, uriEncode(label, false).
    std::string path = "/";
    QueryParams query;
    HttpHeaders headers;
    std::string body;
    std::string bodyFile;      // stream the body from this file
    std::string responseFile;  // stream a 2xx body into this file
    // S3 only: the bucket, addressed virtual-host style on AWS endpoints and path-style on custom ones.
    std::string bucket;
    // Sends Content-MD5 (the base64 MD5 digest of `body`), for the operations whose model requires
    // a request checksum (S3 DeleteObjects, PutBucketTagging, PutObjectTagging: S3 refuses them
    // without one).
    bool contentMd5 = false;
};

struct RestResponse {
    int status = 0;
    HttpHeaders headers;
    std::string body;
    std::string header(std::string_view name) const { return findHeader(headers, name); }
};

// {}: the input of a JSON call that sends no member (a default argument that needs no more of
// nlohmann's header than its declarations).
const nlohmann::json& emptyJsonObject();

class AwsClient {
public:
    AwsClient(const ServiceInfo& service, ClientConfig config);

    const ServiceInfo& service() const { return service_; }
    const std::string& region() const { return config_.region; }
    const ResolvedEndpoint& endpoint() const { return endpoint_; }

    // Each call below retries as its options' Idempotency allows. A call that a retry showed done by
    // an earlier attempt whose answer was lost returns an empty answer: an empty document, an empty
    // object, or status 204 without headers or body.

    // ec2 and query protocols: POST Action=...&Version=... plus params. Returns the whole response
    // document (root <ActionResponse>; query results sit in <ActionResult>).
    XmlDocument callQuery(std::string_view action, const QueryParams& params = {}, const CallOptions& options = {});
    // The output members of a callQuery answer: its <ActionResult> for the query protocol (invalid
    // when the answer has none), the root itself for ec2.
    XmlNode queryOutput(const XmlDocument& answer, std::string_view action) const;

    // json 1.0 / 1.1: POST with X-Amz-Target = targetPrefix.operation. Returns the output object
    // (an empty object when the body is empty).
    JsonDocument callJson(std::string_view operation, const nlohmann::json& input = emptyJsonObject(),
                          const CallOptions& options = {});
    // callJson without the parse: the success body as it arrived (possibly empty), for readers that
    // map large outputs straight from the text (DynamoDB item pages). Errors are thrown as by callJson.
    std::string callJsonText(std::string_view operation, const nlohmann::json& input = emptyJsonObject(),
                             const CallOptions& options = {});

    // rest-json and rest-xml: the request as given. Throws AwsServiceError for a non-2xx answer.
    RestResponse callRest(const RestRequest& request, const CallOptions& options = {});
    // callRest, with the body parsed as JSON (empty object for an empty body).
    JsonDocument callRestJson(const RestRequest& request, const CallOptions& options = {});
    // callRest, with the body parsed as XML (an empty document for an empty body).
    XmlDocument callRestXml(const RestRequest& request, const CallOptions& options = {});

    // A presigned URL for a REST request (S3 GetObject links).
    std::string presignUrl(const RestRequest& request, std::chrono::seconds expires);

private:
    // Signs (per attempt, with fresh credentials and date), sends and retries, as the call's
    // Idempotency allows, within its deadline; returns a 2xx answer or throws. Returns nothing when a
    // retry's refusal showed that an earlier attempt, whose answer was lost, did the work (a
    // delete's "not found", a tokened create's "already exists"): the call is done, with no answer
    // to read, and each call returns an empty one. `expectXml`: the success body is an XML document,
    // so an S3 <Error> document inside a 200 answer is an error too. `operation` names the call in
    // the texts of failures that bring no AWS message of their own.
    std::optional<HttpResponse> send(HttpRequest request, bool expectXml, std::string_view operation,
                                     const CallOptions& options);
    HttpRequest buildRest(const RestRequest& request) const;
    // Waits `delay` before an attempt, through the retry settings' sleep hook when there is one.
    void pause(std::chrono::milliseconds delay, bool beforeRetry = false) const;
    // `request` as one attempt sends it: signed with `credentials` (none: unsigned) at our clock's
    // moment, and marked `sendOnce` for the transport.
    HttpRequest requestOfAttempt(const HttpRequest& request, const std::optional<AwsCredentials>& credentials,
                                 bool sendOnce) const;

    // Our clock (config_.clock, else the system clock), which signs; our steady clock
    // (config_.steadyClock, else std::chrono::steady_clock), which measures.
    TimePoint localNow() const;
    SteadyTime steadyNow() const;
    // What the Date of an answer to a request sent at `sent` and answered at `answered` tells of the
    // service's clock, noted for every call under way that reads back.
    void noteServiceClock(const HttpResponse& response, SteadyTime sent, SteadyTime answered);

    ServiceInfo service_;
    ClientConfig config_;
    // The clocks of the calls under way that may read back (shared by copies of the client, which
    // talk to the same service): every answer the client has, on any thread, bounds them all.
    struct ClockWatchers;
    std::shared_ptr<ClockWatchers> clockWatchers_;
    ResolvedEndpoint endpoint_;
    // The standard and adaptive modes' state, kept across the client's calls.
    std::shared_ptr<RetryQuota> retryQuota_;
    std::shared_ptr<AdaptiveRateLimiter> rateLimiter_;
    // The legacy mode's settings of the service; null in the other modes.
    const LegacyRetrySettings* legacyRetry_ = nullptr;
    bool checksCrc32_ = false;
};

}  // namespace pelko::aws
