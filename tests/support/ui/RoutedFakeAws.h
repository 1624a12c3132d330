#pragma once
// A fake AWS for view-model and screen tests: a temporary HOME with the profiles "work" and
// "other", and every request answered by a fake transport routed by operation name (the query and
// ec2 protocols' Action, the json protocols' X-Amz-Target), with the requests recorded.
//
//   test::RoutedFakeAws aws;
//   aws.answer("DescribeImages", 200, imagesXml({...}));
//   aws.answerAfter("DescribeImages", gate, 200, ...);   // waits until gate.open()
//   aws.requestsOf("DeregisterImage")[0].form("ImageId");

#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/aws/ProfileCredentialsProvider.h"
#include "support/FakeTransport.h"
#include "support/TempHome.h"
#include "support/ui/EventLoopWaits.h"

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pelko::test {

// A door a fake answer waits behind until the test opens it.
class Gate {
public:
    Gate() : future_(promise_.get_future().share()) {}
    void open() {
        if (!opened_) promise_.set_value();
        opened_ = true;
    }
    std::shared_future<void> future() const { return future_; }

private:
    std::promise<void> promise_;
    std::shared_future<void> future_;
    bool opened_ = false;
};

class RoutedFakeAws {
public:
    using Route = std::function<aws::HttpResponse(const RecordedRequest&)>;

    RoutedFakeAws() {
        aws::ProfileCredentialsProvider::clearCache();
        home_.writeAwsFile("credentials",
                           "[work]\naws_access_key_id = AKIDWORK\naws_secret_access_key = s3cr3t\n\n"
                           "[other]\naws_access_key_id = AKIDOTHER\naws_secret_access_key = s3cr3t2\n");
        transport_->setHandler([this](const RecordedRequest& request) {
            const std::string op = classify(request);
            Route route;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                auto it = routes_.find(op);
                if (it == routes_.end()) return aws::HttpResponse{500, {}, "no route for " + op};
                route = it->second;
            }
            return route(request);
        });
    }
    // Lets every request still on its way finish before the transport and its routes go.
    ~RoutedFakeAws() {
        drainAsync();
        aws::ProfileCredentialsProvider::clearCache();
    }

    static std::string operationOf(const RecordedRequest& request) {
        if (request.hasHeader("X-Amz-Target")) return request.operation();
        return request.form("Action");
    }
    // How requests are named for routing and requestsOf: operationOf, unless the protocol names its
    // operations by method, path and query (rest-xml, rest-json), whose tests set their own.
    using Classifier = std::function<std::string(const RecordedRequest&)>;
    void setClassifier(Classifier classifier) {
        std::lock_guard<std::mutex> lock(mutex_);
        classifier_ = std::move(classifier);
    }
    std::string classify(const RecordedRequest& request) const {
        Classifier classifier;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            classifier = classifier_;
        }
        return classifier ? classifier(request) : operationOf(request);
    }

    void route(const std::string& operation, Route route) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[operation] = std::move(route);
    }
    // Always the same answer.
    void answer(const std::string& operation, int status, std::string body) {
        route(operation, [status, body](const RecordedRequest&) { return aws::HttpResponse{status, {}, body}; });
    }
    // The answer waits until `gate` opens.
    void answerAfter(const std::string& operation, const Gate& gate, int status, std::string body) {
        auto opened = gate.future();
        route(operation, [opened, status, body](const RecordedRequest&) {
            opened.wait();
            return aws::HttpResponse{status, {}, body};
        });
    }

    // The requests of one operation, in order.
    std::vector<RecordedRequest> requestsOf(const std::string& operation) const {
        std::vector<RecordedRequest> result;
        for (const RecordedRequest& request : transport_->requests()) {
            if (classify(request) == operation) result.push_back(request);
        }
        return result;
    }
    FakeTransport& transport() { return *transport_; }
    const std::string& homePath() const { return home_.path(); }

private:
    TempHome home_;
    std::shared_ptr<FakeTransport> transport_ = std::make_shared<FakeTransport>();
    aws::ScopedProfileClientSettings settings_{aws::ProfileClientSettings{
        transport_, [](const std::string&) -> std::optional<std::string> { return std::nullopt; },
        [](std::chrono::milliseconds) {}}};
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    Classifier classifier_;
};

}  // namespace pelko::test
