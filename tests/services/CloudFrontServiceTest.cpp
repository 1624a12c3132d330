// CloudFrontService against recorded rest-xml answers: the requests of each operation and what it
// makes of the answers, the paging of both lists and the configuration sent back on enable and
// disable.

#include "Pelko/services/CloudFrontService.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/Xml.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace pelko {
namespace {

using test::fixture;
using Status = CloudFrontDistribution::DistributionStatus;
using OriginType = CloudFrontDistribution::Origin::OriginType;

// Each test queues recorded answers on transport_, runs one or more operations on the service that
// configured() hands out, then reads back the requests the transport recorded. Answers are taken
// in the order they were queued, so a test for a paged list or a read followed by a write must
// queue them in the order the service will ask. Request bodies are compared through canonical(),
// so that layout and escaping style do not decide the result.
class CloudFrontServiceTest : public test::ProfileServiceTest<CloudFrontService> {
protected:
    // The base set-up has to come first. The profile written after it is the one configured()
    // selects by name, so the two "work" strings must stay the same.
    void SetUp() override {
        ProfileServiceTest::SetUp();
        writeProfile("work", "AKIDCF");
    }
    // Queues one 200 answer with a file from cloudfront/ as its body. Headers a test passes come
    // first and the content type is appended to them, so a caller should not add its own
    // Content-Type.
    void respondWith(const std::string& name, aws::HttpHeaders headers = {}) {
        headers.emplace_back("Content-Type", "text/xml");
        transport_->respond(200, fixture("cloudfront/" + name), std::move(headers));
    }
    // Binds the service to the "work" profile and keeps the result in bound_, because the returned
    // reference points into it. Each call assigns bound_ again, so do not hold on to a reference
    // from an earlier call.
    const CloudFrontService& configured() {
        bound_ = service_.configure("work");
        return *bound_;
    }
    // The document as our own writer prints it: what "the same document" means for a body.
    static std::string canonical(const std::string& xml) { return aws::XmlDocument::parse(xml).serialize(); }
};

// Calls each operation on a service that never had a profile selected. The arguments are
// arbitrary: the error is expected before they matter. An operation added to the service needs a
// line here too.
TEST_F(CloudFrontServiceTest, EveryOperationNeedsAClient) {
    const std::function<void(const CloudFrontService&)> calls[] = {
        [](const CloudFrontService& s) { s.listDistributions(); },
        [](const CloudFrontService& s) { s.listInvalidations("E1"); },
        [](const CloudFrontService& s) { s.listTagsForResource("arn"); },
        [](const CloudFrontService& s) { s.tagResource("arn", {{"k", "v"}}); },
        [](const CloudFrontService& s) { s.untagResource("arn", {"k"}); },
        [](const CloudFrontService& s) { s.deleteDistribution("E1"); },
        [](const CloudFrontService& s) { s.updateDistribution("E1", true); },
    };
    for (const auto& call : calls) {
        expectNotConfigured(call, CloudFrontServiceError::notConfigured(),
                            "CloudFront service is not configured. Please select a profile.");
    }
}

TEST_F(CloudFrontServiceTest, ListDistributionsFollowsNextMarkerAndStopsOnATruncatedPageWithoutOne) {
    // Page one leads on to page two. Page two claims there is more but gives no marker to ask
    // with, so a loop that trusted IsTruncated alone would send a third request; the count of 2
    // below rules that out.
    respondWith("ListDistributions-page1.xml");
    respondWith("ListDistributions-page2.xml");  // IsTruncated true, but no NextMarker
    const auto list = configured().listDistributions();

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].host(), "cloudfront.amazonaws.com");
    EXPECT_EQ(requests[0].path(), "/2020-05-31/distribution");
    // The first request carries no query at all, so neither a marker nor a page size is sent.
    EXPECT_EQ(requests[0].query(), "");
    // The host names no region, but the signature must still name one in its credential scope, and
    // for CloudFront that is us-east-1.
    EXPECT_THAT(requests[0].header("Authorization"), ::testing::HasSubstr("/us-east-1/cloudfront/aws4_request"));
    EXPECT_EQ(requests[1].queryParam("Marker"), "E2FULL");
    EXPECT_FALSE(requests[1].queryParam("MaxItems"));

    // Two entries come from the first page and three from the second, joined in page order. The
    // one shown as "unknown" keeps its place in the list instead of being dropped.
    ASSERT_EQ(list.size(), 5u);
    std::vector<std::string> ids;
    for (const auto& d : list) ids.push_back(d.distributionId);
    EXPECT_THAT(ids, ::testing::ElementsAre("E2FULL", "unknown", "E3ACM", "E4SPACE", "E5CASE"));
}

// Row 0 has nearly every member filled in and row 1 shows the defaults. Rows 2 to 4, from the
// second page, cover the remaining certificate and status cases.
TEST_F(CloudFrontServiceTest, ASummaryMapsEveryMemberWithItsDefaults) {
    respondWith("ListDistributions-page1.xml");
    respondWith("ListDistributions-page2.xml");
    const auto list = configured().listDistributions();
    // An assertion rather than an expectation, because the code below indexes up to list[4] and
    // would read past the end of a shorter list.
    ASSERT_EQ(list.size(), 5u);

    const CloudFrontDistribution& full = list[0];
    EXPECT_EQ(full.arn, "arn:aws:cloudfront::123456789012:distribution/E2FULL");
    EXPECT_EQ(full.domainName, "d111111abcdef8.cloudfront.net");
    EXPECT_EQ(full.status, Status::fromApi("Deployed"));
    EXPECT_EQ(full.status.displayText(), "Deployed");
    EXPECT_TRUE(full.enabled);
    EXPECT_THAT(full.aliases, ::testing::ElementsAre("www.example.com", "cdn.example.com"));
    // With aliases present the title is the first of them, not the domain name. Row 1 below has no
    // alias and is titled "unknown".
    EXPECT_EQ(full.displayTitle(), "www.example.com");
    // The origin without a domain is skipped; one without an id goes by its domain; an empty
    // S3OriginConfig is still S3; neither config is custom.
    ASSERT_EQ(full.origins.size(), 3u);
    EXPECT_EQ(full.origins[0], (CloudFrontDistribution::Origin{"s3-media", "media.s3.amazonaws.com", "/static", OriginType::s3}));
    EXPECT_EQ(full.origins[1], (CloudFrontDistribution::Origin{"api.example.com", "api.example.com", "", OriginType::custom}));
    EXPECT_EQ(full.origins[2].originType, OriginType::custom);
    // The description joins the domains, not the ids: the first origin appears as
    // media.s3.amazonaws.com although its id is s3-media.
    EXPECT_EQ(full.originsDescription(), "media.s3.amazonaws.com, api.example.com, bare.example.com");
    EXPECT_EQ(full.defaultRootObject, "");
    EXPECT_EQ(full.priceClass, "PriceClass_Edge");  // a value AWS adds later passes through
    EXPECT_EQ(full.httpVersion, "http2and3");
    EXPECT_EQ(full.comment, "Marketing SITE");
    ASSERT_TRUE(full.lastModified);
    // The first 19 characters are the date and time down to the second, so the check does not
    // depend on how fractions or the zone are printed.
    EXPECT_EQ(aws::formatRfc3339(*full.lastModified).substr(0, 19), "2024-03-05T10:20:30");
    EXPECT_EQ(full.viewerProtocolPolicy, "redirect-to-https");
    EXPECT_EQ(full.sslCertificate, "ASCAIAMCERT");  // IAM before ACM, whatever the default flag says
    ASSERT_EQ(full.cacheBehaviors.size(), 3u);
    // The "*" behavior comes first, ahead of the path patterns. Its methods are joined into one
    // text with ", ".
    EXPECT_EQ(full.cacheBehaviors[0],
              (CloudFrontDistribution::CacheBehavior{"*", "s3-media", "redirect-to-https", "GET, HEAD, OPTIONS", true,
                                                     "658327ea-f89d-4fab-a63d-7e88639e58f6"}));
    EXPECT_EQ(full.cacheBehaviors[1],
              (CloudFrontDistribution::CacheBehavior{"/api/*", "api.example.com", "https-only", "", false, std::nullopt}));
    // A behavior lacking its pattern and target shows "-" for both, while the unfamiliar policy
    // text "allow-all-v2" is kept as it came.
    EXPECT_EQ(full.cacheBehaviors[2],
              (CloudFrontDistribution::CacheBehavior{"-", "-", "allow-all-v2", "", false, std::nullopt}));
    EXPECT_TRUE(full.canDisable());
    EXPECT_FALSE(full.canEnable());

    // Missing members do not share one default: identifying ones and the status read "unknown",
    // descriptive ones such as the price class read "-", and the comment stays empty. The optional
    // date stays unset.
    const CloudFrontDistribution& empty = list[1];
    EXPECT_EQ(empty.arn, "unknown");
    EXPECT_EQ(empty.domainName, "unknown");
    EXPECT_EQ(empty.status, Status::fromApi("unknown"));
    EXPECT_EQ(empty.status.displayText(), "unknown");
    EXPECT_EQ(empty.status.color(), NamedColor::gray);
    EXPECT_FALSE(empty.enabled);
    EXPECT_TRUE(empty.aliases.empty());
    EXPECT_TRUE(empty.origins.empty());
    EXPECT_EQ(empty.originsDescription(), "-");
    EXPECT_TRUE(empty.cacheBehaviors.empty());
    EXPECT_EQ(empty.priceClass, "-");
    EXPECT_EQ(empty.httpVersion, "-");
    EXPECT_EQ(empty.viewerProtocolPolicy, "-");
    EXPECT_EQ(empty.comment, "");
    EXPECT_FALSE(empty.lastModified);
    EXPECT_EQ(empty.sslCertificate, "Default CloudFront Certificate");
    EXPECT_EQ(empty.displayTitle(), "unknown");
    // Being disabled is not enough to offer Enable. The status here is "unknown", not Deployed, so
    // neither action is offered.
    EXPECT_FALSE(empty.canEnable() || empty.canDisable());

    // Certificates and statuses of the second page.
    EXPECT_EQ(list[2].sslCertificate, "arn:aws:acm:us-east-1:123456789012:certificate/xyz");
    EXPECT_EQ(list[3].sslCertificate, "Default CloudFront Certificate");
    struct StatusCase {
        size_t row;
        Status::Case value;
        std::string display;
        NamedColor color;
    };
    // Row 3 shows that the status is matched without tolerating a space: "In Progress" is not
    // "InProgress", so it becomes other, keeps its own text and turns gray instead of orange.
    for (const StatusCase& c : {StatusCase{2, Status::Case::inProgress, "InProgress", NamedColor::orange},
                                StatusCase{3, Status::Case::other, "In Progress", NamedColor::gray},
                                StatusCase{4, Status::Case::deployed, "Deployed", NamedColor::green}}) {
        EXPECT_EQ(list[c.row].status.value, c.value) << list[c.row].distributionId;
        EXPECT_EQ(list[c.row].status.displayText(), c.display);
        EXPECT_EQ(list[c.row].status.color(), c.color);
    }
    // Deployed and disabled offers Enable; in progress offers neither.
    EXPECT_TRUE(list[4].canEnable());
    EXPECT_FALSE(list[2].canEnable() || list[2].canDisable());
}

// An account without distributions can answer with a list that has no entries or with no body.
// Both must give an empty vector, and the second must not surface as a parse error.
TEST_F(CloudFrontServiceTest, AnEmptyAccountListsNothing) {
    respondWith("ListDistributions-empty.xml");
    EXPECT_TRUE(configured().listDistributions().empty());
    transport_->respond(200);  // no DistributionList at all
    EXPECT_TRUE(configured().listDistributions().empty());
}

TEST_F(CloudFrontServiceTest, ListInvalidationsPagesAndMapsSummaries) {
    respondWith("ListInvalidations-page1.xml");
    respondWith("ListInvalidations-page2.xml");
    // The space in the id is deliberate: in the path it must become %20, as the first request
    // shows, and must not split or cut the URL.
    const auto list = configured().listInvalidations("E2 FULL");
    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path(), "/2020-05-31/distribution/E2%20FULL/invalidation");
    EXPECT_EQ(requests[1].queryParam("Marker"), "I2SECOND");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].invalidationId, "I1FIRST");
    EXPECT_EQ(list[0].status, "Completed");
    EXPECT_TRUE(list[0].isCompleted());
    EXPECT_TRUE(list[0].createTime);
    EXPECT_EQ(list[1].status, "InProgress");
    // A summary without a creation time leaves the optional unset instead of filling in a made-up
    // date.
    EXPECT_FALSE(list[1].createTime);
    EXPECT_EQ(list[2].invalidationId, "unknown");
    EXPECT_EQ(list[2].status, "unknown");
    // The summaries in the list answer leave paths empty on every row, so an empty paths here does
    // not mean that nothing was invalidated.
    for (const auto& i : list) EXPECT_TRUE(i.paths.empty());
}

// The first page succeeds and the second is refused. The error must come out instead of the
// entries already read, or a caller would take a partial list for the whole one.
TEST_F(CloudFrontServiceTest, AFailingPageFailsTheList) {
    respondWith("ListInvalidations-page1.xml");
    transport_->respond(403, "<ErrorResponse><Error><Type>Sender</Type><Code>AccessDenied</Code><Message>No.</Message></Error></ErrorResponse>");
    EXPECT_THROW(configured().listInvalidations("E1"), aws::AwsServiceError);
}

TEST_F(CloudFrontServiceTest, TagsAreReadAndChangedOneRequestEach) {
    respondWith("ListTagsForResource.xml");
    const std::string arn = "arn:aws:cloudfront::123456789012:distribution/E2FULL";
    // A tag with an empty value stays in the map: "team" maps to "", which differs from the tag
    // being absent.
    EXPECT_EQ(configured().listTagsForResource(arn), (TagMap{{"env", "staging"}, {"team", ""}}));
    auto r = transport_->lastRequest();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path(), "/2020-05-31/tagging");
    EXPECT_EQ(r.queryParam("Resource"), arn);

    transport_->respond(204);
    // The value holds a "<" so that the body proves the escaping: sent raw, it would break the
    // XML.
    configured().tagResource(arn, {{"env", "a<b"}});
    r = transport_->lastRequest();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path(), "/2020-05-31/tagging");
    EXPECT_EQ(r.queryParam("Operation"), "Tag");
    EXPECT_EQ(r.queryParam("Resource"), arn);
    EXPECT_EQ(canonical(r.body),
              canonical("<Tags xmlns=\"http://cloudfront.amazonaws.com/doc/2020-05-31/\"><Items><Tag><Key>env</Key>"
                        "<Value>a&lt;b</Value></Tag></Items></Tags>"));

    transport_->respond(204);
    configured().untagResource(arn, {"team"});
    r = transport_->lastRequest();
    // Tagging and untagging are told apart by the Operation parameter. The body differs as well:
    // untagging sends bare keys without values.
    EXPECT_EQ(r.queryParam("Operation"), "Untag");
    EXPECT_EQ(canonical(r.body),
              canonical("<TagKeys xmlns=\"http://cloudfront.amazonaws.com/doc/2020-05-31/\"><Items><Key>team</Key>"
                        "</Items></TagKeys>"));
}

// An update replaces the whole configuration, so the service reads it, flips one flag and sends
// everything back. Any element lost or altered on the way would change the distribution, including
// elements the service does not know.
TEST_F(CloudFrontServiceTest, DisableSendsTheReceivedConfigWithOnlyTheRootEnabledChanged) {
    const std::string received = fixture("cloudfront/GetDistributionConfig.xml");
    transport_->respond(200, received, {{"ETag", "E2QWRUHAPOMQZL"}, {"Content-Type", "text/xml"}});
    // The answer to the PUT carries a different ETag from the read, so the If-Match check below
    // can pass only with the value from the GET.
    transport_->respond(200, "<Distribution xmlns=\"http://cloudfront.amazonaws.com/doc/2020-05-31/\"/>",
                        {{"ETag", "E3NEW"}});
    configured().updateDistribution("E2FULL", false);

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path(), "/2020-05-31/distribution/E2FULL/config");
    EXPECT_EQ(requests[1].method, "PUT");
    EXPECT_EQ(requests[1].path(), "/2020-05-31/distribution/E2FULL/config");
    EXPECT_EQ(requests[1].header("If-Match"), "E2QWRUHAPOMQZL");

    // The received document, but for the root's own Enabled: the nested ones (Logging,
    // TrustedSigners, OriginShield, the unknown element's) stay true/false as received.
    std::string expected = received;
    // The price class line is part of the search text because nested elements have an Enabled of
    // their own. The line break and indentation must match the recorded file exactly.
    const std::string rootFlag = "<PriceClass>PriceClass_All</PriceClass>\n  <Enabled>true</Enabled>";
    ASSERT_NE(expected.find(rootFlag), std::string::npos);
    expected.replace(expected.find(rootFlag), rootFlag.size(),
                     "<PriceClass>PriceClass_All</PriceClass>\n  <Enabled>false</Enabled>");
    EXPECT_EQ(canonical(requests[1].body), canonical(expected));
    // Guards the comparison above: if canonical() hid the flag, or the body went back unchanged,
    // the two would be equal here.
    EXPECT_NE(canonical(requests[1].body), canonical(received));
}

TEST_F(CloudFrontServiceTest, EnableAndDeleteNeedTheETagOfAFreshRead) {
    // No ETag: "Distribution not found." and nothing further is sent.
    for (const bool remove : {false, true}) {
        // Without this the delete pass would also count the request of the update pass, giving 2
        // where 1 is expected.
        transport_->clearRequests();
        transport_->respond(200, fixture("cloudfront/GetDistributionConfig.xml"));
        try {
            if (remove) configured().deleteDistribution("E1");
            else configured().updateDistribution("E1", true);
            ADD_FAILURE() << "expected Distribution not found.";
        } catch (const DistributionNotFoundError& e) {
            EXPECT_STREQ(e.what(), "Distribution not found.");
        }
        // Only the read was sent. Without an ETag there is nothing to put in If-Match, so no
        // change may go out.
        EXPECT_EQ(transport_->requestCount(), 1u);
    }

    // Delete: a fresh read for the ETag, then DELETE with If-Match; AWS's refusal reaches the caller.
    transport_->clearRequests();
    transport_->respond(200, fixture("cloudfront/GetDistributionConfig.xml"), {{"ETag", "E9TAG"}});
    transport_->respond(409,
                        "<ErrorResponse><Error><Type>Sender</Type><Code>DistributionNotDisabled</Code>"
                        "<Message>The distribution you are trying to delete has not been disabled.</Message></Error>"
                        "</ErrorResponse>");
    try {
        configured().deleteDistribution("E1");
        ADD_FAILURE() << "expected the refusal";
    } catch (const aws::AwsServiceError& e) {
        EXPECT_EQ(e.code(), "DistributionNotDisabled");
        EXPECT_EQ(e.message(), "The distribution you are trying to delete has not been disabled.");
    }
    const auto requests = transport_->requests();
    // Exactly a read and a delete: after the 409 the service neither disables the distribution by
    // itself nor tries again.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method, "DELETE");
    EXPECT_EQ(requests[1].path(), "/2020-05-31/distribution/E1");
    EXPECT_EQ(requests[1].header("If-Match"), "E9TAG");
}

}  // namespace
}  // namespace pelko
