/*
 * Turns one parsed image record into an ECRImage whose texts are ready to show, and gives back the
 * badge colour of such a text. The record's members are looked up once through a fixed name table
 * and then read by position. Members that are absent or unusable fall back to defaults, so
 * building goes on to the end whatever the record holds. The scan state is kept as its label,
 * which is the form the colour lookup compares.
 */
#include "Pelko/models/ecr/ECRImage.h"

#include "Pelko/aws/JsonRecord.h"

namespace pelko {

// Matches labels, not API texts: "In Progress" gives orange, while "IN_PROGRESS" equals no label
// and gives gray.
NamedColor ecrScanStatusColor(std::string_view statusText) {
    for (const auto& row : kECRScanStatusRows) {
        if (row.label == statusText) return row.color;
    }
    return NamedColor::gray;
}

namespace {

// The order here must match the enum below, whose values are the positions in this table:
// kImageSizeInBytes is 3 and "imageSizeInBytes" stands at index 3. A name added or moved in only
// one of the two makes later reads pick the wrong member.
constexpr aws::JsonFieldNames<10> kDetailFields{"repositoryName",       "imageDigest",
                                                "imageTags",            "imageSizeInBytes",
                                                "imagePushedAt",        "lastRecordedPullTime",
                                                "imageScanStatus",      "imageScanFindingsSummary",
                                                "imageManifestMediaType", "artifactMediaType"};
enum : size_t {
    kRepositoryName, kImageDigest, kImageTags, kImageSizeInBytes, kImagePushedAt, kLastRecordedPullTime,
    kImageScanStatus, kImageScanFindingsSummary, kImageManifestMediaType, kArtifactMediaType
};

}  // namespace

ECRImage ECRImage::fromImageDetail(aws::JsonValue record) {
    const aws::JsonFields<kDetailFields> fields(record);
    ECRImage image;
    image.repositoryName = fields.textOr(kRepositoryName, "-");
    image.imageDigest = fields.textOr(kImageDigest, "-");
    const aws::JsonList tags = fields.list(kImageTags);
    image.imageTags.reserve(tags.size());
    for (aws::JsonValue tag : tags) {
        std::string_view text;
        // A tag that is not a string is skipped, so the reserved size is only an upper bound.
        if (tag.get(text) == simdjson::SUCCESS) image.imageTags.emplace_back(text);
    }
    image.imageSizeInBytes = fields.integer(kImageSizeInBytes).value_or(0);
    image.imagePushedAt = fields.epochTime(kImagePushedAt);
    image.lastRecordedPullTime = fields.epochTime(kLastRecordedPullTime);

    ECRScanStatus status = ECRScanStatus::none;
    if (const auto scan = fields.object(kImageScanStatus)) {
        // An empty text must not find the row of "no status" by its empty API text.
        if (const auto text = aws::textView(aws::optionalMember(*scan, "status")); text && !text->empty())
            status = stateCase(kECRScanStatusRows, *text).value_or(ECRScanStatus::none);
    }
    // A state without a row has become none by now and takes that row's "-", so "LIMIT_EXCEEDED"
    // reads like an image never scanned.
    image.imageScanStatus = std::string(stateRowOrLast(kECRScanStatusRows, status).label);

    if (const auto summary = fields.object(kImageScanFindingsSummary)) {
        if (const auto counts = aws::optionalObject(*summary, "findingSeverityCounts")) {
            simdjson::dom::object object;
            if (counts->get(object) == simdjson::SUCCESS) {
                // A count that is no whole number within 64 bits (1e300, 2^64, 2.5) is unreadable and
                // left out, rather than cast to whatever the conversion gives.
                for (auto [key, value] : object) {
                    // The key is a view into the parsed document, so it is copied to let the image
                    // outlive it. Should a severity name occur twice, the later readable count
                    // wins.
                    if (const auto count = aws::intValue(value)) image.findingSeverityCounts[std::string(key)] = *count;
                }
            }
        }
    }
    image.imageManifestMediaType = fields.textOr(kImageManifestMediaType, "-");
    image.artifactMediaType = fields.textOr(kArtifactMediaType, "-");
    return image;
}

std::string ECRImage::tagsText() const {
    if (imageTags.empty()) return "<untagged>";
    std::string text;
    for (const std::string& tag : imageTags) {
        if (!text.empty()) text += ", ";
        text += tag;
    }
    return text;
}

}  // namespace pelko
