/*
 * Checks how a state text from an API becomes a typed value with a label and a colour, by way of a
 * small table of rows. OpenState looks a text up in the rows; a text without a row is carried
 * along as the other case, with a label made by the word rule that capitalizedWords shows and the
 * colour gray. The tests go from that word rule to the lookup and then to equality.
 */
#include "Pelko/models/StateTable.h"

#include <gtest/gtest.h>

#include <array>

using pelko::capitalizedWords;
using pelko::NamedColor;
using pelko::OpenState;
using pelko::StateRow;

namespace {

// The value other has no row in the table below; it stands for each text that the rows do not
// match.
enum class Phase { other, active, winding };
// Has to be a constant expression, since the table itself is a template argument of PhaseState.
constexpr std::array<StateRow<Phase>, 2> kPhaseRows{{
    {Phase::active, "active", "Active", NamedColor::green},
    {Phase::winding, "winding-down", "Winding Down", NamedColor::orange},
}};
using PhaseState = OpenState<Phase, kPhaseRows>;

}  // namespace

TEST(StateTable, CapitalizedWords) {
    struct Case {
        const char* text;
        const char* label;
    };
    // Only the start of the text, a space or a tab begins a word; hyphens and underscores do not.
    // The remaining letters are lowered, so "IN USE" gives "In Use", and the spacing is kept as it
    // was.
    const Case cases[] = {
        {"deregistered", "Deregistered"},
        {"in use", "In Use"},
        {"IN USE", "In Use"},
        {"ActiveNonInvocable", "Activenoninvocable"},
        {"failed-insufficient-capacity", "Failed-insufficient-capacity"},
        {"in_use", "In_use"},
        {"two  spaces\tand\ttabs", "Two  Spaces\tAnd\tTabs"},
        {" leading", " Leading"},
        {"1st try", "1st Try"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(capitalizedWords(c.text), c.label) << "'" << c.text << "'";
}

TEST(StateTable, OpenStateReadsItsRowsAndCarriesOtherTexts) {
    struct Case {
        const char* api;
        Phase value;
        const char* text;
        const char* label;
        NamedColor color;
    };
    // Lookup is exact. "Active" differs from the row's "active" in case only, yet falls to other:
    // its label happens to look the same, and the gray colour gives it away.
    const Case cases[] = {
        {"active", Phase::active, "active", "Active", NamedColor::green},
        {"winding-down", Phase::winding, "winding-down", "Winding Down", NamedColor::orange},
        {"Active", Phase::other, "Active", "Active", NamedColor::gray},
        {"winding down", Phase::other, "winding down", "Winding Down", NamedColor::gray},
        {"sleeping now", Phase::other, "sleeping now", "Sleeping Now", NamedColor::gray},
        {"", Phase::other, "", "", NamedColor::gray},
    };
    for (const Case& c : cases) {
        const PhaseState state = PhaseState::fromApi(c.api);
        EXPECT_TRUE(state.is(c.value)) << "'" << c.api << "'";
        EXPECT_EQ(state.text(), c.text) << "'" << c.api << "'";
        EXPECT_EQ(state.label(), c.label) << "'" << c.api << "'";
        EXPECT_EQ(state.color(), c.color) << "'" << c.api << "'";
    }

    // Without a text from AWS a state is other("unknown").
    const PhaseState missing;
    EXPECT_TRUE(missing.is(Phase::other));
    EXPECT_EQ(missing.text(), "unknown");
    EXPECT_EQ(missing.label(), "Unknown");
    EXPECT_EQ(missing, PhaseState::other("unknown"));
}

TEST(StateTable, OpenStatesAreEqualByCaseAndOtherText) {
    struct Case {
        PhaseState a;
        PhaseState b;
        bool equal;
    };
    // For a known case the text plays no part; for other it is compared exactly, so "gone" and
    // "Gone" differ. other("active") does not consult the rows and stays unequal to the known
    // active state.
    const Case cases[] = {
        {PhaseState::fromApi("active"), PhaseState::fromApi("active"), true},
        {PhaseState::fromApi("active"), PhaseState{Phase::active, "ignored for a known case"}, true},
        {PhaseState::fromApi("active"), PhaseState::fromApi("winding-down"), false},
        {PhaseState::other("gone"), PhaseState::fromApi("gone"), true},
        {PhaseState::other("gone"), PhaseState::other("Gone"), false},
        {PhaseState::other("active"), PhaseState::fromApi("active"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.text() << " vs " << c.b.text();
        EXPECT_EQ(c.a != c.b, !c.equal) << c.a.text() << " vs " << c.b.text();
    }
}
