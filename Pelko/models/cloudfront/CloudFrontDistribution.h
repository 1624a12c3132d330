#pragma once
// One CloudFront distribution as ListDistributions describes it (a DistributionSummary), with its
// origins and cache behaviours. Texts are ready to show: what AWS leaves out reads "unknown", "-" or
// the empty text, field by field as noted. Built once, never changed, never sent back to AWS.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"
#include "Pelko/models/NamedColor.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko {

struct CloudFrontDistribution {
    // Deployed, InProgress, or any other text AWS sends (kept as received). AWS's text is compared
    // in lower case, so "DEPLOYED" is deployed; "In Progress" (with a blank) is another status.
    struct DistributionStatus {
        enum class Case { other, deployed, inProgress };
        Case value = Case::other;
        std::string otherText = "unknown";  // only meaningful for Case::other

        static DistributionStatus fromApi(std::string_view text);
        // "Deployed", "InProgress" (one word), or the carried text.
        std::string displayText() const;
        // Green, orange, gray.
        NamedColor color() const;
        bool is(Case c) const { return value == c; }
        bool operator==(const DistributionStatus& o) const {
            return value == o.value && (value != Case::other || otherText == o.otherText);
        }
    };

    struct Origin {
        enum class OriginType { s3, custom };
        std::string id;  // the domain name when AWS sent no id
        std::string domainName;
        std::string originPath;  // empty when none
        OriginType originType = OriginType::custom;
        bool operator==(const Origin&) const = default;
    };

    struct CacheBehavior {
        std::string pathPattern;  // "*" for the default behaviour; "-" when missing
        std::string targetOriginId;        // "-" when missing
        std::string viewerProtocolPolicy;  // "-" when missing
        std::string allowedMethods;        // joined by ", "; empty when none
        bool compress = false;
        std::optional<std::string> cachePolicyId;
        bool operator==(const CacheBehavior&) const = default;
    };

    std::string distributionId;  // "unknown" when missing
    std::string arn;             // "unknown" when missing
    std::string domainName;      // "unknown" when missing
    DistributionStatus status;
    bool enabled = false;
    std::vector<std::string> aliases;
    std::vector<Origin> origins;
    std::string defaultRootObject;  // the list record has none: always empty
    std::string priceClass;         // "-" when missing
    std::string httpVersion;        // "-" when missing
    std::string comment;
    std::optional<aws::TimePoint> lastModified;
    std::string viewerProtocolPolicy;  // of the default behaviour; "-" when missing
    std::string sslCertificate;
    std::vector<CacheBehavior> cacheBehaviors;  // the default behaviour first, as "*"

    bool operator==(const CloudFrontDistribution&) const = default;

    // The origins' domain names joined by ", "; "-" without origins.
    std::string originsDescription() const;
    // The first alias, else the domain name.
    std::string displayTitle() const;
    // What the inspector offers: Enable only while deployed and disabled, Disable only while
    // deployed and enabled.
    bool canEnable() const { return status.is(DistributionStatus::Case::deployed) && !enabled; }
    bool canDisable() const { return status.is(DistributionStatus::Case::deployed) && enabled; }

    // Never fails.
    static CloudFrontDistribution fromSummary(const aws::XmlNode& summary);
};

}  // namespace pelko
