#include "Pelko/models/ecr/ECRImage.h"

#include "Pelko/aws/JsonRecord.h"

namespace pelko {

NamedColor ecrScanStatusColor(std::string_view statusText) {
    for (const auto& row : kECRScanStatusRows) {
        if (row.label == statusText) return row.color;
    }
    return NamedColor::gray;
}

ECRImage ECRImage::fromImageDetail(aws::JsonValue record) {
    ECRImage image;
    image.repositoryName = aws::textOr(record, "repositoryName", "-");
    image.imageDigest = aws::textOr(record, "imageDigest", "-");
    for (aws::JsonValue tag : aws::members(record, "imageTags")) {
        std::string_view text;
        if (tag.get(text) == simdjson::SUCCESS) image.imageTags.emplace_back(text);
    }
    image.imageSizeInBytes = aws::optionalInt(record, "imageSizeInBytes").value_or(0);
    image.imagePushedAt = aws::optionalEpochTime(record, "imagePushedAt");
    image.lastRecordedPullTime = aws::optionalEpochTime(record, "lastRecordedPullTime");

    ECRScanStatus status = ECRScanStatus::none;
    if (const auto scan = aws::optionalObject(record, "imageScanStatus")) {
        // An empty text must not find the row of "no status" by its empty API text.
        if (const auto text = aws::optionalText(*scan, "status"); text && !text->empty())
            status = stateCase(kECRScanStatusRows, *text).value_or(ECRScanStatus::none);
    }
    image.imageScanStatus = std::string(stateRowOrLast(kECRScanStatusRows, status).label);

    if (const auto summary = aws::optionalObject(record, "imageScanFindingsSummary")) {
        if (const auto counts = aws::optionalObject(*summary, "findingSeverityCounts")) {
            simdjson::dom::object object;
            if (counts->get(object) == simdjson::SUCCESS) {
                for (auto [key, value] : object) {
                    std::int64_t count = 0;
                    if (value.get(count) == simdjson::SUCCESS) image.findingSeverityCounts[std::string(key)] = count;
                    else if (double d = 0; value.get(d) == simdjson::SUCCESS)
                        image.findingSeverityCounts[std::string(key)] = static_cast<std::int64_t>(d);
                }
            }
        }
    }
    image.imageManifestMediaType = aws::textOr(record, "imageManifestMediaType", "-");
    image.artifactMediaType = aws::textOr(record, "artifactMediaType", "-");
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
