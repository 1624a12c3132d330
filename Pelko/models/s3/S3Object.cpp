/*
 * Builds listing rows from S3 records and derives their name and preview kind from the key.
 * fromCommonPrefix and fromContents set the fields; displayName then cuts the key with
 * lastPathComponent, and previewKind judges the extension of that name. Neither result is cached,
 * so a changed key shows at the next call.
 */
#include "Pelko/models/s3/S3Object.h"

#include "Pelko/aws/Text.h"
#include "Pelko/aws/XmlRecord.h"

#include <array>
#include <string_view>

namespace pelko {

namespace {

// The size must equal the number of entries: spare places would hold empty texts, and those would
// match a name without an extension.
constexpr std::array<std::string_view, 19> kTextExtensions = {
    "txt", "md", "csv", "log", "xml", "yaml", "yml", "html", "css", "js",
    "ts", "swift", "py", "rb", "sh", "env", "toml", "ini", "cfg",
};
constexpr std::array<std::string_view, 9> kImageExtensions = {
    "png", "jpg", "jpeg", "gif", "bmp", "tiff", "webp", "ico", "heic",
};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view value) {
    for (std::string_view entry : list) {
        if (entry == value) return true;
    }
    return false;
}

}  // namespace

std::string lastPathComponent(const std::string& path) {
    std::string_view rest = path;
    while (rest.size() > 1 && rest.back() == '/') rest.remove_suffix(1);
    // The loop above leaves one character, so "///" arrives here as "/"; without this test it
    // would give an empty name.
    if (rest == "/") return "/";
    const auto slash = rest.rfind('/');
    return std::string(slash == std::string_view::npos ? rest : rest.substr(slash + 1));
}

std::string S3Object::displayName() const {
    if (!isFolder) return lastPathComponent(key);
    std::string withoutSlash = key;
    // Matters for the key "/": it becomes empty and reads "/", where lastPathComponent("/") plus
    // the added slash would give "//".
    if (!withoutSlash.empty() && withoutSlash.back() == '/') withoutSlash.pop_back();
    return lastPathComponent(withoutSlash) + "/";
}

S3PreviewKind S3Object::previewKind() const {
    const std::string name = lastPathComponent(displayName());
    const auto dot = name.rfind('.');
    // The lists hold lower-case entries, hence the lowering: "Photo.JPG" gives jpg. ".env" gives
    // env and counts as text; "a.tar.gz" gives gz and has no preview.
    const std::string extension = dot == std::string::npos ? std::string() : aws::asciiLower(name.substr(dot + 1));
    if (extension == "json") return S3PreviewKind::json;
    if (contains(kTextExtensions, extension)) return S3PreviewKind::text;
    if (contains(kImageExtensions, extension)) return S3PreviewKind::image;
    return S3PreviewKind::none;
}

std::optional<S3Object> S3Object::fromCommonPrefix(const aws::XmlNode& commonPrefix) {
    auto prefix = aws::optionalText(commonPrefix, "Prefix");
    if (!prefix) return std::nullopt;
    S3Object folder;
    folder.key = std::move(*prefix);
    folder.isFolder = true;
    return folder;
}

S3Object S3Object::fromContents(const aws::XmlNode& contents) {
    S3Object object;
    object.key = aws::textOr(contents, "Key", "");
    object.size = aws::optionalInt(contents, "Size").value_or(0);
    object.lastModified = aws::optionalTime(contents, "LastModified");
    object.storageClass = aws::textOr(contents, "StorageClass", "");
    object.eTag = aws::optionalText(contents, "ETag");
    return object;
}

}  // namespace pelko
