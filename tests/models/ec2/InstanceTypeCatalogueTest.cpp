/*
 * Checks the instance type catalogue, the price table beside it and the selection state built on
 * both. The catalogue is an ordered list of categories, each with ordered types, and the price
 * list has to follow the same order. InstanceTypeSelection keeps a category, a picked type and a
 * custom text, and effectiveInstanceType chooses between the last two by the category.
 */
#include "Pelko/models/ec2/InstanceTypeCatalogue.h"

#include "Pelko/models/ec2/EC2Instance.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace pelko;

TEST(InstanceTypeCatalogue, CategoriesTypesAndPricesAgree) {
    // Names, order and sizes are all fixed here, so adding or removing a type means changing its
    // count. The present sizes add up to 124 types.
    const std::vector<std::pair<std::string, size_t>> expected{
        {"Burstable", 27},         {"General Purpose", 26},   {"Compute Optimized", 26},
        {"Memory Optimized", 24},  {"Storage Optimized", 10}, {"Accelerated Computing", 11}};
    const auto& categories = instanceTypeCategories();
    // The loop indexes expected by the position in categories, so the sizes must agree first.
    ASSERT_EQ(categories.size(), expected.size());
    std::vector<std::string_view> all;
    for (size_t i = 0; i < categories.size(); ++i) {
        EXPECT_EQ(categories[i].name, expected[i].first) << "category " << i;
        EXPECT_EQ(categories[i].types.size(), expected[i].second) << categories[i].name;
        all.insert(all.end(), categories[i].types.begin(), categories[i].types.end());
    }
    EXPECT_EQ(all.front(), "t2.micro");
    // Every type once, and the price table lists the same types in the same order.
    EXPECT_EQ(std::set<std::string_view>(all.begin(), all.end()).size(), all.size()) << "a type is listed twice";
    const auto& prices = EC2Instance::instanceTypePriceList();
    // As above, this guards prices[i] in the loop. The comparison is by position, so a type added
    // to one table must go to the same place in the other.
    ASSERT_EQ(prices.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(prices[i].first, all[i]) << "position " << i;
        EXPECT_TRUE(EC2Instance::hourlyPriceText(all[i]).has_value()) << all[i] << " has no price";
    }
}

TEST(InstanceTypeCatalogue, CategoryOfAType) {
    // The lookup is exact: it neither trims nor folds case, so "T3.MICRO" and "t3.micro " have no
    // category.
    const std::vector<std::pair<std::string, std::optional<std::string_view>>> cases{
        {"t3.micro", "Burstable"},
        {"p3.16xlarge", "Accelerated Computing"},
        {"m7i.xlarge", "General Purpose"},
        {"i3en.2xlarge", "Storage Optimized"},
        {"T3.MICRO", std::nullopt},
        {" t3.micro", std::nullopt},
        {"t3.micro ", std::nullopt},
        {"r6g.medium", std::nullopt},  // Memory Optimized has no medium r6g
        {"", std::nullopt},
    };
    for (const auto& [type, category] : cases) {
        EXPECT_EQ(categoryOfInstanceType(type), category) << "type \"" << type << "\"";
    }
    // "Custom" is a choice of the selection, not a catalogue category, so it lists no types, just
    // like a name in the wrong case.
    EXPECT_TRUE(instanceTypesInCategory("Custom").empty());
    EXPECT_TRUE(instanceTypesInCategory("burstable").empty());
}

TEST(InstanceTypeCatalogue, RowLabels) {
    // Two spaces separate type and price. A type without a price is shown alone, with no trailing
    // spaces.
    EXPECT_EQ(instanceTypeRowLabel("t3.micro"), "t3.micro  $0.0104/hr");
    EXPECT_EQ(instanceTypeRowLabel("x9.nothing"), "x9.nothing");
}

TEST(InstanceTypeCatalogue, EffectiveType) {
    struct Case {
        std::string category, picked, custom, expected;
    };
    // Only the category "Custom" reads the custom text, trimmed at both ends. If nothing is left
    // the result is empty; it does not fall back to the picked type.
    const std::vector<Case> cases{
        {"Burstable", "t3.micro", "", "t3.micro"},
        {"Burstable", "t3.micro", "m7i.xlarge", "t3.micro"},  // the custom text is not used
        {"Custom", "t3.micro", "  m7i.xlarge  ", "m7i.xlarge"},
        {"Custom", "t3.micro", "\tm7i.xlarge\t", "m7i.xlarge"},
        {"Custom", "t3.micro", " \t \t", ""},
        {"Custom", "t3.micro", "", ""},
        {"Custom", "t3.micro", "m7i.xlarge\n", "m7i.xlarge\n"},  // line breaks are not trimmed
        {"Custom", "t3.micro", "\u00A0m7i.xlarge\u3000", "m7i.xlarge"},  // Unicode spaces are
        {"Custom", "t3.micro", "\u2003 \u202F", ""},
        {"Custom", "t3.micro", "m7i \u00A0large", "m7i \u00A0large"},  // inner spaces stay
    };
    for (const Case& c : cases) {
        InstanceTypeSelection selection{c.category, c.picked, c.custom};
        EXPECT_EQ(selection.effectiveInstanceType(), c.expected)
            << c.category << " / \"" << c.picked << "\" / \"" << c.custom << "\"";
    }
}

TEST(InstanceTypeCatalogue, SelectionRules) {
    InstanceTypeSelection selection;
    EXPECT_EQ(selection.category, "Burstable");
    EXPECT_EQ(selection.pickedType, "t3.micro");
    EXPECT_EQ(selection.typesInSelectedCategory().size(), 27u);

    // A step: (action, argument) -> expected category, picked type, custom text.
    struct Step {
        enum { change, existing, typeCustom } action;
        std::string argument, category, picked, custom;
    };
    // The steps share one selection, so their order matters. A change to a category with types
    // picks its first one; "Custom" and "Nonexistent" have none, so the earlier pick stays. An
    // existing type found in the catalogue sets category and pick but leaves the custom text:
    // after m7i.xlarge it is still "x1.big". An unknown one, z9.huge, switches to "Custom" and
    // fills the custom text while the pick stays m7i.xlarge.
    const std::vector<Step> steps{
        {Step::change, "Accelerated Computing", "Accelerated Computing", "g4dn.xlarge", ""},
        {Step::change, "Custom", "Custom", "g4dn.xlarge", ""},
        {Step::typeCustom, "x1.big", "Custom", "g4dn.xlarge", "x1.big"},
        {Step::change, "Burstable", "Burstable", "t2.micro", "x1.big"},
        {Step::change, "Memory Optimized", "Memory Optimized", "r5.large", "x1.big"},
        {Step::change, "Nonexistent", "Nonexistent", "r5.large", "x1.big"},
        {Step::existing, "m7i.xlarge", "General Purpose", "m7i.xlarge", "x1.big"},
        {Step::existing, "z9.huge", "Custom", "m7i.xlarge", "z9.huge"},
        {Step::change, "Storage Optimized", "Storage Optimized", "i3.large", "z9.huge"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        if (s.action == Step::change) selection.categoryChanged(s.argument);
        else if (s.action == Step::existing) selection.selectExisting(s.argument);
        else selection.customText = s.argument;
        EXPECT_EQ(selection.category, s.category) << "step " << i;
        EXPECT_EQ(selection.pickedType, s.picked) << "step " << i;
        EXPECT_EQ(selection.customText, s.custom) << "step " << i;
    }
    EXPECT_TRUE(selection.typesInSelectedCategory().front() == "i3.large");
}
