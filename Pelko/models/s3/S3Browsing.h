#pragma once
// The rules of browsing a bucket folder by folder: the path bar's segments, the key an uploaded
// file gets, the batches in which many keys are deleted, and the footer's counts.

#include "Pelko/models/s3/S3Object.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pelko {

// One segment of the path bar: its title and the folder it leads to.
struct S3Breadcrumb {
    std::string name;
    std::string prefix;
    bool operator==(const S3Breadcrumb&) const = default;
};

// The root ("/", the empty prefix), then one segment per non-empty component of `prefix`, each
// leading to the prefix up to and including it: "a//b/" gives "/", a (a/), b (a/b/).
std::vector<S3Breadcrumb> breadcrumbs(const std::string& prefix);

// The key of a file uploaded into the folder `prefix`: the prefix followed by the file's name.
std::string uploadKey(const std::string& prefix, const std::string& filePath);

// The most keys one DeleteObjects request takes.
inline constexpr std::size_t kDeleteBatchLimit = 1000;
// `keys` cut, in order, into runs of at most kDeleteBatchLimit.
std::vector<std::vector<std::string>> deleteBatches(const std::vector<std::string>& keys);

// The footer of a listing: its folders and objects counted, and the objects' total size.
struct S3ListingSummary {
    std::int64_t folders = 0;
    std::int64_t objects = 0;
    std::int64_t totalSize = 0;

    static S3ListingSummary of(const std::vector<S3Object>& entries);
    // "1 folder", "3 folders"; empty when there is none.
    std::string folderText() const;
    // "1 object", "2 objects"; empty when there is none.
    std::string objectText() const;
};

}  // namespace pelko
