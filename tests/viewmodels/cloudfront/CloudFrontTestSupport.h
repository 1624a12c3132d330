/*
 * Names CloudFront requests by operation and builds the XML that a RoutedFakeAws sends back for
 * them. answerCloudFront ties it together: it installs the classifier, then registers a reply for
 * each operation name the classifier gives, and a test may afterwards replace single replies to
 * stage a failure or a delay. The builders paste their strings into the XML unescaped, so names,
 * comments and tags must hold no markup characters. The replies keep no state: a delete or a tag
 * change does not alter what a later read returns.
 */
#pragma once
// A fake CloudFront for the view-model and screen tests: requests named by method and path, and
// the XML of distribution summaries, invalidations and tags.

#include "support/ui/RoutedFakeAws.h"

#include <string>
#include <utility>
#include <vector>

namespace pelko::test {

// The operation a CloudFront request is (rest-xml names operations by method and path).
inline std::string cloudFrontOperation(const RecordedRequest& r) {
    const std::string path = r.path();
    const auto endsWith = [&](const std::string& tail) {
        // The size test comes first because the subtraction is unsigned and would wrap for a path
        // shorter than the tail.
        return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (path == "/2020-05-31/distribution") return "ListDistributions";
    if (path == "/2020-05-31/tagging") {
        if (r.method == "GET") return "ListTagsForResource";
        // Both tag changes go to one path and differ only in the Operation parameter; a request
        // without it counts as UntagResource.
        return r.queryParam("Operation") == "Tag" ? "TagResource" : "UntagResource";
    }
    if (endsWith("/invalidation")) return "ListInvalidations";
    // Reading and writing the configuration share this path, so the method decides. It must be
    // tested before the DELETE line, which looks at no path at all.
    if (endsWith("/config")) return r.method == "GET" ? "GetDistributionConfig" : "UpdateDistribution";
    if (r.method == "DELETE") return "DeleteDistribution";
    // A request none of the rules knows keeps its method and path as its name, for example "GET
    // /2020-05-31/distribution/E1WEB", which shows in a failure what was sent.
    return r.method + " " + path;
}

inline void useCloudFront(RoutedFakeAws& aws) { aws.setClassifier(&cloudFrontOperation); }

// One row of the fake list. The samples fill it by position, so the order of the fields matters;
// id and domain alone give a deployed, enabled distribution without comment, aliases or origins.
struct DistributionSpec {
    std::string id;
    std::string domain;
    std::string status = "Deployed";
    bool enabled = true;
    std::string comment = {};
    std::vector<std::string> aliases = {};
    std::vector<std::string> originDomains = {};
};

inline std::string distributionsXml(const std::vector<DistributionSpec>& specs) {
    // IsTruncated is false, so one reply is the whole list and the tests can count one
    // ListDistributions request per load.
    std::string xml = "<DistributionList xmlns=\"http://cloudfront.amazonaws.com/doc/2020-05-31/\"><IsTruncated>false"
                      "</IsTruncated><Items>";
    for (const auto& d : specs) {
        xml += "<DistributionSummary><Id>" + d.id + "</Id><ARN>arn:aws:cloudfront::123456789012:distribution/" + d.id +
               "</ARN><Status>" + d.status + "</Status><DomainName>" + d.domain + "</DomainName><Enabled>" +
               (d.enabled ? "true" : "false") + "</Enabled><Comment>" + d.comment + "</Comment><Aliases><Items>";
        for (const auto& a : d.aliases) xml += "<CNAME>" + a + "</CNAME>";
        xml += "</Items></Aliases><Origins><Items>";
        // The origin's id is its domain with "origin-" in front, so a search for "origin-web" can
        // match the id and not the domain "web.s3.amazonaws.com".
        for (const auto& o : d.originDomains)
            xml += "<Origin><Id>origin-" + o + "</Id><DomainName>" + o + "</DomainName><S3OriginConfig/></Origin>";
        xml += "</Items></Origins><DefaultCacheBehavior><TargetOriginId>t</TargetOriginId><ViewerProtocolPolicy>"
               "allow-all</ViewerProtocolPolicy></DefaultCacheBehavior></DistributionSummary>";
    }
    return xml + "</Items></DistributionList>";
}

// One invalidation per (id, status).
inline std::string invalidationsXml(const std::vector<std::pair<std::string, std::string>>& items) {
    std::string xml = "<InvalidationList><IsTruncated>false</IsTruncated><Items>";
    for (const auto& [id, status] : items)
        xml += "<InvalidationSummary><Id>" + id + "</Id><Status>" + status +
               "</Status><CreateTime>2024-05-01T08:00:00Z</CreateTime></InvalidationSummary>";
    return xml + "</Items></InvalidationList>";
}

inline std::string tagsXml(const std::vector<std::pair<std::string, std::string>>& tags) {
    std::string xml = "<Tags><Items>";
    for (const auto& [k, v] : tags) xml += "<Tag><Key>" + k + "</Key><Value>" + v + "</Value></Tag>";
    return xml + "</Items></Tags>";
}

inline const std::vector<DistributionSpec>& sampleDistributions() {
    // Built once and alive until the program ends, so the reference can serve as a default
    // argument. E3OLD has the lowest domain name, d0, but stands last: a list sorted by domain
    // would not pass for the service's order.
    static const std::vector<DistributionSpec> specs = {
        {"E1WEB", "d1.cloudfront.net", "InProgress", true, "Marketing SITE", {"www.example.com"}, {"web.s3.amazonaws.com"}},
        {"E2API", "d2.cloudfront.net", "Deployed", false, "", {}, {"api.example.org"}},
        {"E3OLD", "d0.cloudfront.net", "Deployed", true, "legacy shop", {"shop.example.net"}, {}},
    };
    return specs;
}

// Every read answered: the sample list, two invalidations and one tag per distribution.
inline void answerCloudFront(RoutedFakeAws& aws, const std::vector<DistributionSpec>& specs = sampleDistributions()) {
    useCloudFront(aws);
    aws.answer("ListDistributions", 200, distributionsXml(specs));
    aws.route("ListInvalidations", [](const RecordedRequest& r) {
        const std::string path = r.path();
        // Cuts the id out from between the fixed parts:
        // "/2020-05-31/distribution/E2API/invalidation" has 43 characters, less 25 in front and 13
        // behind leaves the 5 of E2API.
        const std::string id = path.substr(std::string("/2020-05-31/distribution/").size(),
                                           path.size() - std::string("/2020-05-31/distribution/").size() -
                                               std::string("/invalidation").size());
        // Both ids carry the distribution's id, so a test can tell whose invalidations it holds.
        return aws::HttpResponse{200, {}, invalidationsXml({{"I-" + id, "Completed"}, {"I2-" + id, "InProgress"}})};
    });
    aws.route("ListTagsForResource", [](const RecordedRequest& r) {
        const std::string arn = r.queryParam("Resource").value_or("");
        // The tag's value is what follows the last slash of the ARN. Without a slash, rfind gives
        // npos and adding 1 wraps to 0, so the whole string is taken.
        return aws::HttpResponse{200, {}, tagsXml({{"arn", arn.substr(arn.rfind('/') + 1)}})};
    });
    aws.route("GetDistributionConfig", [](const RecordedRequest&) {
        // The update and the delete send this ETag back as If-Match, which the tests look for.
        return aws::HttpResponse{200, {{"ETag", "ETAG1"}},
                                 "<DistributionConfig xmlns=\"http://cloudfront.amazonaws.com/doc/2020-05-31/\">"
                                 "<CallerReference>c</CallerReference><Enabled>true</Enabled></DistributionConfig>"};
    });
    aws.answer("UpdateDistribution", 200, "<Distribution/>");
    aws.answer("DeleteDistribution", 204, "");
    aws.answer("TagResource", 204, "");
    aws.answer("UntagResource", 204, "");
}

}  // namespace pelko::test
