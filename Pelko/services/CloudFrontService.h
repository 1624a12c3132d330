#pragma once
// The one object through which the CloudFront distributions screen talks to the CloudFront API
// (rest-xml under /2020-05-31/): the account's distributions, a distribution's invalidations and
// tags, one tag added or removed, a distribution enabled, disabled or deleted. CloudFront is
// global: configure(profile) builds a client for us-east-1.
//
// Both lists follow Marker / NextMarker while IsTruncated is "true", in AWS's order, without asking
// for a page size; a truncated page without a NextMarker ends the list.
//
// Enabling and disabling send back the distribution's configuration exactly as GetDistributionConfig
// returned it, as a document tree in which only the text of the root's own <Enabled> changes (the
// nested Enabled of logging, trusted signers or origin shield, and elements this program does not
// know, stay as received), with If-Match set to that read's ETag: a body rebuilt from our models
// would silently rewrite a live distribution.
//
// Blocking and thread-safe (see ServiceBase).

#include "Pelko/models/TagMap.h"
#include "Pelko/models/cloudfront/CloudFrontDistribution.h"
#include "Pelko/models/cloudfront/CloudFrontInvalidation.h"
#include "Pelko/services/ServiceBase.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace pelko {

// GetDistributionConfig answered without an ETag (or, for an update, without a configuration):
// "Distribution not found.". Nothing is sent after it.
class DistributionNotFoundError : public std::runtime_error {
public:
    DistributionNotFoundError() : std::runtime_error("Distribution not found.") {}
    std::string errorDescription() const { return what(); }
};

class CloudFrontService : public GlobalService<CloudFrontService> {
public:
    static constexpr const char* kDisplayName = "CloudFront";

    CloudFrontService();

    std::vector<CloudFrontDistribution> listDistributions() const;
    std::vector<CloudFrontInvalidation> listInvalidations(const std::string& distributionId) const;
    // A tag without a key is left out, one without a value reads as the empty text.
    TagMap listTagsForResource(const std::string& resourceArn) const;
    void tagResource(const std::string& resourceArn, const TagMap& tags) const;
    void untagResource(const std::string& resourceArn, const std::vector<std::string>& tagKeys) const;
    // GetDistributionConfig for the ETag, then DeleteDistribution with If-Match. The distribution's
    // state is not looked at: AWS's refusal of an enabled distribution reaches the caller.
    void deleteDistribution(const std::string& distributionId) const;
    // GetDistributionConfig, then UpdateDistribution with the configuration as received but for the
    // root's Enabled, and If-Match set to the ETag.
    void updateDistribution(const std::string& distributionId, bool enabled) const;
};

// The errors of CloudFrontService itself: "CloudFront service is not configured. Please select a
// profile." (and DistributionNotFoundError). Errors of AWS and of the client layer reach callers
// unchanged.
using CloudFrontServiceError = CloudFrontService::Error;

}  // namespace pelko
