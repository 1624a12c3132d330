#pragma once
// The DB instance classes the create, modify and restore forms offer: four categories (the
// serverless one without a list of its own), the class lists of the other three, and the rules the
// forms share. Category ids and class names compare exactly.

#include <string>
#include <string_view>
#include <vector>

namespace pelko::rds {

struct InstanceCategory {
    std::string_view id;
    std::string_view title;
};

// "serverless", "memory", "burstable", "optimized", in picker order, with their titles.
const std::vector<InstanceCategory>& instanceCategories();

inline constexpr std::string_view kServerlessCategory = "serverless";
inline constexpr std::string_view kServerlessClass = "db.serverless";
// Where a form that starts from nothing starts.
inline constexpr std::string_view kDefaultCategory = "burstable";
inline constexpr std::string_view kDefaultInstanceClass = "db.t3.micro";

// Family by family, size by size: 28 memory, 12 burstable and 36 optimized-reads classes.
const std::vector<std::string>& memoryOptimizedTypes();
const std::vector<std::string>& burstableTypes();
const std::vector<std::string>& optimizedReadsTypes();

// The classes of a category; empty for "serverless" and any unknown id.
const std::vector<std::string>& instanceTypes(std::string_view category);
// "db.serverless" for "serverless", else the category's first class ("" when it has none).
std::string defaultInstanceType(std::string_view category);
// "serverless" for "db.serverless", else the first list holding the class (burstable, memory,
// optimized, in that order), else "burstable".
std::string instanceCategory(std::string_view instanceClass);

}  // namespace pelko::rds
