#pragma once
// One ElastiCache serverless cache, built from a ServerlessCache record of
// DescribeServerlessCaches. Every missing text is "-", every missing number 0 and every missing
// list empty; the usage limits are short texts ("5 GB", "5000").

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"
#include "Pelko/models/StateTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

// Looked up lower-cased; create-failed and every other text are `other`.
enum class ElastiCacheServerlessCacheStatus { available, creating, modifying, deleting, other };

inline constexpr std::array<StateRow<ElastiCacheServerlessCacheStatus>, 5> kElastiCacheServerlessCacheStatusRows{{
    {ElastiCacheServerlessCacheStatus::available, "available", "Available", NamedColor::green},
    {ElastiCacheServerlessCacheStatus::creating, "creating", "Creating", NamedColor::blue},
    {ElastiCacheServerlessCacheStatus::modifying, "modifying", "Modifying", NamedColor::orange},
    {ElastiCacheServerlessCacheStatus::deleting, "deleting", "Deleting", NamedColor::red},
    {ElastiCacheServerlessCacheStatus::other, "other", "Unknown", NamedColor::gray},
}};

inline const StateRow<ElastiCacheServerlessCacheStatus>& stateRowOf(ElastiCacheServerlessCacheStatus status) {
    return stateRowOrLast(kElastiCacheServerlessCacheStatusRows, status);
}

struct ElastiCacheServerlessCache {
    using CacheStatus = ElastiCacheServerlessCacheStatus;

    std::string serverlessCacheName{"-"};
    std::string arn{"-"};
    CacheStatus status = CacheStatus::other;
    std::string engine{"-"};
    std::string majorEngineVersion{"-"};
    std::string fullEngineVersion{"-"};
    std::string description{"-"};
    std::optional<aws::TimePoint> createTime;
    std::string dailySnapshotTime{"-"};
    std::int64_t snapshotRetentionLimit = 0;
    std::string kmsKeyId{"-"};
    std::vector<std::string> subnetIds;
    std::vector<std::string> securityGroupIds;
    std::string readerEndpoint{"-"};
    std::int64_t readerPort = 0;
    std::string writerEndpoint{"-"};
    std::int64_t writerPort = 0;
    // The data-storage maximum and its unit ("GB" when AWS names none), or "-" without that limit.
    std::string maxDataStorage{"-"};
    // The ECPU-per-second maximum, or "-" without that limit.
    std::string maxEcpuPerSecond{"-"};

    const std::string& id() const { return serverlessCacheName; }
    bool operator==(const ElastiCacheServerlessCache&) const = default;

    static ElastiCacheServerlessCache from(const aws::XmlNode& record);
};

}  // namespace pelko
