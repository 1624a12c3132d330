// The RDS state tables and the DB instance class catalogue.

#include "Pelko/models/rds/RDSInstance.h"
#include "Pelko/models/rds/RDSInstanceClassCatalogue.h"
#include "Pelko/models/rds/RDSSnapshot.h"

#include "Pelko/aws/Xml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pelko {
namespace {

// Checks how RDS status texts become labels and colours, and which DB instance classes the
// catalogue offers per category. instanceWithStatus wraps a status in a minimal XML record and
// runs it through RDSInstance::from, so the tables exercise the same path as a real answer. Its
// document is gone once it returns, so the instance has to hold its own copy of the status text.
// Snapshots have a separate, smaller status table, and the catalogue functions take plain category
// or class names.
RDSInstance instanceWithStatus(const std::string& status) {
    const auto doc = aws::XmlDocument::parse("<DBInstance><DBInstanceStatus>" + status + "</DBInstanceStatus></DBInstance>");
    return RDSInstance::from(doc.root());
}

TEST(RDSStatus, TextsAndColoursOfEveryStatus) {
    struct Case {
        std::string api;
        std::string label;
        NamedColor color;
    };
    // Known words match whatever their case, so "AVAILABLE" is labelled "Available" and is green.
    // In labels a space starts a new word but a hyphen does not: "storage full" becomes "Storage
    // Full", while "incompatible-parameters" gets a single capital.
    const std::vector<Case> cases = {
        {"available", "Available", NamedColor::green},   {"AVAILABLE", "Available", NamedColor::green},
        {"Available", "Available", NamedColor::green},   {"stopped", "Stopped", NamedColor::red},
        {"starting", "Starting", NamedColor::orange},    {"stopping", "Stopping", NamedColor::orange},
        {"rebooting", "Rebooting", NamedColor::orange},  {"creating", "Creating", NamedColor::orange},
        {"deleting", "Deleting", NamedColor::gray},      {"modifying", "Modifying", NamedColor::gray},
        {"Modifying", "Modifying", NamedColor::gray},
        {"incompatible-parameters", "Incompatible-parameters", NamedColor::gray},
        {"storage full", "Storage Full", NamedColor::gray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.api);
        const RDSInstance db = instanceWithStatus(c.api);
        EXPECT_EQ(db.status.label(), c.label);
        EXPECT_EQ(db.status.color(), c.color);
    }
    // Unknown texts are kept as received.
    EXPECT_EQ(instanceWithStatus("Modifying").status.otherText, "Modifying");
    // An instance that was never read from a record already has a printable status.
    EXPECT_EQ(RDSInstance{}.status.label(), "Unknown");
    EXPECT_EQ(RDSInstance{}.status.color(), NamedColor::gray);
}

TEST(RDSStatus, SnapshotStatusesKnowThreeWords) {
    const auto doc = aws::XmlDocument::parse("<DBSnapshot><Status>CREATING</Status></DBSnapshot>");
    EXPECT_TRUE(RDSSnapshot::from(doc.root()).status.is(RDSSnapshot::StatusCase::creating));
    // "stopped" is a known, red status for an instance but falls under other for a snapshot. Its
    // label is still capitalised from the received text.
    const auto stopped = aws::XmlDocument::parse("<DBSnapshot><Status>stopped</Status></DBSnapshot>");
    EXPECT_EQ(RDSSnapshot::from(stopped.root()).status.label(), "Stopped");
    EXPECT_TRUE(RDSSnapshot::from(stopped.root()).status.is(RDSSnapshot::StatusCase::other));
}

TEST(RDSInstanceClassCatalogue, ListsAndRules) {
    using namespace rds;
    EXPECT_EQ(memoryOptimizedTypes().size(), 28u);
    EXPECT_EQ(burstableTypes().size(), 12u);
    EXPECT_EQ(optimizedReadsTypes().size(), 36u);
    EXPECT_EQ(memoryOptimizedTypes().front(), "db.r5.large");
    EXPECT_EQ(memoryOptimizedTypes().back(), "db.r7g.16xlarge");
    EXPECT_EQ(optimizedReadsTypes().back(), "db.m6id.12xlarge");
    // A failed count ends the test here, before the next line indexes the list.
    ASSERT_EQ(instanceCategories().size(), 4u);
    EXPECT_EQ(instanceCategories()[1].title, "Memory Optimized classes (includes r classes)");

    // The d in r6gd decides for "optimized" over "memory", although both are r classes.
    // db.m5.large is not a t class and still lands in "burstable", so that answer alone does not
    // prove a t class.
    const std::vector<std::pair<std::string, std::string>> categoryOf = {
        {"db.t4g.micro", "burstable"},  {"db.r6i.2xlarge", "memory"}, {"db.r6gd.large", "optimized"},
        {"db.serverless", "serverless"}, {"db.m5.large", "burstable"},  {"DB.T3.MICRO", "burstable"},
    };
    for (const auto& [cls, category] : categoryOf) EXPECT_EQ(instanceCategory(cls), category) << cls;

    // The memory default equals the front of memoryOptimizedTypes checked above, so reordering
    // that list can affect this expectation. An unknown category gives an empty text, not some
    // fallback class.
    const std::vector<std::pair<std::string, std::string>> defaults = {
        {"serverless", "db.serverless"}, {"memory", "db.r5.large"}, {"burstable", "db.t3.micro"},
        {"optimized", "db.r5d.large"},   {"nonsense", ""},
    };
    for (const auto& [category, cls] : defaults) EXPECT_EQ(defaultInstanceType(category), cls) << category;
    // Serverless has a default class but no list to choose from; code that took the first list
    // entry as the default would find nothing.
    EXPECT_TRUE(instanceTypes("serverless").empty());
    EXPECT_TRUE(instanceTypes("nonsense").empty());
}

}  // namespace
}  // namespace pelko
