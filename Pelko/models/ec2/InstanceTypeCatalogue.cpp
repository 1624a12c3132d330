/*
 * Holds the instance type catalogue as one static table and answers lookups by category or by type
 * with linear scans over it. InstanceTypeSelection builds on those lookups: a category change
 * picks a type from the table, and showing an existing type searches the table backwards for its
 * category. Types outside the table live in the selection's custom text, which is trimmed only
 * when the effective type is asked for. Row labels take their price from EC2Instance, so the two
 * tables have to stay in step.
 */
#include "Pelko/models/ec2/InstanceTypeCatalogue.h"

#include "Pelko/models/ec2/EC2Instance.h"

namespace pelko {

const std::vector<InstanceTypeCategory>& instanceTypeCategories() {
    // Built on the first call and kept until the program ends, so the references and string views
    // handed out by the lookups below stay valid. The order matters: the first type of a category
    // is the one categoryChanged picks.
    static const std::vector<InstanceTypeCategory> categories{
        {"Burstable",
         {"t2.micro", "t2.small", "t2.medium", "t2.large", "t2.xlarge", "t2.2xlarge", "t3.nano", "t3.micro",
          "t3.small", "t3.medium", "t3.large", "t3.xlarge", "t3.2xlarge", "t3a.nano", "t3a.micro", "t3a.small",
          "t3a.medium", "t3a.large", "t3a.xlarge", "t3a.2xlarge", "t4g.nano", "t4g.micro", "t4g.small",
          "t4g.medium", "t4g.large", "t4g.xlarge", "t4g.2xlarge"}},
        {"General Purpose",
         {"m5.large", "m5.xlarge", "m5.2xlarge", "m5.4xlarge", "m5a.large", "m5a.xlarge", "m5a.2xlarge",
          "m5a.4xlarge", "m6i.large", "m6i.xlarge", "m6i.2xlarge", "m6i.4xlarge", "m6g.medium", "m6g.large",
          "m6g.xlarge", "m6g.2xlarge", "m6g.4xlarge", "m7i.large", "m7i.xlarge", "m7i.2xlarge", "m7i.4xlarge",
          "m7g.medium", "m7g.large", "m7g.xlarge", "m7g.2xlarge", "m7g.4xlarge"}},
        {"Compute Optimized",
         {"c5.large", "c5.xlarge", "c5.2xlarge", "c5.4xlarge", "c5a.large", "c5a.xlarge", "c5a.2xlarge",
          "c5a.4xlarge", "c6i.large", "c6i.xlarge", "c6i.2xlarge", "c6i.4xlarge", "c6g.medium", "c6g.large",
          "c6g.xlarge", "c6g.2xlarge", "c6g.4xlarge", "c7i.large", "c7i.xlarge", "c7i.2xlarge", "c7i.4xlarge",
          "c7g.medium", "c7g.large", "c7g.xlarge", "c7g.2xlarge", "c7g.4xlarge"}},
        {"Memory Optimized",
         {"r5.large", "r5.xlarge", "r5.2xlarge", "r5.4xlarge", "r5a.large", "r5a.xlarge", "r5a.2xlarge",
          "r5a.4xlarge", "r6i.large", "r6i.xlarge", "r6i.2xlarge", "r6i.4xlarge", "r6g.large", "r6g.xlarge",
          "r6g.2xlarge", "r6g.4xlarge", "r7i.large", "r7i.xlarge", "r7i.2xlarge", "r7i.4xlarge", "r7g.large",
          "r7g.xlarge", "r7g.2xlarge", "r7g.4xlarge"}},
        {"Storage Optimized",
         {"i3.large", "i3.xlarge", "i3.2xlarge", "i3.4xlarge", "i3en.large", "i3en.xlarge", "i3en.2xlarge",
          "d3.xlarge", "d3.2xlarge", "d3.4xlarge"}},
        {"Accelerated Computing",
         {"g4dn.xlarge", "g4dn.2xlarge", "g4dn.4xlarge", "g4dn.8xlarge", "g5.xlarge", "g5.2xlarge", "g5.4xlarge",
          "g5.8xlarge", "p3.2xlarge", "p3.8xlarge", "p3.16xlarge"}},
    };
    return categories;
}

const std::vector<std::string_view>& instanceTypesInCategory(std::string_view category) {
    // Static because the function returns a reference; a local empty vector would be gone before
    // the caller could read it.
    static const std::vector<std::string_view> none;
    for (const InstanceTypeCategory& entry : instanceTypeCategories()) {
        if (entry.name == category) return entry.types;
    }
    return none;
}

// The returned view points at the catalogue's own name, not at the argument, so it may outlive the
// text that was passed in.
std::optional<std::string_view> categoryOfInstanceType(std::string_view instanceType) {
    for (const InstanceTypeCategory& entry : instanceTypeCategories()) {
        for (std::string_view type : entry.types) {
            if (type == instanceType) return entry.name;
        }
    }
    return std::nullopt;
}

std::string instanceTypeRowLabel(std::string_view instanceType) {
    std::string label(instanceType);
    if (std::optional<std::string> price = EC2Instance::hourlyPriceText(instanceType)) label += "  " + *price;
    return label;
}

namespace {

// The UTF-8 forms of the tab and of every Unicode space separator (category Zs): the characters
// the forms trim, as trimmedText does for the view models' texts. Line breaks are not among them.
constexpr std::string_view kTrimmedSpaces[] = {
    "\t",     " ",      "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004",
    "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u202F", "\u205F", "\u3000",
};

// Returns the length in bytes, not characters, of the space the text starts with: 1 for a tab, 2
// for U+00A0, 3 for U+3000. Zero means there is none and ends the caller's loop.
std::size_t leadingSpace(std::string_view text) {
    for (std::string_view space : kTrimmedSpaces) {
        if (text.starts_with(space)) return space.size();
    }
    return 0;
}

// Compares whole UTF-8 sequences, so a cut never splits a character at the end of the text.
std::size_t trailingSpace(std::string_view text) {
    for (std::string_view space : kTrimmedSpaces) {
        if (text.ends_with(space)) return space.size();
    }
    return 0;
}

}  // namespace

// Each pass removes one space character, first from the front and then from the back. A text of
// nothing but spaces shrinks to empty, which matches no entry and so stops both loops.
std::string trimSpacesAndTabs(std::string_view text) {
    while (const std::size_t n = leadingSpace(text)) text.remove_prefix(n);
    while (const std::size_t n = trailingSpace(text)) text.remove_suffix(n);
    return std::string(text);
}

// The stored customText keeps its spaces, so a form can go on editing it as typed.
std::string InstanceTypeSelection::effectiveInstanceType() const {
    return isCustom() ? trimSpacesAndTabs(customText) : pickedType;
}

void InstanceTypeSelection::categoryChanged(std::string_view newCategory) {
    category = std::string(newCategory);
    const std::vector<std::string_view>& types = instanceTypesInCategory(newCategory);
    // The guard is needed because front() on an empty vector is undefined, and "Custom" has no
    // types. "General Purpose" picks "m5.large"; "Custom" leaves the earlier pick in place.
    if (!types.empty()) pickedType = std::string(types.front());
}

// "m5.large" gives category "General Purpose" and that pick, leaving customText alone;
// "x1.32xlarge" gives "Custom" and that text, leaving pickedType alone.
void InstanceTypeSelection::selectExisting(std::string_view instanceType) {
    if (std::optional<std::string_view> found = categoryOfInstanceType(instanceType)) {
        category = std::string(*found);
        pickedType = std::string(instanceType);
    } else {
        // This category name makes isCustom() true, so effectiveInstanceType() reads customText
        // from here on.
        category = std::string(kCustomInstanceTypeCategory);
        customText = std::string(instanceType);
    }
}

}  // namespace pelko
