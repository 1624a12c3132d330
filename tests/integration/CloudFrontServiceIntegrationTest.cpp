// CloudFrontService over real HTTP against moto, through a profile whose endpoint_url points at the
// emulator: distributions listed, disabled, enabled, tagged and deleted, and invalidations listed.
// moto's list summaries lack Enabled, Comment, Aliases and Origins, so a toggle is checked through
// GetDistributionConfig; what moto does not do as AWS does (If-Match, refusing to delete an enabled
// distribution, paging) is covered by the recorded answers of the unit tests.

#include "support/MotoServer.h"

#include "Pelko/aws/AwsClient.h"
#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/aws/Xml.h"
#include "Pelko/aws/XmlRecord.h"
#include "Pelko/services/CloudFrontService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace pelko::test {
namespace {

// Runs the CloudFront service against an emulator and compares what it reports with what a
// separate raw client sees. SetUp builds the service from the shared profile, createDistribution
// supplies the fixture through a hand-written request, and enabledInConfig reads the config back
// without going through the service. The id from createDistribution is the thread through both
// tests: listing, toggling, tagging, invalidating and deleting all depend on it, so it is checked
// for emptiness first. Each test deletes its own distribution as its last change.
constexpr const char* kNamespace = "http://cloudfront.amazonaws.com/doc/2020-05-31/";

class CloudFrontIntegration : public MotoTest {
protected:
    void SetUp() override {
        MotoTest::SetUp();
        // A fatal assertion only returns from the function it fires in, so the base SetUp can fail
        // and still come back here. Without this check a service would be configured on a
        // half-finished setup.
        if (HasFatalFailure()) return;
        cloudFront = CloudFrontService().configure(kProfile);
    }

    // Creates a distribution the way a console would (CreateDistribution); returns its id.
    std::string createDistribution(const std::string& reference) {
        aws::XmlWriter xml("DistributionConfig", kNamespace);
        xml.element("CallerReference", reference);
        // CloudFront lists carry their own count, so Quantity has to match the number of Origin
        // elements under Items. A second origin means changing both.
        xml.start("Origins").element("Quantity", "1").start("Items").start("Origin");
        xml.element("Id", "origin-1").element("DomainName", reference + ".s3.amazonaws.com");
        xml.start("S3OriginConfig").element("OriginAccessIdentity", "").end();
        // Closes Origin, Items and Origins, in that order; S3OriginConfig was already closed on
        // its own line. One end() too few would nest DefaultCacheBehavior inside Origins.
        xml.end().end().end();
        // TargetOriginId must repeat the Id of an origin listed above, because that is how the
        // cache behavior finds it.
        xml.start("DefaultCacheBehavior").element("TargetOriginId", "origin-1");
        xml.element("ViewerProtocolPolicy", "allow-all").element("MinTTL", "0").end();
        // The toggle test relies on the distribution starting out enabled.
        xml.element("Comment", "made by the integration test").element("Enabled", "true");
        aws::RestRequest request;
        request.operation = "CreateDistribution";
        request.method = "POST";
        request.path = "/2020-05-31/distribution";
        request.body = xml.finish();
        request.headers.emplace_back("Content-Type", "application/xml");
        aws::AwsClient raw = client(aws::services::cloudfront());
        const aws::XmlDocument answer = raw.callRestXml(request);
        return answer.root().childText("Id");
    }

    // An absent Enabled element reads as false, so a false answer means something only next to the
    // true answers the test expects before and after it.
    bool enabledInConfig(const std::string& id) {
        aws::RestRequest request;
        request.operation = "GetDistributionConfig";
        request.path = "/2020-05-31/distribution/" + id + "/config";
        aws::AwsClient raw = client(aws::services::cloudfront());
        return aws::optionalBool(raw.callRestXml(request).root(), "Enabled").value_or(false);
    }

    std::shared_ptr<const CloudFrontService> cloudFront;
};

TEST_F(CloudFrontIntegration, ListsTogglesTagsAndDeletesADistribution) {
    const std::string id = createDistribution("pelko-cf-one");
    ASSERT_FALSE(id.empty());

    const auto list = cloudFront->listDistributions();
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& d) { return d.distributionId == id; });
    // Fatal, because found is dereferenced from here on. It points into list, which stays alive
    // and unchanged to the end of the test, so found->arn remains usable after later calls.
    ASSERT_NE(found, list.end());
    EXPECT_THAT(found->arn, ::testing::EndsWith(":distribution/" + id));
    EXPECT_THAT(found->domainName, ::testing::EndsWith(".cloudfront.net"));
    EXPECT_TRUE(found->status.is(CloudFrontDistribution::DistributionStatus::Case::inProgress) ||
                found->status.is(CloudFrontDistribution::DistributionStatus::Case::deployed))
        << found->status.displayText();

    ASSERT_TRUE(enabledInConfig(id));
    cloudFront->updateDistribution(id, false);
    EXPECT_FALSE(enabledInConfig(id));
    cloudFront->updateDistribution(id, true);
    EXPECT_TRUE(enabledInConfig(id));

    cloudFront->tagResource(found->arn, {{"env", "test"}});
    // A second call with another key must add to the existing tags, not replace them; the exact
    // map comparison below would show a lost env tag.
    cloudFront->tagResource(found->arn, {{"team", "web"}});
    EXPECT_EQ(cloudFront->listTagsForResource(found->arn), (TagMap{{"env", "test"}, {"team", "web"}}));
    cloudFront->untagResource(found->arn, {"env"});
    EXPECT_EQ(cloudFront->listTagsForResource(found->arn), (TagMap{{"team", "web"}}));

    cloudFront->deleteDistribution(id);
    const auto after = cloudFront->listDistributions();
    EXPECT_TRUE(std::none_of(after.begin(), after.end(), [&](const auto& d) { return d.distributionId == id; }));
    EXPECT_THROW(cloudFront->deleteDistribution(id), aws::AwsServiceError) << "gone: GetDistributionConfig fails";
}

TEST_F(CloudFrontIntegration, ListsTheInvalidationsCreatedForADistribution) {
    const std::string id = createDistribution("pelko-cf-two");
    ASSERT_FALSE(id.empty());
    aws::AwsClient raw = client(aws::services::cloudfront());
    // Each batch needs its own CallerReference: CloudFront uses it to recognise a repeated
    // request, and two distinct invalidations are expected below.
    for (const char* reference : {"inv-1", "inv-2"}) {
        aws::XmlWriter xml("InvalidationBatch", kNamespace);
        xml.start("Paths").element("Quantity", "1").start("Items").element("Path", "/index.html").end().end();
        xml.element("CallerReference", reference);
        aws::RestRequest request;
        request.operation = "CreateInvalidation";
        request.method = "POST";
        request.path = "/2020-05-31/distribution/" + id + "/invalidation";
        request.body = xml.finish();
        request.headers.emplace_back("Content-Type", "application/xml");
        raw.callRest(request);
    }
    const auto invalidations = cloudFront->listInvalidations(id);
    // Fatal, since both elements are indexed after the loop.
    ASSERT_EQ(invalidations.size(), 2u);
    for (const auto& invalidation : invalidations) {
        EXPECT_NE(invalidation.invalidationId, "unknown");
        EXPECT_NE(invalidation.status, "unknown");
        EXPECT_TRUE(invalidation.createTime);
    }
    // The size check alone would also pass if one invalidation were listed twice.
    EXPECT_NE(invalidations[0].invalidationId, invalidations[1].invalidationId);
    cloudFront->deleteDistribution(id);
}

}  // namespace
}  // namespace pelko::test
