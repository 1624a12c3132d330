/*
 * Computes what a folder view over flat S3 keys needs. Folders are just prefixes ending in "/", so
 * the functions work on texts and listing entries and send no request themselves. They share no
 * state and can be called in any order.
 */
#include "Pelko/models/s3/S3Browsing.h"

#include <algorithm>

namespace pelko {

std::vector<S3Breadcrumb> breadcrumbs(const std::string& prefix) {
    std::vector<S3Breadcrumb> result{{"/", ""}};
    std::string accumulated;
    std::size_t start = 0;
    while (start <= prefix.size()) {
        std::size_t slash = prefix.find('/', start);
        // The end of the text closes the last component too, so "a/b" still gives a segment b,
        // leading to "a/b/".
        if (slash == std::string::npos) slash = prefix.size();
        if (slash > start) {
            const std::string component = prefix.substr(start, slash - start);
            accumulated += component + "/";
            result.push_back({component, accumulated});
        }
        start = slash + 1;
    }
    return result;
}

std::string uploadKey(const std::string& prefix, const std::string& filePath) {
    // Nothing is put between the two, so a folder prefix must be empty or end in "/": "logs/" with
    // "/tmp/a.txt" gives "logs/a.txt".
    return prefix + lastPathComponent(filePath);
}

std::vector<std::vector<std::string>> deleteBatches(const std::vector<std::string>& keys) {
    std::vector<std::vector<std::string>> batches;
    for (std::size_t start = 0; start < keys.size(); start += kDeleteBatchLimit) {
        // The last batch stops at the end of keys: 2500 keys give 1000, 1000 and 500. No keys give
        // no batch.
        const std::size_t end = std::min(start + kDeleteBatchLimit, keys.size());
        batches.emplace_back(keys.begin() + static_cast<std::ptrdiff_t>(start),
                             keys.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return batches;
}

S3ListingSummary S3ListingSummary::of(const std::vector<S3Object>& entries) {
    S3ListingSummary summary;
    for (const S3Object& entry : entries) {
        if (entry.isFolder) {
            ++summary.folders;
        } else {
            ++summary.objects;
            summary.totalSize += entry.size;
        }
    }
    return summary;
}

namespace {

std::string countText(std::int64_t count, const char* noun) {
    if (count == 0) return {};
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

std::string S3ListingSummary::folderText() const {
    return countText(folders, "folder");
}

std::string S3ListingSummary::objectText() const {
    return countText(objects, "object");
}

}  // namespace pelko
