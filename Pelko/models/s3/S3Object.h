#pragma once
// One row of a bucket listing: an object (a ListObjectsV2 Contents entry) or a folder (a
// CommonPrefixes entry, whose key is the prefix ending in "/").

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pelko {

// How an object's content can be shown, judged by its name's extension.
enum class S3PreviewKind { text, image, json, none };

struct S3Object {
    std::string key;
    std::int64_t size = 0;
    std::optional<aws::TimePoint> lastModified;
    std::string storageClass;         // empty for a folder and when S3 gives none
    std::optional<std::string> eTag;  // with its double quotes, as S3 sends it
    bool isFolder = false;

    const std::string& id() const { return key; }

    // The key's last path component ("a/b/c.txt" -> "c.txt"); a folder's ends in "/" ("a/b/" -> "b/").
    std::string displayName() const;
    // By the lower-cased extension of displayName().
    S3PreviewKind previewKind() const;

    // A folder; none for an entry without a Prefix.
    static std::optional<S3Object> fromCommonPrefix(const aws::XmlNode& commonPrefix);
    // An object; Owner, checksum and restore fields are not used.
    static S3Object fromContents(const aws::XmlNode& contents);
};

// The platform's last-path-component rule: the text after the last "/", trailing slashes ignored
// ("a/b/" -> "b"); "/" for a text of slashes only, empty for an empty text.
std::string lastPathComponent(const std::string& path);

}  // namespace pelko
