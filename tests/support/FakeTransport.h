#pragma once
// A scripted HttpTransport for tests: answers from a queue of responses (status, headers, body),
// then from an optional handler, and records every request it was given. Thread-safe, so service
// objects may call it from several threads.
//
//   auto transport = std::make_shared<pelko::test::FakeTransport>();
//   transport->respond(200, pelko::test::fixture("ec2/DescribeInstances.xml"));
//   transport->fail();                      // the next call throws TransportError(connect)
//   transport->failAfterSending();          // ... a reset after the whole request went out
//   ... client built with ClientConfig::transport = transport ...
//   EXPECT_EQ(transport->lastRequest().form("Action"), "DescribeInstances");

#include "Pelko/aws/Http.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelko::test {

// A request as the transport saw it, with accessors for what tests usually check.
struct RecordedRequest : aws::HttpRequest {
    aws::HttpOptions options;

    std::string header(std::string_view name) const { return aws::findHeader(headers, name); }
    bool hasHeader(std::string_view name) const { return aws::hasHeader(headers, name); }
    // "https://host:port/a/b?x=1" -> "host:port", "/a/b" (still encoded), "x=1".
    std::string host() const;
    std::string path() const;
    std::string query() const;
    // The decoded value of a query-string parameter; nullopt when absent.
    std::optional<std::string> queryParam(std::string_view key) const;
    // The decoded value of a form field of an ec2 / query body; nullopt when absent.
    std::optional<std::string> formParam(std::string_view key) const;
    // formParam, or "" when absent.
    std::string form(std::string_view key) const { return formParam(key).value_or(std::string()); }
    // X-Amz-Target's operation ("DynamoDB_20120810.ListTables" -> "ListTables").
    std::string operation() const;
    // The body parsed as JSON (throws when it is not JSON).
    nlohmann::json json() const { return nlohmann::json::parse(body); }
};

// The request with the idempotency token `member` taken out of its JSON body, after checking it is
// there (a UUID; the test fails when it is not): for comparing the rest of a tokened write's body.
RecordedRequest withoutToken(const RecordedRequest& request, const std::string& member);

// "a=1&b=%20x" -> {{"a","1"},{"b"," x"}}, in order, percent-decoded ("+" stays "+").
std::vector<std::pair<std::string, std::string>> decodeForm(std::string_view encoded);

// Bytes of tests/fixtures/<relativePath>; fails the current test when the file is missing.
std::string fixture(const std::string& relativePath);

class FakeTransport : public aws::HttpTransport {
public:
    using Handler = std::function<aws::HttpResponse(const RecordedRequest&)>;

    FakeTransport() = default;
    explicit FakeTransport(Handler handler) : handler_(std::move(handler)) {}

    // Queues one answer; answers are used in order, one per request.
    FakeTransport& respond(int status, std::string body = {}, aws::HttpHeaders headers = {});
    FakeTransport& respond(aws::HttpResponse response);
    // Queues a failure below HTTP: that request throws TransportError, which says the request may
    // have been sent for every kind but a failed connect (as TransportError's default does) unless
    // `requestMayHaveBeenSent` says otherwise.
    FakeTransport& fail(aws::TransportError::Kind kind = aws::TransportError::Kind::connect,
                        std::string message = "Connection refused",
                        std::optional<bool> requestMayHaveBeenSent = std::nullopt);
    // Queues a failure after the whole request went out and before any answer came (a reset).
    FakeTransport& failAfterSending(aws::TransportError::Kind kind = aws::TransportError::Kind::other,
                                    std::string message = "Connection reset by peer");
    // Answers every request once the queue is empty.
    void setHandler(Handler handler);

    std::vector<RecordedRequest> requests() const;
    RecordedRequest lastRequest() const;  // fails the test when there was none
    size_t requestCount() const;
    size_t pendingResponses() const;
    void clearRequests();

    // Records the request and answers it. With neither a queued answer nor a handler, throws
    // std::logic_error naming the method and path, so an unexpected request fails its test loudly.
    // A 2xx body for a request with responseFile is written to that file, as the real transport does.
    aws::HttpResponse send(const aws::HttpRequest& request, const aws::HttpOptions& options) override;

private:
    struct Scripted {
        std::optional<aws::HttpResponse> response;
        aws::TransportError::Kind failKind = aws::TransportError::Kind::connect;
        std::string failMessage;
        std::optional<bool> failSent;
    };
    mutable std::mutex mutex_;
    std::deque<Scripted> queue_;
    Handler handler_;
    std::vector<RecordedRequest> requests_;
};

}  // namespace pelko::test
