#pragma once
// One image of an ECR repository, built from an ImageDetail record of DescribeImages. Every text
// AWS left out is "-", a missing size 0. Never changed once built.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonValue.h"
#include "Pelko/models/StateTable.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko {

enum class ECRScanStatus { active, complete, failed, findingsUnavailable, inProgress, pending, unsupportedImage, none };

// The scan states the screens tell apart, with their texts and badge colours. Every other state
// (IMAGE_ARCHIVED, LIMIT_EXCEEDED, SCAN_ELIGIBILITY_EXPIRED, one added later) and an image never
// scanned read "-" in gray: the last row.
inline constexpr std::array<StateRow<ECRScanStatus>, 8> kECRScanStatusRows{{
    {ECRScanStatus::active, "ACTIVE", "Active", NamedColor::orange},
    {ECRScanStatus::complete, "COMPLETE", "Complete", NamedColor::green},
    {ECRScanStatus::failed, "FAILED", "Failed", NamedColor::red},
    {ECRScanStatus::findingsUnavailable, "FINDINGS_UNAVAILABLE", "Findings Unavailable", NamedColor::gray},
    {ECRScanStatus::inProgress, "IN_PROGRESS", "In Progress", NamedColor::orange},
    {ECRScanStatus::pending, "PENDING", "Pending", NamedColor::orange},
    {ECRScanStatus::unsupportedImage, "UNSUPPORTED_IMAGE", "Unsupported Image", NamedColor::gray},
    {ECRScanStatus::none, "", "-", NamedColor::gray},
}};

// The colour of a scan-status text as the image records hold it: its row's colour, gray for any
// text no row has.
NamedColor ecrScanStatusColor(std::string_view statusText);

struct ECRImage {
    std::string repositoryName{"-"};
    std::string imageDigest{"-"};
    std::vector<std::string> imageTags;
    std::int64_t imageSizeInBytes = 0;
    std::optional<aws::TimePoint> imagePushedAt;
    std::optional<aws::TimePoint> lastRecordedPullTime;
    // The text of the scan state (kECRScanStatusRows' labels).
    std::string imageScanStatus{"-"};
    // Findings per severity name as AWS writes it, in code-point order of the names.
    std::map<std::string, std::int64_t> findingSeverityCounts;
    std::string imageManifestMediaType{"-"};
    std::string artifactMediaType{"-"};

    // One element of a DescribeImages answer's `imageDetails`. Never fails.
    static ECRImage fromImageDetail(aws::JsonValue record);

    // The tags joined with ", " in their order, or "<untagged>".
    std::string tagsText() const;

    const std::string& id() const { return imageDigest; }

    bool operator==(const ECRImage&) const = default;
};

}  // namespace pelko
