// CloudWatchService and CloudWatchLogsService over real HTTP against moto, through a profile whose
// endpoint_url points at the emulator. Fixtures (alarms, metric data, groups, streams, events) are
// made with the raw client, the way another tool would have made them.

#include "Pelko/aws/JsonDocument.h"
#include "support/FakeTransport.h"
#include "support/MotoServer.h"
#include "support/StubHttpServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/services/CloudWatchLogsService.h"
#include "Pelko/services/CloudWatchService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>

namespace pelko::test {
namespace {

using aws::AwsServiceError;
using aws::QueryParams;
using aws::XmlNode;
using nlohmann::json;
using std::chrono::milliseconds;
using std::chrono::seconds;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the CloudWatch and CloudWatch Logs services against fixtures that a raw client puts into
// the emulator. The alarm tests build their input with alarmParams and pick their own alarms out
// of the full list with findAlarm; the toggle test sends the service through a local HTTP server
// that answers two actions itself and relays the rest. The logs tests use a separate region and
// follow tokens from page to page. Names come from uniqueName, so a test can share the emulator
// with other data, and the time helpers cut time points to the precision being compared or sent.
aws::TimePoint wholeSeconds(aws::TimePoint t) { return std::chrono::floor<seconds>(t); }

// Log event timestamps travel as milliseconds since the epoch. The cast drops anything finer, so
// callers that compare for equality later start from a time already floored to milliseconds.
long long millisOf(aws::TimePoint t) {
    return std::chrono::duration_cast<milliseconds>(t.time_since_epoch()).count();
}

// Builds PutMetricAlarm input in the flat form of the Query protocol, where list members are
// numbered from 1. The values are tied to the assertions: period 300 is expected back as "5
// minutes", and threshold 1000.5 with this operator as ">= 1000.5". InsufficientDataActions is
// left out on purpose of the empty-list check.
QueryParams alarmParams(const std::string& name, bool actionsEnabled) {
    QueryParams params;
    params.add("AlarmName", name);
    params.add("Namespace", "Pelko/Integration");
    params.add("MetricName", "QueueDepth");
    params.add("Statistic", "Maximum");
    params.add("Dimensions.member.1.Name", "QueueName");
    params.add("Dimensions.member.1.Value", "orders");
    params.add("Period", "300");
    params.add("EvaluationPeriods", "2");
    params.add("Threshold", "1000.5");
    params.add("ComparisonOperator", "GreaterThanOrEqualToThreshold");
    params.add("ActionsEnabled", actionsEnabled ? "true" : "false");
    params.add("AlarmActions.member.1", "arn:aws:sns:us-east-1:123456789012:pager");
    params.add("OKActions.member.1", "arn:aws:sns:us-east-1:123456789012:info");
    return params;
}

// Returns a pointer into the caller's vector, or null when the name is absent. The pointer dies
// with the vector or when the vector is reassigned, so look the alarm up again after each new
// listing.
const CloudWatchAlarm* findAlarm(const std::vector<CloudWatchAlarm>& alarms, const std::string& name) {
    auto it = std::find_if(alarms.begin(), alarms.end(), [&](const CloudWatchAlarm& a) { return a.alarmName == name; });
    return it == alarms.end() ? nullptr : &*it;
}

class CloudWatchIntegration : public MotoTest {
protected:
    void SetUp() override {
        MotoTest::SetUp();
        if (HasFatalFailure()) return;
        service = CloudWatchService().configure(kProfile, "us-east-1");
    }
    std::shared_ptr<const CloudWatchService> service;
};

TEST_F(CloudWatchIntegration, DescribeAlarmsShowsAlarmsMadeWithPutMetricAlarm) {
    auto raw = client(aws::services::cloudwatch());
    const std::string on = uniqueName("pelko-alarm-on");
    const std::string off = uniqueName("pelko-alarm-off");
    raw.callQuery("PutMetricAlarm", alarmParams(on, true));
    raw.callQuery("PutMetricAlarm", alarmParams(off, false));
    // Puts the second alarm into a state other than the initial one. The ampersand in the reason
    // has to survive form encoding on the way in and XML escaping on the way out.
    raw.callQuery("SetAlarmState", QueryParams{{"AlarmName", off},
                                               {"StateValue", "ALARM"},
                                               {"StateReason", "Queue above 1000 & rising"}});

    const auto alarms = service->describeAlarms();
    const CloudWatchAlarm* first = findAlarm(alarms, on);
    const CloudWatchAlarm* second = findAlarm(alarms, off);
    // Fatal, because both pointers are dereferenced below.
    ASSERT_NE(first, nullptr) << on << " is missing from the alarm list";
    ASSERT_NE(second, nullptr) << off << " is missing from the alarm list";

    EXPECT_EQ(first->alarmArn, "arn:aws:cloudwatch:us-east-1:123456789012:alarm:" + on);
    EXPECT_EQ(CloudWatchAlarm::rawValue(first->state), "OK") << "moto starts new alarms in OK";
    EXPECT_EQ(first->metricName, "QueueDepth");
    EXPECT_EQ(first->namespace_, "Pelko/Integration");
    EXPECT_EQ(first->statistic, "Maximum");
    EXPECT_EQ(first->period, 300);
    EXPECT_EQ(first->evaluationPeriods, 2);
    EXPECT_EQ(first->comparisonText(), ">= 1000.5");
    EXPECT_EQ(first->periodText(), "5 minutes");
    EXPECT_TRUE(first->stateUpdatedTimestamp.has_value());
    EXPECT_THAT(first->alarmActions, ElementsAre("arn:aws:sns:us-east-1:123456789012:pager"));
    EXPECT_THAT(first->okActions, ElementsAre("arn:aws:sns:us-east-1:123456789012:info"));
    EXPECT_THAT(first->insufficientDataActions, IsEmpty());
    EXPECT_TRUE(first->actionsEnabled);
    EXPECT_FALSE(second->actionsEnabled);
    EXPECT_EQ(CloudWatchAlarm::rawValue(second->state), "ALARM");
    EXPECT_EQ(second->stateReason, "Queue above 1000 & rising");

    raw.callQuery("DeleteAlarms", QueryParams{{"AlarmNames.member.1", on}, {"AlarmNames.member.2", off}});
}

// moto has no EnableAlarmActions or DisableAlarmActions. This stand-in sits between the service and
// moto: it forwards every other request unchanged, and carries those two actions out on moto's own
// alarms by reading each named alarm and putting it again with ActionsEnabled changed. The service
// therefore talks real HTTP to one endpoint, and DescribeAlarms afterwards shows the effect.
class AlarmActionsStandIn {
public:
    // Keeps a reference to the client, which must therefore outlive this object. The handler
    // captures this, so the object must also stay at one address while the server runs.
    explicit AlarmActionsStandIn(aws::AwsClient& moto, std::string motoUrl)
        : moto_(moto), motoUrl_(std::move(motoUrl)), server_([this](const StubRequest& r) { return handle(r); }) {}

    std::string url() const { return server_.baseUrl(); }
    std::vector<StubRequest> requests() const { return server_.requests(); }

private:
    // Decides by the Action form field. The two alarm-action calls are answered here after
    // changing moto's alarms; anything else, including a body with no Action, goes to forward.
    StubResponse handle(const StubRequest& request) {
        // Handles one request at a time, so the read and the later put of an alarm in
        // setActionsEnabled cannot interleave with another request through this server.
        std::lock_guard lock(mutex_);
        std::map<std::string, std::string> form;
        // Flattens the decoded pairs into a map; if a key is repeated, the last value wins.
        for (auto& [key, value] : decodeForm(request.body)) form[key] = value;
        const std::string action = form["Action"];
        if (action != "EnableAlarmActions" && action != "DisableAlarmActions") return forward(request);

        // Walks the numbered names and stops at the first gap: with members 1, 2 and 4, only 1 and
        // 2 are changed.
        for (int i = 1; form.count("AlarmNames.member." + std::to_string(i)); ++i) {
            setActionsEnabled(form["AlarmNames.member." + std::to_string(i)], action == "EnableAlarmActions");
        }
        // A Query protocol answer is named after its action, so DisableAlarmActions yields a
        // DisableAlarmActionsResponse root element. These actions return no result, only metadata.
        StubResponse answer = StubResponse::text(
            200, "<" + action + "Response xmlns=\"http://monitoring.amazonaws.com/doc/2010-08-01/\">"
                 "<ResponseMetadata><RequestId>stand-in</RequestId></ResponseMetadata></" + action + "Response>");
        answer.headers = {{"Content-Type", "text/xml"}};
        return answer;
    }

    // PutMetricAlarm replaces the whole alarm definition, so changing one flag means reading the
    // alarm and sending everything back. A setting that is not copied here would be lost by a
    // toggle, so extend the lists below when a test alarm gains a new setting.
    void setActionsEnabled(const std::string& name, bool enabled) {
        const auto described = moto_.callQuery("DescribeAlarms", QueryParams{{"AlarmNames.member.1", name}});
        // Filtering by one name leaves at most one member to take.
        const XmlNode alarm = described.root().child("DescribeAlarmsResult").child("MetricAlarms").child("member");
        if (!alarm) return;  // AWS ignores names it does not know
        QueryParams put;
        for (const char* member : {"AlarmName", "AlarmDescription", "Namespace", "MetricName", "Statistic", "Period",
                                   "EvaluationPeriods", "Threshold", "ComparisonOperator", "Unit"}) {
            // Copies only what the answer contains. alarmParams sets neither AlarmDescription nor
            // Unit, for example, and an absent member should stay absent instead of becoming an
            // empty parameter.
            if (auto value = alarm.optionalChildText(member)) put.add(member, *value);
        }
        int n = 0;
        for (const XmlNode& d : alarm.list("Dimensions", "member")) {
            // Pre-increment makes the first prefix Dimensions.member.1, as the protocol numbers
            // from 1.
            const std::string prefix = "Dimensions.member." + std::to_string(++n);
            put.add(prefix + ".Name", d.childText("Name"));
            put.add(prefix + ".Value", d.childText("Value"));
        }
        // The action ARNs are carried over whether the flag goes on or off; the toggle test checks
        // that the pager ARN is still there after disabling.
        for (const char* list : {"AlarmActions", "OKActions", "InsufficientDataActions"}) {
            std::vector<std::string> arns;
            for (const XmlNode& arn : alarm.list(list, "member")) arns.push_back(arn.text());
            put.addList(std::string(list) + ".member", arns);
        }
        // Set from the argument and deliberately not among the copied members, since the old value
        // would otherwise be sent as well.
        put.add("ActionsEnabled", enabled ? "true" : "false");
        moto_.callQuery("PutMetricAlarm", put);
    }

    // Replays the request against moto with the same method, target, body and nearly all headers,
    // then hands back status, body and content type. Error answers pass through with their status,
    // so the service sees them as moto gave them.
    StubResponse forward(const StubRequest& request) {
        aws::HttpRequest out;
        out.method = request.method;
        // The request target brings its own leading slash and any query string, so it is appended
        // directly to the base URL.
        out.url = motoUrl_ + request.target;
        for (const auto& [name, value] : request.headers) {
            const std::string lower = [&] {
                std::string s = name;
                // Header names are case-insensitive, hence the lowercase copy for comparing; the
                // original spelling is what gets forwarded. The unsigned char parameter matters
                // because tolower is undefined for negative values.
                std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
                return s;
            }();
            // These three belong to the connection that came in: the new request has a different
            // host, and its length and connection handling are the transport's business. Copying
            // them could send conflicting values.
            if (lower == "host" || lower == "content-length" || lower == "connection") continue;
            out.headers.emplace_back(name, value);
        }
        out.body = request.body;
        const aws::HttpResponse in = aws::defaultHttpTransport()->send(out, aws::HttpOptions{});
        StubResponse answer;
        answer.status = in.status;
        answer.body = in.body;
        // Only the content type is passed on, since headers such as a length or transfer encoding
        // describe the exchange with moto and not this answer.
        answer.headers = {{"Content-Type", in.header("Content-Type")}};
        return answer;
    }

    std::mutex mutex_;
    aws::AwsClient& moto_;
    std::string motoUrl_;
    // Declared last so that the mutex, client reference and URL exist before the server can call
    // handle, and are destroyed only after the server is gone.
    StubHttpServer server_;
};

TEST_F(CloudWatchIntegration, DisableThenEnableAlarmActionsShowsInTheList) {
    auto raw = client(aws::services::cloudwatch());
    // Declared after raw, so it is destroyed before the client it refers to. Calls made on raw go
    // straight to moto and never appear in standIn.requests().
    AlarmActionsStandIn standIn(raw, url());
    // The profile has to be written before configure names it. Its own access key id lets the
    // signature check below tell that requests were signed with this profile.
    addConfig("[profile alarm-actions]\nregion = us-east-1\nendpoint_url = " + standIn.url() +
              "\naws_access_key_id = AKIAPELKOSTANDIN0001\naws_secret_access_key = stand/in/secret\n");
    auto throughStandIn = CloudWatchService().configure("alarm-actions", "us-east-1");

    const std::string name = uniqueName("pelko-alarm-toggle");
    // Starts with actions enabled, so disabling is a visible change and enabling afterwards is one
    // too.
    raw.callQuery("PutMetricAlarm", alarmParams(name, true));

    throughStandIn->disableAlarmActions(name);
    auto alarms = throughStandIn->describeAlarms();
    ASSERT_NE(findAlarm(alarms, name), nullptr);
    EXPECT_FALSE(findAlarm(alarms, name)->actionsEnabled) << "DisableAlarmActions had no effect";
    EXPECT_THAT(findAlarm(alarms, name)->alarmActions, ElementsAre("arn:aws:sns:us-east-1:123456789012:pager"))
        << "the alarm's actions stay; only whether they run changes";

    throughStandIn->enableAlarmActions(name);
    // Reassigning the vector invalidates pointers from the earlier lookups, which is why findAlarm
    // is called afresh in each check instead of its result being kept.
    alarms = throughStandIn->describeAlarms();
    ASSERT_NE(findAlarm(alarms, name), nullptr);
    EXPECT_TRUE(findAlarm(alarms, name)->actionsEnabled) << "EnableAlarmActions had no effect";

    // What went over the wire: signed requests with the one alarm name.
    std::vector<std::string> actions;
    for (const StubRequest& r : standIn.requests()) {
        std::map<std::string, std::string> form;
        for (auto& [key, value] : decodeForm(r.body)) form[key] = value;
        actions.push_back(form["Action"]);
        // A Signature Version 4 header writes the key id followed by a slash and the credential
        // scope, so including the slash matches the whole id and not just a prefix.
        EXPECT_NE(r.header("Authorization").find("Credential=AKIAPELKOSTANDIN0001/"), std::string::npos);
        if (form["Action"] != "DescribeAlarms") {
            EXPECT_EQ(form["AlarmNames.member.1"], name);
        }
    }
    // Matches the exact sequence: a retry, an additional page or a preliminary read by the service
    // would add an entry and fail here.
    EXPECT_THAT(actions, ElementsAre("DisableAlarmActions", "DescribeAlarms", "EnableAlarmActions", "DescribeAlarms"));

    raw.callQuery("DeleteAlarms", QueryParams{{"AlarmNames.member.1", name}});
}

TEST_F(CloudWatchIntegration, MetricDataPutIsReadBackAsAveragesInTimeOrder) {
    auto raw = client(aws::services::cloudwatch());
    // CloudWatch offers no call to delete metric data, so a namespace of its own is what keeps
    // other runs out of the averages; there is no cleanup at the end.
    const std::string ns = "Pelko/" + uniqueName("metrics");
    using std::chrono::minutes;
    // Aligning to a full minute puts each sample at the start of a 60-second period. At 12:34:56,
    // t0 is 12:24:00 and t2 is 12:26:00, and the query window runs from 12:19:00 to 12:34:00, so
    // no sample lies in the future.
    const aws::TimePoint t0 = std::chrono::floor<minutes>(std::chrono::system_clock::now()) - minutes(10);
    const aws::TimePoint t2 = t0 + std::chrono::minutes(2);

    QueryParams put;
    put.add("Namespace", ns);
    // Sent latest first, so the order of the result comes from the sort, not from the put.
    const struct {
        aws::TimePoint at;
        const char* instance;
        const char* value;
    } data[] = {{t2, "i-1", "5"}, {t0, "i-1", "10"}, {t0, "i-1", "30"}, {t0, "i-2", "1000"}};
    int n = 0;
    for (const auto& d : data) {
        const std::string prefix = "MetricData.member." + std::to_string(++n);
        put.add(prefix + ".MetricName", "CPUUtilization");
        put.add(prefix + ".Dimensions.member.1.Name", "InstanceId");
        put.add(prefix + ".Dimensions.member.1.Value", d.instance);
        put.add(prefix + ".Timestamp", aws::formatRfc3339(d.at));
        put.add(prefix + ".Value", d.value);
    }
    raw.callQuery("PutMetricData", put);

    // The period of 60 seconds keeps t0 and t2 in separate points; one of five minutes could merge
    // them.
    const auto points = service->getMetricStatistics(ns, "CPUUtilization", {{"InstanceId", "i-1"}},
                                                    t0 - std::chrono::minutes(5), t0 + std::chrono::minutes(10), 60);
    ASSERT_EQ(points.size(), 2u) << "expected the minutes t0 and t0+2 of i-1 only";
    EXPECT_EQ(wholeSeconds(points[0].timestamp), t0);
    // The two i-1 samples at t0 average to (10 + 30) / 2 = 20. If the dimension filter were
    // ignored, the 1000 of i-2 would lift this to about 346.7.
    EXPECT_EQ(points[0].average, 20.0);
    EXPECT_EQ(points[0].maximum, std::nullopt) << "only Average is asked for";
    EXPECT_EQ(wholeSeconds(points[1].timestamp), t2);
    EXPECT_EQ(points[1].average, 5.0);

    // A dimension value without data must give an empty list, not an error.
    const auto none = service->getMetricStatistics(ns, "CPUUtilization", {{"InstanceId", "i-unknown"}},
                                                  t0 - std::chrono::minutes(5), t0 + std::chrono::minutes(10), 60);
    EXPECT_THAT(none, IsEmpty());
}

class CloudWatchLogsIntegration : public MotoTest {
protected:
    // A region of its own: the group listing pages through everything in it.
    static constexpr const char* kRegion = "ap-northeast-3";

    void SetUp() override {
        MotoTest::SetUp();
        if (HasFatalFailure()) return;
        service = CloudWatchLogsService().configure(kProfile, kRegion);
    }

    // Log groups are regional, so the raw client must use the same region as the service or the
    // fixtures would not appear in its listings.
    aws::AwsClient logs() const { return client(aws::services::logs(), kRegion); }

    std::shared_ptr<const CloudWatchLogsService> service;
};

// Keeps the groups whose name starts with the prefix, in the order given, so callers can check the
// order too. rfind with position 0 can match only at the start, which makes it a prefix test
// without scanning the whole name.
std::vector<std::string> groupNames(const std::vector<CloudWatchLogGroup>& groups, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& g : groups) {
        if (g.logGroupName.rfind(prefix, 0) == 0) names.push_back(g.logGroupName);
    }
    return names;
}

TEST_F(CloudWatchLogsIntegration, GroupsArePagedThenRetentionIsSetAndRemovedAndAGroupDeleted) {
    auto raw = logs();
    const std::string prefix = "/pelko/" + uniqueName("paged") + "/";
    // More than moto's page of 50, so the listing must follow nextToken.
    std::vector<std::string> made;
    // Zero padding makes name order equal creation order: 000 to 056, where unpadded names would
    // put 10 before 2. The comparison of the listing with made depends on this. At 50 per page,
    // the 57 groups need at least two pages.
    for (int i = 0; i < 57; ++i) {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "%03d", i);
        made.push_back(prefix + suffix);
        raw.callJson("CreateLogGroup", {{"logGroupName", made.back()}});
    }

    auto groups = service->describeLogGroups();
    EXPECT_EQ(groupNames(groups, prefix), made) << "every group once, in the service's (name) order";
    std::vector<std::string> all;
    for (const auto& g : groups) all.push_back(g.logGroupName);
    // Sorting brings equal names together, so adjacent_find detects a duplicate anywhere in the
    // region's listing, not just among this test's groups.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "a group came twice: paging went wrong";

    const std::string target = made[3];
    // Returns a copy in an optional, not a pointer, because later calls pass a temporary listing
    // that is gone by the next statement.
    auto find = [&](const std::vector<CloudWatchLogGroup>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& g) { return g.logGroupName == target; });
        return it == list.end() ? std::optional<CloudWatchLogGroup>() : std::optional<CloudWatchLogGroup>(*it);
    };
    const auto listed = find(groups);
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(listed->retentionInDays, std::nullopt);
    EXPECT_EQ(listed->logGroupArn, "arn:aws:logs:ap-northeast-3:123456789012:log-group:" + target + ":*");
    EXPECT_TRUE(listed->creationTime.has_value());
    EXPECT_EQ(listed->storedSizeText(), "0 B");

    // Each listing pages through every group of the region: read it once per step.
    service->setRetentionPolicy(target, 7);
    const auto withRetention = find(service->describeLogGroups());
    ASSERT_TRUE(withRetention.has_value());
    EXPECT_EQ(withRetention->retentionInDays, 7);

    // An empty optional means removing the policy; the group must then read back with no retention
    // at all, as it did when new.
    service->setRetentionPolicy(target, std::nullopt);
    const auto withoutRetention = find(service->describeLogGroups());
    ASSERT_TRUE(withoutRetention.has_value());
    EXPECT_EQ(withoutRetention->retentionInDays, std::nullopt);
    EXPECT_EQ(withoutRetention->retentionText(), "Never expire");

    service->deleteLogGroup(target);
    groups = service->describeLogGroups();
    EXPECT_FALSE(find(groups).has_value()) << target << " is still listed after its deletion";
    EXPECT_EQ(groupNames(groups, prefix).size(), made.size() - 1);

    // Written as try and catch, not EXPECT_THROW, because the error code matters as well as the
    // type. Any other exception type escapes and fails the test.
    try {
        service->deleteLogGroup(target);
        FAIL() << "deleting a deleted group should fail";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "ResourceNotFoundException");
    }

    for (const std::string& name : made) {
        // The target is already gone, and deleting it again would raise the error just checked.
        if (name != target) raw.callJson("DeleteLogGroup", {{"logGroupName", name}});
    }
}

TEST_F(CloudWatchLogsIntegration, StreamsComeNewestFirstAndEventsOldestFirstPageByPage) {
    auto raw = logs();
    const std::string group = "/pelko/" + uniqueName("streams");
    raw.callJson("CreateLogGroup", {{"logGroupName", group}});
    // Log timestamps hold milliseconds, so flooring here lets the assertions below compare time
    // points for exact equality.
    const aws::TimePoint now = std::chrono::floor<milliseconds>(std::chrono::system_clock::now());

    // Three streams whose last events are 300, 200 and 100 seconds old; "busy" gets five events.
    const struct {
        const char* name;
        int ageSeconds;
        int events;
    } streams[] = {{"old", 300, 1}, {"busy", 200, 5}, {"new", 100, 1}};
    for (const auto& s : streams) {
        raw.callJson("CreateLogStream", {{"logGroupName", group}, {"logStreamName", s.name}});
        json events = json::array();
        for (int i = 0; i < s.events; ++i) {
            // Events are one second apart, and the last lies exactly ageSeconds back. For "busy",
            // event 0 is 200 + 4 = 204 seconds old and event 4 is 200. Counting this way also
            // keeps each batch in ascending time order, which PutLogEvents requires.
            const auto at = now - seconds(s.ageSeconds) - seconds(s.events - 1 - i);
            const std::string message = std::string(s.name) + " event " + std::to_string(i);
            events.push_back({{"timestamp", millisOf(at)}, {"message", message}});
        }
        raw.callJson("PutLogEvents", {{"logGroupName", group}, {"logStreamName", s.name}, {"logEvents", events}});
    }

    const auto first = service->describeLogStreams(group, 2, std::nullopt);
    ASSERT_EQ(first.items.size(), 2u);
    // The order must follow the last event time: "new" at 100 seconds, then "busy" at 200. Sorting
    // by name would put "busy" first.
    EXPECT_EQ(first.items[0].logStreamName, "new");
    EXPECT_EQ(first.items[1].logStreamName, "busy");
    EXPECT_EQ(first.items[0].lastEventTimestamp, now - seconds(100));
    EXPECT_EQ(first.items[1].firstEventTimestamp, now - seconds(204));
    ASSERT_TRUE(first.nextToken.has_value()) << "a third stream is left";

    // Continues with the token and the same page size; only the stream with the oldest events
    // remains, and no token may follow it.
    const auto second = service->describeLogStreams(group, 2, first.nextToken);
    ASSERT_EQ(second.items.size(), 1u);
    EXPECT_EQ(second.items[0].logStreamName, "old");
    EXPECT_EQ(second.nextToken, std::nullopt);

    std::vector<std::string> messages;
    // Starts empty to ask for the first page, then carries the forward token from one call to the
    // next.
    std::optional<std::string> token;
    std::vector<size_t> pageSizes;
    // A fixed number of rounds, because getLogEvents keeps returning a forward token even at the
    // end of the stream; looping until the token disappears would never stop. Five events at two
    // per page give 2, 2, 1 and then an empty page.
    for (int page = 0; page < 4; ++page) {
        const auto events = service->getLogEvents(group, "busy", 2, token);
        pageSizes.push_back(events.events.size());
        for (const auto& e : events.events) {
            messages.push_back(e.message.str());
            EXPECT_TRUE(e.timestamp.has_value());
            EXPECT_TRUE(e.ingestionTime.has_value());
        }
        // Fatal, since a missing token would make the next round start over from the beginning and
        // collect the same messages twice.
        ASSERT_TRUE(events.nextForwardToken.has_value()) << "page " << page << " has no forward token";
        EXPECT_TRUE(events.nextBackwardToken.has_value());
        token = events.nextForwardToken;
    }
    EXPECT_THAT(pageSizes, ElementsAre(2u, 2u, 1u, 0u)) << "the page after the last is empty but keeps its token";
    EXPECT_THAT(messages, ElementsAre("busy event 0", "busy event 1", "busy event 2", "busy event 3", "busy event 4"));

    // Deleting the group removes its three streams and their events with it.
    raw.callJson("DeleteLogGroup", {{"logGroupName", group}});
}

}  // namespace
}  // namespace pelko::test
