/*
 * Feeds the view model scripted AWS answers without any network. A request reaches the fake
 * transport, whose handler calls answer(): that takes at most one matching hold, looks up the
 * route under the form's Action, waits at the gate if there is one, and then runs the route. Tests
 * therefore register routes and holds before they trigger the request concerned. The routes, holds
 * and gates share one mutex, which is let go before a request waits. The XML builders insert texts
 * unescaped, so a spec must hold text that is already valid inside an element.
 */
#pragma once
// Shared set-up of the instance inspector tests (detail view, bottom tabs, metrics tab): a
// temporary HOME with the profiles "default" and "dev", the application state on it, the screen's
// EC2ViewModel behind a fake transport that answers by action, small builders of EC2 and
// CloudWatch answers, and gates that hold chosen requests so that tests can make answers late.

#include "app/ShellTestSupport.h"
#include "views/frame/FrameTestSupport.h"

#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/aws/ProfileCredentialsProvider.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "support/FakeTransport.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelko::test {
// Its own inline namespace: other test helpers of this binary use the same short names (Gate...).
inline namespace ec2inspector {

// ---- Answer builders

struct InstanceSpec {
    std::string id;
    std::string name;
    std::string state = "running";
    std::string type = "t3.micro";
    std::vector<std::pair<std::string, std::string>> groups;  // (id, name)
    std::map<std::string, std::string> tags;                  // besides Name
    std::optional<std::string> publicIp;
    std::optional<std::string> privateIp;
    std::optional<std::string> vpcId;
    std::optional<std::string> subnetId;
    std::optional<std::string> imageId;
    std::optional<std::string> keyName;
    std::optional<std::string> instanceProfileArn;
    std::optional<std::string> launchTime;  // RFC 3339
    std::vector<std::pair<std::string, std::string>> volumes;  // (device, volume id)
};

// An unset value gives no element at all, while a set but empty one still gives an empty element:
// "keyName" with "" becomes <keyName></keyName>. Tests can thus tell a missing field from a blank
// one.
inline std::string optionalElement(const char* name, const std::optional<std::string>& value) {
    if (!value) return {};
    return std::string("<") + name + ">" + *value + "</" + name + ">";
}

// Builds one entry of an instancesSet. The group, volume and tag lists are written even when they
// are empty, whereas unset optional fields leave no trace. The availability zone is the same for
// each instance and cannot be set through the spec.
inline std::string instanceItem(const InstanceSpec& spec) {
    std::string xml = "<item><instanceId>" + spec.id + "</instanceId>";
    xml += optionalElement("imageId", spec.imageId);
    xml += "<instanceState><name>" + spec.state + "</name></instanceState>";
    xml += optionalElement("keyName", spec.keyName);
    xml += "<instanceType>" + spec.type + "</instanceType>";
    xml += optionalElement("launchTime", spec.launchTime);
    xml += "<placement><availabilityZone>us-east-1a</availabilityZone></placement>";
    xml += optionalElement("subnetId", spec.subnetId);
    xml += optionalElement("vpcId", spec.vpcId);
    xml += optionalElement("privateIpAddress", spec.privateIp);
    xml += optionalElement("ipAddress", spec.publicIp);
    xml += "<groupSet>";
    for (const auto& [id, name] : spec.groups) xml += "<item><groupId>" + id + "</groupId><groupName>" + name + "</groupName></item>";
    xml += "</groupSet>";
    xml += "<blockDeviceMapping>";
    for (const auto& [device, volume] : spec.volumes) {
        xml += "<item><deviceName>" + device + "</deviceName><ebs><volumeId>" + volume +
               "</volumeId><status>attached</status></ebs></item>";
    }
    xml += "</blockDeviceMapping>";
    xml += "<tagSet>";
    // The Name tag comes from spec.name and goes first. A "Name" key in spec.tags as well would
    // put the tag into the answer twice.
    if (!spec.name.empty()) xml += "<item><key>Name</key><value>" + spec.name + "</value></item>";
    // The tags sit in a std::map, so they come out sorted by key, whatever order the test wrote
    // them in.
    for (const auto& [key, value] : spec.tags) xml += "<item><key>" + key + "</key><value>" + value + "</value></item>";
    xml += "</tagSet>";
    if (spec.instanceProfileArn) xml += "<iamInstanceProfile><arn>" + *spec.instanceProfileArn + "</arn></iamInstanceProfile>";
    xml += "</item>";
    return xml;
}

inline std::string describeInstancesAnswer(const std::vector<InstanceSpec>& instances) {
    std::string xml = "<DescribeInstancesResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><reservationSet>";
    for (const InstanceSpec& spec : instances) {
        // Each instance gets a reservation of its own, with an id derived from the instance's:
        // "i-1" is answered under "r-i-1".
        xml += "<item><reservationId>r-" + spec.id + "</reservationId><instancesSet>" + instanceItem(spec) +
               "</instancesSet></item>";
    }
    xml += "</reservationSet></DescribeInstancesResponse>";
    return xml;
}

// (instance id, system, instance, ebs); an empty text leaves that summary out.
struct StatusSpec {
    std::string id, system, instance, ebs;
};

// Instances that are not listed get no item, so the empty default of loadInstances() answers with
// an empty status set. A listed instance whose three texts are all empty still gets an item
// holding just its id.
inline std::string describeInstanceStatusAnswer(const std::vector<StatusSpec>& statuses) {
    auto summary = [](const char* name, const std::string& status) {
        if (status.empty()) return std::string();
        return std::string("<") + name + "><status>" + status + "</status></" + name + ">";
    };
    std::string xml =
        "<DescribeInstanceStatusResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><instanceStatusSet>";
    for (const StatusSpec& s : statuses) {
        xml += "<item><instanceId>" + s.id + "</instanceId>" + summary("systemStatus", s.system) +
               summary("instanceStatus", s.instance) + summary("attachedEbsStatus", s.ebs) + "</item>";
    }
    xml += "</instanceStatusSet></DescribeInstanceStatusResponse>";
    return xml;
}

struct RuleSpec {
    std::string ruleId;
    std::string groupId;
    bool egress = false;
    std::string protocol = "tcp";
    int fromPort = 22;
    int toPort = 22;
    std::string cidr = "0.0.0.0/0";
    std::string description;
    std::string name;
};

inline std::string describeRulesAnswer(const std::vector<RuleSpec>& rules) {
    std::string xml =
        "<DescribeSecurityGroupRulesResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><securityGroupRuleSet>";
    for (const RuleSpec& r : rules) {
        // Ports and an IPv4 range are written for each rule, whatever its protocol. The defaults
        // describe inbound TCP 22 from anywhere, so a test need only set what matters to it.
        xml += "<item><securityGroupRuleId>" + r.ruleId + "</securityGroupRuleId><groupId>" + r.groupId +
               "</groupId><isEgress>" + (r.egress ? "true" : "false") + "</isEgress><ipProtocol>" + r.protocol +
               "</ipProtocol><fromPort>" + std::to_string(r.fromPort) + "</fromPort><toPort>" +
               std::to_string(r.toPort) + "</toPort><cidrIpv4>" + r.cidr + "</cidrIpv4>";
        if (!r.description.empty()) xml += "<description>" + r.description + "</description>";
        // The rule's name travels as a Name tag. Without a name there is no tagSet at all, unlike
        // in instanceItem(), which writes an empty one.
        if (!r.name.empty()) xml += "<tagSet><item><key>Name</key><value>" + r.name + "</value></item></tagSet>";
        xml += "</item>";
    }
    xml += "</securityGroupRuleSet></DescribeSecurityGroupRulesResponse>";
    return xml;
}

// One DescribeInstanceAttribute answer; none leaves the attribute out.
inline std::string terminationProtectionAnswer(std::optional<bool> value) {
    // The instance id in the answer is fixed and does not follow the id that was asked for, so one
    // answer serves a request about whichever instance.
    std::string xml = "<DescribeInstanceAttributeResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\">"
                      "<instanceId>i-x</instanceId>";
    // There are three cases to tell apart: true, false, and no element at all when the value is
    // unset.
    if (value) xml += std::string("<disableApiTermination><value>") + (*value ? "true" : "false") + "</value></disableApiTermination>";
    xml += "</DescribeInstanceAttributeResponse>";
    return xml;
}

// GetMetricStatistics with one Average per value, a minute apart.
inline std::string metricAnswer(const std::vector<double>& averages) {
    std::string xml = "<GetMetricStatisticsResponse xmlns=\"http://monitoring.amazonaws.com/doc/2010-08-01/\">"
                      "<GetMetricStatisticsResult><Datapoints>";
    for (size_t i = 0; i < averages.size(); ++i) {
        char stamp[64];
        // The index becomes the minute, so the value at index 5 is stamped 14:05. The modulo keeps
        // the minute below 60; up to 60 values get distinct stamps, and index 60 would share 14:00
        // with index 0.
        std::snprintf(stamp, sizeof stamp, "2026-03-01T14:%02d:00Z", static_cast<int>(i % 60));
        // std::to_string writes six decimals, so 12.5 is sent as 12.500000.
        xml += std::string("<member><Timestamp>") + stamp + "</Timestamp><Average>" + std::to_string(averages[i]) +
               "</Average></member>";
    }
    xml += "</Datapoints><Label>x</Label></GetMetricStatisticsResult></GetMetricStatisticsResponse>";
    return xml;
}

inline aws::HttpResponse ok(std::string body) {
    return aws::HttpResponse{200, {}, std::move(body)};
}

// An EC2 error answer (400, no retry).
inline aws::HttpResponse ec2Error(const std::string& code, const std::string& message) {
    return aws::HttpResponse{400, {},
                             "<Response><Errors><Error><Code>" + code + "</Code><Message>" + message +
                                 "</Message></Error></Errors><RequestID>req-1</RequestID></Response>"};
}

// A CloudWatch (query protocol) error answer.
inline aws::HttpResponse queryError(const std::string& code, const std::string& message) {
    // The shape differs from ec2Error(): the Error element sits directly under the root, carries a
    // Type, and the id element is spelled RequestId.
    return aws::HttpResponse{400, {},
                             "<ErrorResponse><Error><Type>Sender</Type><Code>" + code + "</Code><Message>" + message +
                                 "</Message></Error><RequestId>req-2</RequestId></ErrorResponse>"};
}

// The form members of a request other than Action and Version, in the order sent.
using SentMembers = std::vector<std::pair<std::string, std::string>>;
inline SentMembers sentMembers(const RecordedRequest& request) {
    SentMembers out;
    for (auto& [key, value] : decodeForm(request.body)) {
        if (key != "Action" && key != "Version") out.emplace_back(std::move(key), std::move(value));
    }
    return out;
}

// ---- Requests held until the test lets them go.

class Gate {
public:
    // Counts the caller before it blocks, so a test can watch waiting() to learn that the held
    // request has arrived. The predicate guards against spurious wake-ups and lets a caller
    // through at once if the gate was opened earlier.
    void wait() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    // Opening is final: nothing sets open_ back to false, so later callers of wait() pass straight
    // through and a second call changes nothing.
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // The number of callers that have reached the gate so far. It does not go down when they are
    // let through.
    int waiting() const {
        std::lock_guard lock(mutex_);
        return waiting_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int waiting_ = 0;
};

// ---- The fixture

class EC2InspectorTest : public ::testing::Test {
protected:
    using Route = std::function<aws::HttpResponse(const RecordedRequest&)>;

    // The order matters: cached credentials of an earlier test are dropped first, the sample files
    // must exist before the application state is made on them, and the handler is in place before
    // a request can be sent. The assertions pin the profile that loadInstances() later names.
    void SetUp() override {
        aws::ProfileCredentialsProvider::clearCache();
        shell_.writeSampleFiles();
        transport_->setHandler([this](const RecordedRequest& request) { return answer(request); });
        app_ = shell_.makeApp();
        ASSERT_TRUE(app_->selectedProfile().has_value());
        ASSERT_EQ(app_->selectedProfile()->name, "default");
        app_->setSelectedRegion(AWSRegion::usEast1);
        vm_ = std::make_unique<EC2ViewModel>();
        // The callback is dropped, so work handed to the scheduler does not run and delayed
        // refreshes add no requests to those a test looks at.
        vm_->setScheduler([](std::chrono::milliseconds, QObject*, std::function<void()>) {});  // no polling
    }

    // The gates open first because a request parked in Gate::wait() would otherwise never finish
    // and the draining could not complete. Widgets are destroyed before the view model and the
    // application state, and a second drain follows for work left over from their destruction.
    void TearDown() override {
        openAllGates();
        drainAsync();
        widgets_.clear();
        vm_.reset();
        app_.reset();
        drainAsync();
        aws::ProfileCredentialsProvider::clearCache();
    }

    // Answers `action` (the form's Action) with `route` from now on.
    void route(const std::string& action, Route route) {
        // Registering an action again replaces its route. The lock is needed because answer()
        // reads the same map while it serves requests.
        std::lock_guard lock(mutex_);
        routes_[action] = std::move(route);
    }
    void route(const std::string& action, std::string body) {
        // The body is captured by value, so the same text answers each later request of that
        // action, not just the next one.
        route(action, [body](const RecordedRequest&) { return ok(body); });
    }
    // The next request for which `match` holds waits until the returned gate opens.
    std::shared_ptr<Gate> hold(std::function<bool(const RecordedRequest&)> match) {
        // A hold is used up by the first request it matches, and holds are tried in the order they
        // were registered. Two holds with the same condition therefore catch two successive
        // requests, each at its own gate. The gate is also kept in gates_, so that openAllGates()
        // still reaches it once the hold is spent.
        auto gate = std::make_shared<Gate>();
        std::lock_guard lock(mutex_);
        holds_.push_back({std::move(match), gate});
        gates_.push_back(gate);
        return gate;
    }
    // This also opens gates whose request has not come yet; such a request then passes without
    // stopping. Taking each gate's own lock while holding mutex_ cannot deadlock, since answer()
    // gives up mutex_ before it waits.
    void openAllGates() {
        std::lock_guard lock(mutex_);
        for (auto& gate : gates_) gate->open();
    }

    // Loads these instances (and statuses) into the view model for "default" / "us-east-1".
    void loadInstances(const std::vector<InstanceSpec>& instances, const std::vector<StatusSpec>& statuses = {}) {
        // Both routes stay registered after the load, so a later refresh gets the same instances
        // and statuses until a test replaces them.
        route("DescribeInstances", describeInstancesAnswer(instances));
        route("DescribeInstanceStatus", describeInstanceStatusAnswer(statuses));
        vm_->load("default", "us-east-1");
        // A failed ASSERT leaves only this helper, not the calling test. The text streamed in the
        // last assertion is evaluated only on failure, that is, when there is a message to
        // dereference.
        ASSERT_TRUE(waitUntil([&] { return !vm_->isLoading(); })) << "the instance load did not end";
        ASSERT_EQ(vm_->instances().size(), instances.size()) << "instances loaded";
        ASSERT_FALSE(vm_->errorMessage().has_value()) << vm_->errorMessage()->toStdString();
    }

    void select(const std::string& id) { vm_->setSelectedIds({QString::fromStdString(id)}); }

    // The recorded requests of one action, in order.
    std::vector<RecordedRequest> requestsFor(const std::string& action) const {
        std::vector<RecordedRequest> out;
        for (const RecordedRequest& r : transport_->requests()) {
            if (r.form("Action") == action) out.push_back(r);
        }
        return out;
    }

    // Keeps a widget alive until the view model is torn down (widgets go first).
    template <typename W>
    W* keep(W* widget) {
        // Takes ownership, so pass a widget made with new that nothing else will delete.
        widgets_.emplace_back(widget);
        return widget;
    }

    ShellFixture shell_;
    // Declared before settings_, whose initialiser uses it. As members are destroyed in reverse
    // order, the settings also outlast the application state and the view model.
    std::shared_ptr<FakeTransport> transport_ = std::make_shared<FakeTransport>();
    // The last argument accepts a duration and returns at once, so a wait that goes through it
    // costs the test no time.
    aws::ScopedProfileClientSettings settings_{
        aws::ProfileClientSettings{transport_, nullptr, [](std::chrono::milliseconds) {}}};
    std::unique_ptr<AppViewModel> app_;
    std::unique_ptr<EC2ViewModel> vm_;

private:
    // Gate and route are copied out under the lock and used after it is released. This lets a
    // route be replaced or a gate be opened while a request is parked here.
    aws::HttpResponse answer(const RecordedRequest& request) {
        std::shared_ptr<Gate> gate;
        Route route;
        {
            std::lock_guard lock(mutex_);
            for (auto it = holds_.begin(); it != holds_.end(); ++it) {
                if (it->first(request)) {
                    // The gate must be copied before the erase, which invalidates the iterator;
                    // the loop ends right after for the same reason.
                    gate = it->second;
                    holds_.erase(it);
                    break;
                }
            }
            const auto found = routes_.find(request.form("Action"));
            if (found != routes_.end()) route = found->second;
        }
        // The route was chosen before this wait, so a held request is answered by the route in
        // force when it arrived. If a test holds a DescribeInstances, registers a new list and
        // then opens the gate, the late answer still carries the old list.
        if (gate) gate->wait();
        // An action without a route fails with an error that names it, so a forgotten route shows
        // up as a message rather than as a hang.
        if (!route) return ec2Error("UnexpectedRequest", "no answer scripted for " + request.form("Action"));
        return route(request);
    }

    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::pair<std::function<bool(const RecordedRequest&)>, std::shared_ptr<Gate>>> holds_;
    std::vector<std::shared_ptr<Gate>> gates_;
    std::vector<std::unique_ptr<QWidget>> widgets_;
};

}  // namespace ec2inspector
}  // namespace pelko::test
