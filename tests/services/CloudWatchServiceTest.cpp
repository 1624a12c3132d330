// CloudWatchService against recorded query-protocol answers: the requests it sends and the models
// it returns.

#include "Pelko/services/CloudWatchService.h"

#include "Pelko/aws/AwsError.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace pelko {
namespace {

using aws::AwsServiceError;
using test::fixture;
using test::RecordedRequest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Form = std::vector<std::pair<std::string, std::string>>;
using State = CloudWatchAlarm::AlarmState;

// The parse result is dereferenced without a test, so pass only timestamps that parse.
aws::TimePoint at(const char* rfc3339) { return *aws::parseAwsTimestamp(rfc3339); }

// The decoded body is a list of pairs and not a map, so comparing it with a Form also checks the
// order of the fields and would show a repeated one.
Form formOf(const RecordedRequest& request) { return test::decodeForm(request.body); }

// A test queues its answers first, then calls the service through configured(), and last reads
// back what the transport recorded. Answers are handed out in the order they were queued.
class CloudWatchServiceTest : public test::ProfileServiceTest<CloudWatchService> {
protected:
    void SetUp() override {
        ProfileServiceTest::SetUp();
        // The profile names us-east-1 while configured() asks for eu-west-1, so the host checks
        // below also prove that the region passed to configure() wins over the profile's.
        writeProfile("work", "AKIDCLOUDWATCH", "us-east-1");
    }

    // Queues one recorded answer for the next request. Error answers need their HTTP status passed
    // along, because the default is 200.
    void respondWith(const std::string& fixtureName, int status = 200) {
        transport_->respond(status, fixture("cloudwatch/" + fixtureName), {{"Content-Type", "text/xml"}});
    }

    // Fills in this service's error and text, which are the same for each operation. It hides the
    // base class's function of the same name, so the call inside has to be qualified: an
    // unqualified one would find this one-argument version and not compile.
    void expectNotConfigured(const std::function<void(const CloudWatchService&)>& call) {
        ProfileServiceTest::expectNotConfigured(call, CloudWatchServiceError::notConfigured(),
                                                "CloudWatch service is not configured. Please select a profile and region.");
    }

    // The result of configure() is kept in bound_ so that the returned reference still has its
    // object after this function ends. Each call configures again and assigns bound_ anew.
    const CloudWatchService& configured() {
        bound_ = service_.configure("work", "eu-west-1");
        return *bound_;
    }
};

TEST_F(CloudWatchServiceTest, EveryOperationNeedsAClient) {
    expectNotConfigured([](const CloudWatchService& s) { s.describeAlarms(); });
    expectNotConfigured([](const CloudWatchService& s) { s.enableAlarmActions("a"); });
    expectNotConfigured([](const CloudWatchService& s) { s.disableAlarmActions("a"); });
    expectNotConfigured([](const CloudWatchService& s) {
        // The arguments are well formed, so the missing client is the one thing the call can fail
        // on.
        s.getMetricStatistics("AWS/EC2", "CPUUtilization", {{"InstanceId", "i-1"}}, at("2026-03-01T13:00:00Z"),
                              at("2026-03-01T14:00:00Z"), 300);
    });
}

TEST_F(CloudWatchServiceTest, DescribeAlarmsFollowsEveryPageAndKeepsTheirOrder) {
    respondWith("DescribeAlarms-page1.xml");
    respondWith("DescribeAlarms-page2.xml");
    respondWith("DescribeAlarms-page3.xml");

    const std::vector<CloudWatchAlarm> alarms = configured().describeAlarms();

    const auto requests = transport_->requests();
    // An ASSERT, because the lines below index three requests and must not run with fewer.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].host(), "monitoring.eu-west-1.amazonaws.com");
    EXPECT_EQ(requests[0].path(), "/");
    // The region and the service name are also part of the signature's credential scope, so a
    // right host with a wrongly signed region would still fail here.
    EXPECT_THAT(requests[0].header("Authorization"), ::testing::HasSubstr("/eu-west-1/monitoring/aws4_request"));
    // The largest page and the page token: no AlarmTypes, StateValue, name filters or prefixes.
    EXPECT_EQ(formOf(requests[0]), (Form{{"Action", "DescribeAlarms"}, {"Version", "2010-08-01"}, {"MaxRecords", "100"}}));
    // The token is the one page 1 ended with. Action, Version and MaxRecords are sent again beside
    // it, and the token's trailing equals signs must survive the form encoding.
    EXPECT_EQ(formOf(requests[1]), (Form{{"Action", "DescribeAlarms"}, {"Version", "2010-08-01"}, {"MaxRecords", "100"},
                                         {"NextToken", "eyJwYWdlIjoyfQ=="}}));
    // This is page 2's token: each request carries the token of the page just before it, not the
    // first one again. Page 3 ends the loop, since no fourth request follows.
    EXPECT_EQ(formOf(requests[2]), (Form{{"Action", "DescribeAlarms"}, {"Version", "2010-08-01"}, {"MaxRecords", "100"},
                                         {"NextToken", "eyJwYWdlIjozfQ=="}}));

    std::vector<std::string> names;
    for (const auto& alarm : alarms) names.push_back(alarm.alarmName);
    // These names are not in alphabetical order, so a sort slipped into describeAlarms would show
    // here.
    EXPECT_THAT(names, ElementsAre("web-cpu-high", "orders-queue-depth", "api-latency-p99", "billing-anomaly"));

    const CloudWatchAlarm& cpu = alarms[0];
    EXPECT_EQ(cpu.alarmArn, "arn:aws:cloudwatch:eu-west-1:123456789012:alarm:web-cpu-high");
    EXPECT_EQ(cpu.state, State::alarm);
    // The milliseconds of the timestamp are kept, not cut to whole seconds.
    EXPECT_EQ(cpu.stateUpdatedTimestamp, at("2026-03-01T14:05:09.123Z"));
    EXPECT_EQ(cpu.namespace_, "AWS/EC2");
    EXPECT_EQ(cpu.statistic, "Average");
    EXPECT_EQ(cpu.period, 300);
    EXPECT_EQ(cpu.evaluationPeriods, 3);
    EXPECT_TRUE(cpu.actionsEnabled);
    EXPECT_THAT(cpu.alarmActions, ElementsAre("arn:aws:sns:eu-west-1:123456789012:ops-pager"));
    // The comparison operator becomes a sign and the threshold keeps one decimal even when it is
    // whole: 80 reads "80.0".
    EXPECT_EQ(cpu.comparisonText(), ">= 80.0");

    const CloudWatchAlarm& queue = alarms[1];
    EXPECT_EQ(queue.state, State::ok);
    EXPECT_FALSE(queue.actionsEnabled);
    // Actions are kept in a list per state, so two alarm actions stay apart from the single OK and
    // insufficient-data ones checked next.
    EXPECT_EQ(queue.alarmActions.size(), 2u);
    EXPECT_THAT(queue.okActions, ElementsAre("arn:aws:sns:eu-west-1:123456789012:ops-info"));
    EXPECT_THAT(queue.insufficientDataActions, ElementsAre("arn:aws:sns:eu-west-1:123456789012:ops-info"));
    EXPECT_EQ(queue.comparisonText(), "> 1000.0");
    // A period of exactly one minute takes the singular.
    EXPECT_EQ(queue.periodText(), "1 minute");

    // A percentile alarm carries no Statistic member.
    EXPECT_EQ(alarms[2].statistic, "-");
    EXPECT_EQ(alarms[2].state, State::insufficientData);
    EXPECT_EQ(alarms[2].comparisonText(), "> 0.5");

    // A metric-math anomaly alarm: no metric name, namespace, period or threshold of its own.
    const CloudWatchAlarm& anomaly = alarms[3];
    // A missing text reads as "-" and a missing period as 0, so callers get a filled model and
    // have no absent values to test for.
    EXPECT_EQ(anomaly.metricName, "-");
    EXPECT_EQ(anomaly.namespace_, "-");
    EXPECT_EQ(anomaly.period, 0);
    // The anomaly operator has its own wording, and the missing threshold still prints as 0.0
    // after it.
    EXPECT_EQ(anomaly.comparisonText(), "< lower or > upper 0.0");
}

// Composite alarms are left out of the returned list, so an answer holding nothing else looks the
// same to the caller as an empty one.
TEST_F(CloudWatchServiceTest, NoAlarmsAndOnlyCompositeAlarmsBothGiveAnEmptyList) {
    respondWith("DescribeAlarms-empty.xml");
    EXPECT_THAT(configured().describeAlarms(), IsEmpty());
    respondWith("DescribeAlarms-composite-only.xml");
    EXPECT_THAT(configured().describeAlarms(), IsEmpty());
    // One request for each of the two calls: an empty list without a token does not lead to
    // another page.
    EXPECT_EQ(transport_->requestCount(), 2u);
}

// Two good pages come before the error, and their alarms are dropped: the caller gets the
// exception and no partial list that could pass for the whole.
TEST_F(CloudWatchServiceTest, AFailingPageFailsTheWholeList) {
    respondWith("DescribeAlarms-page1.xml");
    respondWith("DescribeAlarms-page2.xml");
    respondWith("error-InvalidNextToken.xml", 400);
    try {
        configured().describeAlarms();
        // FAIL returns from the test at once, so the request count below is checked only when the
        // exception came.
        FAIL() << "expected the third page's error";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "InvalidNextToken");
        EXPECT_EQ(e.httpStatus(), 400);
        EXPECT_EQ(e.requestId(), "7c8d9e0f-a1b2-4c3d-94e5-f6a7b8c9d0e1");
    }
    // Two pages and the refused third: the 400 is not tried again.
    EXPECT_EQ(transport_->requestCount(), 3u);
}

TEST_F(CloudWatchServiceTest, EnableAndDisableSendTheOneAlarmName) {
    respondWith("EnableAlarmActions.xml");
    respondWith("DisableAlarmActions.xml");
    // Names may hold characters the form encoding must carry intact.
    const std::string name = "db conn > 90% & rising+fast";
    // This call must come first, since configured() fills the bound_ that the next line uses.
    configured().enableAlarmActions(name);
    bound_->disableAlarmActions(name);

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u);
    // The single name still goes out as a numbered list member, counted from 1.
    EXPECT_EQ(formOf(requests[0]),
              (Form{{"Action", "EnableAlarmActions"}, {"Version", "2010-08-01"}, {"AlarmNames.member.1", name}}));
    EXPECT_EQ(formOf(requests[1]),
              (Form{{"Action", "DisableAlarmActions"}, {"Version", "2010-08-01"}, {"AlarmNames.member.1", name}}));
    // The raw body is checked too, because the decoded form no longer shows how a character was
    // escaped: a space goes out as %20 and a plus sign as %2B. A bare plus would be read as a
    // space in a form.
    EXPECT_THAT(requests[0].body, ::testing::HasSubstr("db%20conn%20%3E%2090%25%20%26%20rising%2Bfast"));
}

// The service adds no error type of its own here: code, status and message come through as AWS
// sent them.
TEST_F(CloudWatchServiceTest, AnAccessDeniedAnswerReachesTheCallerUnchanged) {
    respondWith("error-AccessDenied.xml", 403);
    try {
        configured().disableAlarmActions("web-cpu-high");
        FAIL() << "expected AccessDenied";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "AccessDenied");
        EXPECT_EQ(e.httpStatus(), 403);
        EXPECT_THAT(e.message(), ::testing::StartsWith("User: arn:aws:iam::123456789012:user/reader"));
    }
}

TEST_F(CloudWatchServiceTest, GetMetricStatisticsSendsTheWindowAndSortsTheDatapoints) {
    respondWith("GetMetricStatistics.xml");
    const auto points = configured().getMetricStatistics(
        "AWS/EC2", "CPUUtilization", {{"InstanceId", "i-0123456789abcdef0"}, {"AutoScalingGroupName", "web asg"}},
        at("2026-03-01T13:00:00Z"), at("2026-03-01T14:15:00Z"), 300);

    // Dimensions are numbered from 1 in the order the caller gave them, InstanceId before
    // AutoScalingGroupName, and are not sorted by name. Whole seconds are written without a
    // fraction.
    EXPECT_EQ(formOf(transport_->lastRequest()), (Form{
                                                     {"Action", "GetMetricStatistics"},
                                                     {"Version", "2010-08-01"},
                                                     {"Namespace", "AWS/EC2"},
                                                     {"MetricName", "CPUUtilization"},
                                                     {"Dimensions.member.1.Name", "InstanceId"},
                                                     {"Dimensions.member.1.Value", "i-0123456789abcdef0"},
                                                     {"Dimensions.member.2.Name", "AutoScalingGroupName"},
                                                     {"Dimensions.member.2.Value", "web asg"},
                                                     {"StartTime", "2026-03-01T13:00:00Z"},
                                                     {"EndTime", "2026-03-01T14:15:00Z"},
                                                     {"Period", "300"},
                                                     {"Statistics.member.1", "Average"},
                                                 }));

    // Earliest first; the two 14:00 points keep the order they came in; the point without a
    // Timestamp is gone; a point without Average keeps its Maximum.
    using P = MetricDataPoint;
    // The fields are time, average and maximum. A value that did not come is nullopt and not 0, so
    // a real reading such as 0.01 cannot be confused with a missing one.
    EXPECT_THAT(points, ElementsAre(P{at("2026-03-01T14:00:00Z"), 12.25, 30.0},
                                    P{at("2026-03-01T14:00:00Z"), 0.01, std::nullopt},
                                    P{at("2026-03-01T14:05:00Z"), std::nullopt, 77.75},
                                    P{at("2026-03-01T14:10:00Z"), 42.5, std::nullopt}));
}

TEST_F(CloudWatchServiceTest, NoDatapointsGiveAnEmptyListAndNoDimensionsAnEmptyList) {
    // The answer is queued without headers, so reading it must not depend on a Content-Type.
    transport_->respond(200,
                        "<GetMetricStatisticsResponse><GetMetricStatisticsResult><Datapoints/>"
                        "<Label>NetworkIn</Label></GetMetricStatisticsResult></GetMetricStatisticsResponse>");
    const auto points = configured().getMetricStatistics("Custom/App", "Requests", {}, at("2026-03-01T13:00:00Z"),
                                                         at("2026-03-01T14:00:00Z"), 60);
    EXPECT_THAT(points, IsEmpty());
    const auto form = formOf(transport_->lastRequest());
    // An empty list is written as its bare name, as AWS SDKs write it.
    EXPECT_THAT(form, ::testing::Contains(std::pair<std::string, std::string>("Dimensions", "")));
    // rfind with position 0 matches only at the start of the key, so npos means the key does not
    // begin with the prefix.
    for (const auto& [key, value] : form) EXPECT_EQ(key.rfind("Dimensions.member", 0), std::string::npos) << key;
}

TEST_F(CloudWatchServiceTest, ServesTheRegionAndProfileItWasConfiguredFor) {
    // A handler answers each request alike, which spares queuing the same empty list for both
    // calls.
    transport_->setHandler([](const RecordedRequest&) {
        return aws::HttpResponse{200, {}, fixture("cloudwatch/DescribeAlarms-empty.xml")};
    });
    configured().describeAlarms();
    EXPECT_EQ(transport_->lastRequest().host(), "monitoring.eu-west-1.amazonaws.com");
    // The key ID is the one SetUp wrote into the profile, which shows whose credentials signed the
    // request.
    EXPECT_THAT(transport_->lastRequest().header("Authorization"), ::testing::HasSubstr("Credential=AKIDCLOUDWATCH/"));

    // The first configuration is cleared before the second, and the request after it must carry
    // nothing of eu-west-1.
    service_.resetConfiguration();
    service_.configure("work", "ap-southeast-2")->describeAlarms();
    EXPECT_EQ(transport_->lastRequest().host(), "monitoring.ap-southeast-2.amazonaws.com");
    EXPECT_EQ(service_.currentRegion(), "ap-southeast-2");
}

}  // namespace
}  // namespace pelko
