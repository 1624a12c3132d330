#pragma once
// A small stand-in for the EC2 API behind the fake transport: it keeps a list of instances,
// answers DescribeInstances and DescribeInstanceStatus from it, moves instances on Start, Stop and
// Terminate as EC2 does (to pending, stopping, shutting-down), and fails chosen actions on demand.
// The instance screen's view-model and widget tests drive it.

#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/aws/ProfileCredentialsProvider.h"
#include "support/FakeTransport.h"
#include "support/TempHome.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelko::test {

struct FakeInstance {
    FakeInstance() = default;
    FakeInstance(std::string id, std::string name = {}, std::string state = "running")
        : id(std::move(id)), name(std::move(name)), state(std::move(state)) {}

    std::string id;
    std::string name;  // empty: no Name tag
    std::string state = "running";
    std::string type = "t3.micro";
    std::optional<std::string> vpcId;
    std::optional<std::string> publicIP;
    std::optional<std::string> privateIP;
    std::vector<std::pair<std::string, std::string>> groups;  // (id, name)
    std::map<std::string, std::string> tags;                 // besides Name
    std::optional<std::string> systemStatus;                  // none: no status record
    std::string instanceStatus = "ok";
    std::string ebsStatus = "ok";
};

inline std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

inline std::string instancesXml(const std::vector<FakeInstance>& instances) {
    std::string xml = "<DescribeInstancesResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\">"
                      "<requestId>r</requestId><reservationSet><item><reservationId>r-1</reservationId><instancesSet>";
    for (const FakeInstance& i : instances) {
        xml += "<item><instanceId>" + xmlEscape(i.id) + "</instanceId><instanceType>" + xmlEscape(i.type) +
               "</instanceType><instanceState><code>0</code><name>" + i.state + "</name></instanceState>";
        if (i.privateIP) xml += "<privateIpAddress>" + *i.privateIP + "</privateIpAddress>";
        if (i.publicIP) xml += "<ipAddress>" + *i.publicIP + "</ipAddress>";
        if (i.vpcId) xml += "<vpcId>" + *i.vpcId + "</vpcId>";
        xml += "<groupSet>";
        for (const auto& [id, name] : i.groups)
            xml += "<item><groupId>" + xmlEscape(id) + "</groupId><groupName>" + xmlEscape(name) + "</groupName></item>";
        xml += "</groupSet><tagSet>";
        if (!i.name.empty()) xml += "<item><key>Name</key><value>" + xmlEscape(i.name) + "</value></item>";
        for (const auto& [key, value] : i.tags)
            xml += "<item><key>" + xmlEscape(key) + "</key><value>" + xmlEscape(value) + "</value></item>";
        xml += "</tagSet></item>";
    }
    xml += "</instancesSet></item></reservationSet></DescribeInstancesResponse>";
    return xml;
}

inline std::string statusXml(const std::vector<FakeInstance>& instances) {
    std::string xml = "<DescribeInstanceStatusResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\">"
                      "<requestId>r</requestId><instanceStatusSet>";
    for (const FakeInstance& i : instances) {
        if (!i.systemStatus) continue;
        xml += "<item><instanceId>" + i.id + "</instanceId><systemStatus><status>" + *i.systemStatus +
               "</status></systemStatus><instanceStatus><status>" + i.instanceStatus +
               "</status></instanceStatus><attachedEbsStatus><status>" + i.ebsStatus +
               "</status></attachedEbsStatus></item>";
    }
    xml += "</instanceStatusSet></DescribeInstanceStatusResponse>";
    return xml;
}

inline aws::HttpResponse ec2Error(int status, const std::string& code, const std::string& message) {
    return aws::HttpResponse{status, {},
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response><Errors><Error><Code>" + code +
                                 "</Code><Message>" + xmlEscape(message) +
                                 "</Message></Error></Errors><RequestID>req-1</RequestID></Response>"};
}

class FakeEC2 {
public:
    struct Failure {
        int status;
        std::string code;
        std::string message;
    };

    void setInstances(std::vector<FakeInstance> instances) {
        std::lock_guard lock(mutex_);
        instances_ = std::move(instances);
    }
    void setState(const std::string& id, const std::string& state) {
        std::lock_guard lock(mutex_);
        for (auto& i : instances_)
            if (i.id == id) i.state = state;
    }
    // Every request of this action fails with the given error until cleared.
    void failAction(const std::string& action, Failure failure) {
        std::lock_guard lock(mutex_);
        failures_[action] = std::move(failure);
    }
    void clearFailures() {
        std::lock_guard lock(mutex_);
        failures_.clear();
    }
    // Requests of this action wait until release() (to hold an answer in flight).
    void holdAction(const std::string& action) {
        std::lock_guard lock(mutex_);
        held_ = action;
        released_ = false;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
            held_.clear();
        }
        cv_.notify_all();
    }
    int heldWaiting() const {
        std::lock_guard lock(mutex_);
        return waiting_;
    }

    aws::HttpResponse handle(const RecordedRequest& request) {
        const std::string action = request.form("Action");
        std::unique_lock lock(mutex_);
        if (!held_.empty() && held_ == action) {
            ++waiting_;
            cv_.wait(lock, [&] { return released_; });
            --waiting_;
        }
        if (auto it = failures_.find(action); it != failures_.end())
            return ec2Error(it->second.status, it->second.code, it->second.message);
        if (action == "DescribeInstances") return {200, {}, instancesXml(instances_)};
        if (action == "DescribeInstanceStatus") return {200, {}, statusXml(instances_)};
        if (action == "StartInstances" || action == "StopInstances" || action == "TerminateInstances") {
            const std::string next = action == "StartInstances" ? "pending"
                                     : action == "StopInstances" ? "stopping"
                                                                 : "shutting-down";
            for (int n = 1;; ++n) {
                const auto id = request.formParam("InstanceId." + std::to_string(n));
                if (!id) break;
                for (auto& i : instances_)
                    if (i.id == *id) i.state = next;
            }
        }
        return {200, {}, "<" + action + "Response xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"/>"};
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<FakeInstance> instances_;
    std::map<std::string, Failure> failures_;
    std::string held_;
    bool released_ = true;
    int waiting_ = 0;
};

// A temporary HOME with the profiles "test" and "other", and every client built for them talking
// to `ec2` through the fake transport.
class FakeEC2Environment {
public:
    FakeEC2Environment() {
        aws::ProfileCredentialsProvider::clearCache();
        home.writeAwsFile("credentials",
                          "[test]\naws_access_key_id = AKIDEC2TEST\naws_secret_access_key = secret\n"
                          "[other]\naws_access_key_id = AKIDOTHER\naws_secret_access_key = secret2\n");
        home.writeAwsFile("config", "[profile test]\nregion = us-east-1\n[profile other]\nregion = eu-west-1\n");
        transport->setHandler([this](const RecordedRequest& request) { return ec2.handle(request); });
    }
    ~FakeEC2Environment() { aws::ProfileCredentialsProvider::clearCache(); }

    // The requests of one action, in order.
    std::vector<RecordedRequest> requestsOf(const std::string& action) const {
        std::vector<RecordedRequest> result;
        for (auto& r : transport->requests())
            if (r.form("Action") == action) result.push_back(r);
        return result;
    }
    // The actions of every request, in order.
    std::vector<std::string> actions() const {
        std::vector<std::string> result;
        for (const auto& r : transport->requests()) result.push_back(r.form("Action"));
        return result;
    }

    TempHome home;
    FakeEC2 ec2;
    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
    aws::ScopedProfileClientSettings settings{
        aws::ProfileClientSettings{transport, nullptr, [](std::chrono::milliseconds) {}}};
};

}  // namespace pelko::test
