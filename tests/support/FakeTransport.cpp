/*
 * Stands in for the network in tests: send() records each request it gets that far with and
 * answers it from a script instead of a server. Tests first queue answers or failures, or install
 * a handler, then run the code under test and inspect what was recorded. The queue is used up
 * front to back and the handler serves only once it is empty. Queue, handler and recorded requests
 * share one mutex, so tests may send from several threads. The parsing helpers split recorded URLs
 * and form bodies so that assertions can name single parameters.
 */
#include "support/FakeTransport.h"
#include "support/TempHome.h"

#include "Pelko/aws/Url.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <cerrno>

namespace pelko::test {

namespace {

struct UrlParts {
    std::string host, path, query;
};

// A URL without a scheme is read from its first character, and a missing path becomes "/". For
// "h?x=1" the host ends at index 1, the path comes out empty and is set to "/", and the query is
// "x=1".
UrlParts splitUrl(const std::string& url) {
    UrlParts parts;
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    size_t pathStart = url.find_first_of("/?", start);
    parts.host = url.substr(start, pathStart == std::string::npos ? std::string::npos : pathStart - start);
    if (pathStart == std::string::npos) {
        parts.path = "/";
        return parts;
    }
    size_t q = url.find('?', pathStart);
    parts.path = url.substr(pathStart, q == std::string::npos ? std::string::npos : q - pathStart);
    if (parts.path.empty()) parts.path = "/";
    if (q != std::string::npos) parts.query = url.substr(q + 1);
    return parts;
}

// The first match wins when a key repeats. A key present without a value yields an empty string,
// while nullopt means the key is absent.
std::optional<std::string> lookup(std::string_view encoded, std::string_view key) {
    for (auto& [k, v] : decodeForm(encoded)) {
        if (k == key) return v;
    }
    return std::nullopt;
}

}  // namespace

std::string RecordedRequest::host() const { return splitUrl(url).host; }
std::string RecordedRequest::path() const { return splitUrl(url).path; }
std::string RecordedRequest::query() const { return splitUrl(url).query; }

std::optional<std::string> RecordedRequest::queryParam(std::string_view key) const { return lookup(query(), key); }
std::optional<std::string> RecordedRequest::formParam(std::string_view key) const { return lookup(body, key); }

// Keeps what follows the last dot, so "Svc.V2.ListItems" gives "ListItems"; a target without a dot
// is returned whole.
std::string RecordedRequest::operation() const {
    std::string target = header("X-Amz-Target");
    size_t dot = target.rfind('.');
    return dot == std::string::npos ? target : target.substr(dot + 1);
}

// Lets requests that differ only in a random token be compared. Failed checks are non-fatal: a
// missing or non-string member is reported and the body kept, a malformed UUID is reported and
// still removed. The body is serialized again, so its whitespace may differ from what was sent.
RecordedRequest withoutToken(const RecordedRequest& request, const std::string& member) {
    static const std::regex uuid("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}");
    RecordedRequest stripped = request;
    nlohmann::json body = request.json();
    if (!body.contains(member) || !body[member].is_string()) {
        ADD_FAILURE() << "expected the token " << member << " in " << request.body;
    } else {
        EXPECT_TRUE(std::regex_match(body[member].get<std::string>(), uuid)) << member << " is no UUID: " << body[member];
        body.erase(member);
    }
    stripped.body = body.dump();
    return stripped;
}

// Splits before decoding, so an escaped separator inside a value can't break a pair. Order and
// duplicates are kept and empty segments skipped: "a=1&&c" gives (a, 1) and (c, "").
std::vector<std::pair<std::string, std::string>> decodeForm(std::string_view encoded) {
    std::vector<std::pair<std::string, std::string>> out;
    while (!encoded.empty()) {
        size_t amp = encoded.find('&');
        std::string_view pair = encoded.substr(0, amp);
        encoded = amp == std::string_view::npos ? std::string_view() : encoded.substr(amp + 1);
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        std::string key = aws::uriDecode(pair.substr(0, eq));
        // Only the first '=' separates, so "k=a=b" has the value "a=b".
        std::string value = eq == std::string_view::npos ? std::string() : aws::uriDecode(pair.substr(eq + 1));
        out.emplace_back(std::move(key), std::move(value));
    }
    return out;
}

std::string fixture(const std::string& relativePath) {
    return readFile(std::string(PELKO_FIXTURES_DIR) + "/" + relativePath);
}

FakeTransport& FakeTransport::respond(int status, std::string body, aws::HttpHeaders headers) {
    aws::HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    response.headers = std::move(headers);
    // The other overload takes the lock, so this one must not hold it.
    return respond(std::move(response));
}

FakeTransport& FakeTransport::respond(aws::HttpResponse response) {
    std::lock_guard lock(mutex_);
    queue_.push_back(Scripted{std::move(response), {}, {}, {}});
    return *this;
}

FakeTransport& FakeTransport::fail(aws::TransportError::Kind kind, std::string message,
                                   std::optional<bool> requestMayHaveBeenSent) {
    std::lock_guard lock(mutex_);
    // An empty response is what marks the entry as a failure for send().
    queue_.push_back(Scripted{std::nullopt, kind, std::move(message), requestMayHaveBeenSent});
    return *this;
}

FakeTransport& FakeTransport::failAfterSending(aws::TransportError::Kind kind, std::string message) {
    return fail(kind, std::move(message), true);
}

// Unlike a queued answer, the handler stays installed after use.
void FakeTransport::setHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

std::vector<RecordedRequest> FakeTransport::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// With nothing recorded, the test is marked failed but continues with a default-constructed
// request.
RecordedRequest FakeTransport::lastRequest() const {
    std::lock_guard lock(mutex_);
    if (requests_.empty()) {
        ADD_FAILURE() << "expected a request to have been sent, but none was";
        return {};
    }
    return requests_.back();
}

size_t FakeTransport::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

size_t FakeTransport::pendingResponses() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

// Queued answers and the handler stay in place.
void FakeTransport::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

aws::HttpResponse FakeTransport::send(const aws::HttpRequest& request, const aws::HttpOptions& options) {
    RecordedRequest recorded;
    // Assigns only the base part; the recording's own options follow separately.
    static_cast<aws::HttpRequest&>(recorded) = request;
    recorded.options = options;
    // A streamed upload is recorded with the bytes that would have gone out; a file that cannot be
    // read fails the request before anything is sent, as the real transport does.
    if (!request.bodyFile.empty()) {
        std::ifstream in(request.bodyFile, std::ios::binary);
        // Thrown before the lock is taken, so the request is not recorded and the next scripted
        // answer remains queued.
        if (!in) throw std::system_error(ENOENT, std::generic_category(), "Cannot read " + request.bodyFile);
        std::ostringstream ss;
        ss << in.rdbuf();
        recorded.body = ss.str();
    }

    // Both are taken out under the lock and used after it is released, so a handler can call back
    // into this transport without deadlocking.
    std::optional<Scripted> scripted;
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the outcome is known, so requests that end in an exception count too.
        // Sharing one lock with the pop keeps recorded order and answer order matched across
        // threads.
        requests_.push_back(recorded);
        if (!queue_.empty()) {
            scripted = std::move(queue_.front());
            queue_.pop_front();
        } else {
            handler = handler_;
        }
    }

    aws::HttpResponse response;
    if (scripted) {
        if (!scripted->response) {
            // Without an explicit flag, the exception's own constructor decides whether the
            // request may have been sent.
            if (scripted->failSent) throw aws::TransportError(scripted->failKind, scripted->failMessage, *scripted->failSent);
            throw aws::TransportError(scripted->failKind, scripted->failMessage);
        }
        response = *scripted->response;
    } else if (handler) {
        response = handler(recorded);
    } else {
        throw std::logic_error("FakeTransport: no scripted answer for " + request.method + " " + recorded.path());
    }

    // Only a 2xx body goes to the file; for any other status it stays in the response, where the
    // caller can read the error.
    if (!request.responseFile.empty() && response.status >= 200 && response.status < 300) {
        std::ofstream out(request.responseFile, std::ios::binary | std::ios::trunc);
        out << response.body;
        if (!out) throw std::runtime_error("FakeTransport: cannot write " + request.responseFile);
        response.body.clear();
    }
    return response;
}

}  // namespace pelko::test
