#pragma once
// What the service targets share: the fuzzer's bytes as the answer to every request of one service
// operation, sent through the real client (signing, retries, the protocol's parser and error
// reader, the paging loop) of a service object bound to a profile, as the app sends it.
//
// An input is the operation's name, a NUL, one byte that picks the status (200 mostly; 400, 403
// and 500 for the error readers and the retries), then the answer's body:
//
//   ListUsers\0\0<ListUsersResponse>...</ListUsersResponse>
//
// A name no operation has picks one by its bytes, so every input drives something. An operation
// either returns or throws one of our own errors (the client layer's, a service's, the paging
// loop's: all of them runtime errors); anything else, a crash or a sanitizer report is a finding.

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/Http.h"
#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/services/CancellationToken.h"
#include "Pelko/services/Pagination.h"
#include "Pelko/services/ServiceBase.h"
#include "fuzz/FuzzInput.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace pelko::fuzz {

// Answers every request with the current input's status, headers and body; after a few hundred
// requests of one input (a page of ten thousand queue URLs, each asked for its attributes) it
// fails to connect, so that one input stays quick.
class AnswerTransport : public aws::HttpTransport {
public:
    void setAnswer(aws::HttpResponse answer) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
        requests_ = 0;
    }
    aws::HttpResponse send(const aws::HttpRequest&, const aws::HttpOptions&) override {
        std::lock_guard lock(mutex_);
        if (++requests_ > kMaxRequests) throw aws::TransportError(aws::TransportError::Kind::connect, "enough for one input");
        return answer_;
    }

private:
    static constexpr int kMaxRequests = 300;
    std::mutex mutex_;
    aws::HttpResponse answer_;
    int requests_ = 0;
};

// A temporary HOME with the profile "fuzz", and every client the services build sending through
// the answer transport, without waiting between retries.
inline AnswerTransport& answerTransport() {
    static std::shared_ptr<AnswerTransport> transport = [] {
        char folder[] = "/tmp/pelko-fuzz-XXXXXX";
        if (mkdtemp(folder) == nullptr) std::abort();
        const std::filesystem::path home(folder);
        std::filesystem::create_directories(home / ".aws");
        std::ofstream(home / ".aws" / "credentials") << "[fuzz]\naws_access_key_id = AKIDFUZZ\naws_secret_access_key = s3cr3t\n";
        std::ofstream(home / ".aws" / "config") << "[profile fuzz]\nregion = eu-west-1\n";
        setenv("HOME", folder, 1);
        auto made = std::make_shared<AnswerTransport>();
        aws::setProfileClientSettings(aws::ProfileClientSettings{
            made, [home = std::string(folder)](const std::string& name) -> std::optional<std::string> {
                if (name == "HOME") return home;
                return std::nullopt;
            },
            [](std::chrono::milliseconds) {}});
        return made;
    }();
    return *transport;
}

struct Operation {
    const char* name;
    std::function<void()> call;
};

// The content type each protocol's answers carry (the readers of some look at it).
inline aws::HttpHeaders headersFor(std::string_view contentType) {
    aws::HttpHeaders headers;
    if (!contentType.empty()) headers.emplace_back("Content-Type", std::string(contentType));
    return headers;
}

// Runs the operation the input names with the input's answer.
inline int runOperation(const std::uint8_t* data, std::size_t size, const std::vector<Operation>& operations,
                        std::string_view contentType) {
    if (operations.empty()) return 0;
    FuzzInput input(data, size);
    const std::string_view name = input.text();
    const Operation* operation = nullptr;
    for (const Operation& candidate : operations) {
        if (name == candidate.name) operation = &candidate;
    }
    if (operation == nullptr) {
        std::size_t hash = 0;
        for (const char c : name) hash = hash * 31 + static_cast<unsigned char>(c);
        operation = &operations[hash % operations.size()];
    }
    static constexpr int kStatuses[] = {200, 200, 200, 200, 200, 400, 403, 500};
    const int status = kStatuses[input.byte() % std::size(kStatuses)];
    answerTransport().setAnswer(aws::HttpResponse{status, headersFor(contentType), std::string(input.rest())});
    try {
        operation->call();
    } catch (const std::runtime_error&) {
        // Every error of ours is one: the client layer's, a service's (its own not-found errors
        // included), the paging loop's. A logic error (an unchecked std::stoi, a .at() out of
        // range), a bad_alloc or anything else goes on to libFuzzer as a finding.
    }
    return 0;
}

// A service bound to the profile "fuzz" (regional ones to eu-west-1), made once.
template <typename Service>
std::shared_ptr<const Service> bound() {
    answerTransport();
    static Service unbound;
    static std::shared_ptr<const Service> service = [] {
        if constexpr (requires { unbound.configure("fuzz", "eu-west-1"); }) return unbound.configure("fuzz", "eu-west-1");
        else return unbound.configure("fuzz");
    }();
    return service;
}

}  // namespace pelko::fuzz
