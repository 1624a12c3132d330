/*
 * Checks a state type built on a table of known API texts. A listed text takes the value, label
 * and color of its row; other text gets Phase::other and gray, and serves as its own label, so
 * what was sent stays readable.
 */
#include "Pelko/models/OpenStateAsSent.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using pelko::NamedColor;
using pelko::StateRow;

enum class Phase { other, active, winding };
// Matching is by exact case: "active" misses the "ACTIVE" row and reads as Phase::other.
constexpr std::array<StateRow<Phase>, 2> kPhaseRows{{
    {Phase::active, "ACTIVE", "Active", NamedColor::green},
    {Phase::winding, "WINDING_DOWN", "Winding Down", NamedColor::orange},
}};
using SentPhase = pelko::OpenStateAsSent<Phase, kPhaseRows>;

TEST(OpenStateAsSent, UnknownTextsReadAsSent) {
    struct Case {
        const char* api;
        Phase value;
        const char* label;
        NamedColor color;
    };
    const Case cases[] = {
        {"ACTIVE", Phase::active, "Active", NamedColor::green},
        {"WINDING_DOWN", Phase::winding, "Winding Down", NamedColor::orange},
        {"active", Phase::other, "active", NamedColor::gray},
        {"QUEUED_FOR_LATER", Phase::other, "QUEUED_FOR_LATER", NamedColor::gray},
        {"sleeping now", Phase::other, "sleeping now", NamedColor::gray},
        {"", Phase::other, "", NamedColor::gray},
    };
    for (const Case& c : cases) {
        const SentPhase state = SentPhase::fromApi(c.api);
        EXPECT_TRUE(state.is(c.value)) << "'" << c.api << "'";
        EXPECT_EQ(state.label(), c.label) << "'" << c.api << "'";
        EXPECT_EQ(state.color(), c.color) << "'" << c.api << "'";
        EXPECT_EQ(state.text(), c.api) << "'" << c.api << "'";
    }
    // Differs from an empty text that was sent, whose label is empty as well.
    EXPECT_EQ(SentPhase().label(), "unknown") << "nothing sent";
    EXPECT_TRUE(SentPhase::other("ACTIVE") == SentPhase::other("ACTIVE"));
    // Same text, yet unequal: equality cannot rest on the text alone.
    EXPECT_FALSE(SentPhase::other("ACTIVE") == SentPhase::fromApi("ACTIVE"));
}

}  // namespace
