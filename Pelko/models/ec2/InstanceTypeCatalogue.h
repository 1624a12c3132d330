#pragma once
// The fixed list of EC2 instance types offered wherever the user gives an instance a type (the
// launch form and the change-type sheet), grouped in six categories, and the selection rules both
// forms share. Any other type is typed by hand under the pseudo-category "Custom".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko {

struct InstanceTypeCategory {
    std::string_view name;
    std::vector<std::string_view> types;  // in the order the pickers offer them
};

// "Burstable", "General Purpose", "Compute Optimized", "Memory Optimized", "Storage Optimized",
// "Accelerated Computing": 124 types, each in exactly one category, each with an hourly price in
// EC2Instance's price table.
const std::vector<InstanceTypeCategory>& instanceTypeCategories();

inline constexpr std::string_view kCustomInstanceTypeCategory = "Custom";
inline constexpr std::string_view kDefaultInstanceTypeCategory = "Burstable";
inline constexpr std::string_view kDefaultInstanceType = "t3.micro";
inline constexpr std::string_view kCustomInstanceTypePrompt = "e.g. m7i.xlarge";

// The types of the first category with exactly this name; empty for "Custom" and unknown names.
const std::vector<std::string_view>& instanceTypesInCategory(std::string_view category);

// The first category whose list holds exactly this type name (case-sensitive, untrimmed).
std::optional<std::string_view> categoryOfInstanceType(std::string_view instanceType);

// A type picker row: the type, two spaces and its hourly price ("t3.micro  $0.0104/hr"), or the
// type alone when it has no price.
std::string instanceTypeRowLabel(std::string_view instanceType);

// Removes tabs and Unicode spaces (category Zs) at both ends of UTF-8 text; line breaks stay.
std::string trimSpacesAndTabs(std::string_view text);

// The three pieces of state a form keeps for the catalogue.
struct InstanceTypeSelection {
    std::string category{kDefaultInstanceTypeCategory};
    std::string pickedType{kDefaultInstanceType};
    std::string customText;

    const std::vector<std::string_view>& typesInSelectedCategory() const {
        return instanceTypesInCategory(category);
    }
    bool isCustom() const { return category == kCustomInstanceTypeCategory; }
    // Custom: the custom text without spaces and tabs at its ends; otherwise the picked type.
    // Empty means no type is chosen.
    std::string effectiveInstanceType() const;
    // The user chose another category: a catalogue category picks its first type; "Custom" (or any
    // name outside the catalogue) changes nothing else.
    void categoryChanged(std::string_view newCategory);
    // Shows an existing type: its own category with it picked, or "Custom" with it as the text.
    // The first-type rule does not apply.
    void selectExisting(std::string_view instanceType);
};

}  // namespace pelko
