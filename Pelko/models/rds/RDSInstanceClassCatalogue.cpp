/*
 * Builds the class lists the forms pick from and translates between a category and its classes.
 * Each list is made once, on first use, and handed out by reference from then on. instanceTypes
 * maps a category id to its list, defaultInstanceType takes the front of that list, and
 * instanceCategory searches the lists the other way round.
 */
#include "Pelko/models/rds/RDSInstanceClassCatalogue.h"

#include <algorithm>
#include <initializer_list>

namespace pelko::rds {

namespace {

// The family is the outer loop, so all sizes of one family stay together; the order given here is
// the order of the finished list, and its first entry becomes the category's default.
std::vector<std::string> classes(std::initializer_list<std::string_view> families,
                                 std::initializer_list<std::string_view> sizes) {
    std::vector<std::string> out;
    for (std::string_view family : families) {
        for (std::string_view size : sizes) out.push_back(std::string(family) + "." + std::string(size));
    }
    return out;
}

// Compares the whole name, so "db.r5d.large" is not taken for a member of the "db.r5" family.
bool holds(const std::vector<std::string>& list, std::string_view instanceClass) {
    return std::find(list.begin(), list.end(), instanceClass) != list.end();
}

}  // namespace

const std::vector<InstanceCategory>& instanceCategories() {
    static const std::vector<InstanceCategory> categories{
        {"serverless", "Serverless v2"},
        {"memory", "Memory Optimized classes (includes r classes)"},
        {"burstable", "Burstable classes (includes t classes)"},
        {"optimized", "Optimized Reads classes"},
    };
    return categories;
}

const std::vector<std::string>& memoryOptimizedTypes() {
    static const auto list = classes({"db.r5", "db.r6g", "db.r6i", "db.r7g"},
                                     {"large", "xlarge", "2xlarge", "4xlarge", "8xlarge", "12xlarge", "16xlarge"});
    return list;
}

const std::vector<std::string>& burstableTypes() {
    // db.t3 and micro must stay first: the front entry, "db.t3.micro", is what defaultInstanceType
    // returns, and kDefaultInstanceClass spells out the same name.
    static const auto list = classes({"db.t3", "db.t4g"}, {"micro", "small", "medium", "large", "xlarge", "2xlarge"});
    return list;
}

const std::vector<std::string>& optimizedReadsTypes() {
    static const auto list = classes({"db.r5d", "db.r6gd", "db.r6id", "db.m5d", "db.m6gd", "db.m6id"},
                                     {"large", "xlarge", "2xlarge", "4xlarge", "8xlarge", "12xlarge"});
    return list;
}

const std::vector<std::string>& instanceTypes(std::string_view category) {
    // Static because the function returns a reference, which would dangle if it named a local
    // vector.
    static const std::vector<std::string> none;
    if (category == "memory") return memoryOptimizedTypes();
    if (category == "burstable") return burstableTypes();
    if (category == "optimized") return optimizedReadsTypes();
    return none;
}

std::string defaultInstanceType(std::string_view category) {
    if (category == kServerlessCategory) return std::string(kServerlessClass);
    const auto& list = instanceTypes(category);
    // front() on an empty vector is undefined, so an unknown category has to be caught first.
    return list.empty() ? std::string() : list.front();
}

std::string instanceCategory(std::string_view instanceClass) {
    if (instanceClass == kServerlessClass) return std::string(kServerlessCategory);
    if (holds(burstableTypes(), instanceClass)) return "burstable";
    if (holds(memoryOptimizedTypes(), instanceClass)) return "memory";
    if (holds(optimizedReadsTypes(), instanceClass)) return "optimized";
    // A class in no list, such as "db.m5.large", lands here, so "burstable" does not prove that
    // burstableTypes() holds the class.
    return "burstable";
}

}  // namespace pelko::rds
