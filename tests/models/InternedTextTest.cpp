#include "Pelko/models/InternedText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using pelko::InternedText;

TEST(InternedText, EqualTextsShareOneEntryWhicheverWayTheyAreMade) {
    const size_t before = InternedText::distinctCount();
    const std::string text = "vpc-0shared-by-the-fleet";
    const InternedText fromLiteral("vpc-0shared-by-the-fleet");
    const InternedText fromString(text);
    const InternedText fromOptional{std::optional<std::string>(text)};
    const InternedText fromView(std::string_view(text).substr(0));
    EXPECT_EQ(InternedText::distinctCount(), before + 1);
    for (const InternedText* each : {&fromString, &fromOptional, &fromView}) {
        EXPECT_EQ(&**each, &*fromLiteral) << "one entry for the text, not a copy of it";
        EXPECT_EQ(*each, fromLiteral);
    }
    const InternedText other("vpc-0of-another-account");
    EXPECT_EQ(InternedText::distinctCount(), before + 2);
    EXPECT_NE(&*other, &*fromLiteral);
    EXPECT_FALSE(other == fromLiteral);
}

TEST(InternedText, AnEntryGoesWithTheLastTextThatHoldsIt) {
    const size_t before = InternedText::distinctCount();
    {
        InternedText first("subnet-0held-for-a-while");
        std::vector<InternedText> copies(5, first);
        InternedText moved = std::move(copies.back());
        copies.pop_back();
        first.reset();
        EXPECT_EQ(InternedText::distinctCount(), before + 1) << "copies and moves still hold it";
        copies.clear();
        EXPECT_EQ(InternedText::distinctCount(), before + 1) << "the moved-to text still holds it";
        EXPECT_EQ(moved, "subnet-0held-for-a-while");
    }
    EXPECT_EQ(InternedText::distinctCount(), before);
    // A text interned again after its entry went reads as it did.
    const InternedText again("subnet-0held-for-a-while");
    EXPECT_EQ(*again, "subnet-0held-for-a-while");
    EXPECT_EQ(InternedText::distinctCount(), before + 1);
}

// Thousands of distinct texts (a list whose fields are mostly unique) fill the tables past several
// growths; letting every third go in a scattered order leaves each other one where a lookup finds
// it, and letting all go gives the tables back.
TEST(InternedText, TextsStayFoundWhileOthersComeAndGo) {
    const size_t before = InternedText::distinctCount();
    std::vector<InternedText> held;
    for (int i = 0; i < 6000; ++i) held.emplace_back("subnet-0" + std::to_string(i * 7919));
    EXPECT_EQ(InternedText::distinctCount(), before + held.size());
    size_t released = 0;
    for (size_t i = 0; i < held.size(); i += 3) {
        held[(i * 13) % held.size()].reset();
    }
    for (const InternedText& text : held) released += text.has_value() ? 0 : 1;
    EXPECT_EQ(InternedText::distinctCount(), before + held.size() - released);
    for (size_t i = 0; i < held.size(); ++i) {
        const std::string text = "subnet-0" + std::to_string(static_cast<int>(i) * 7919);
        const InternedText again(text);
        if (held[i]) {
            ASSERT_EQ(&*again, &*held[i]) << text << " is found where it was";
        } else {
            ASSERT_EQ(*again, text);
        }
    }
    EXPECT_EQ(InternedText::distinctCount(), before + held.size() - released) << "the lookups added nothing";
    held.clear();
    EXPECT_EQ(InternedText::distinctCount(), before);
}

// The semantics of the std::optional<std::string> it stands for: absent and empty differ, and a
// comparison with any kind of text looks at the text.
TEST(InternedText, ReadsAndComparesAsAnOptionalText) {
    const InternedText absent;
    const InternedText empty("");
    const InternedText zone("eu-west-1a");
    const std::optional<std::string> none;

    EXPECT_FALSE(absent.has_value());
    EXPECT_FALSE(static_cast<bool>(absent));
    EXPECT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, "");
    EXPECT_NE(absent, empty);
    EXPECT_EQ(absent, std::nullopt);
    EXPECT_EQ(absent, none);
    EXPECT_EQ(absent, InternedText(none));
    EXPECT_NE(empty, none);
    EXPECT_FALSE(absent == "") << "no text is not the empty text";
    EXPECT_THROW((void)absent.value(), std::bad_optional_access);

    EXPECT_EQ(zone, "eu-west-1a");
    EXPECT_EQ(zone, std::string("eu-west-1a"));
    EXPECT_EQ(zone, std::string_view("eu-west-1a"));
    EXPECT_EQ(zone, std::optional<std::string>("eu-west-1a"));
    EXPECT_NE(zone, "eu-west-1b");
    EXPECT_NE(zone, std::optional<std::string>("eu-west-1"));
    EXPECT_EQ(zone->size(), 10u);
    EXPECT_EQ(zone.value(), "eu-west-1a");
    EXPECT_EQ(zone.value_or("-"), "eu-west-1a");
    EXPECT_EQ(absent.value_or("-"), "-");
    EXPECT_EQ(std::optional<std::string>(zone), std::optional<std::string>("eu-west-1a"));
    EXPECT_EQ(std::optional<std::string>(absent), std::nullopt);

    InternedText assigned;
    assigned = "ami-0new";
    EXPECT_EQ(assigned, "ami-0new");
    assigned = std::nullopt;
    EXPECT_FALSE(assigned.has_value());
    assigned = std::optional<std::string>("ami-0other");
    EXPECT_EQ(assigned, "ami-0other");
    assigned = assigned;  // keeps the text
    EXPECT_EQ(assigned, "ami-0other");
}

// Records are mapped on several worker threads at once, and copied and freed on others: every
// thread interns, copies and lets go of the same few texts, and each one ends as it began.
TEST(InternedText, ManyThreadsInterningCopyingAndFreeingTheSameTextsAgree) {
    const size_t before = InternedText::distinctCount();
    const std::vector<std::string> texts = {"sg-0web", "sg-0db", "sg-0cache", "sg-0batch"};
    std::vector<std::thread> threads;
    std::vector<int> mismatches(8, 0);
    for (size_t t = 0; t < mismatches.size(); ++t) {
        threads.emplace_back([&texts, &mismatch = mismatches[t], t] {
            for (int round = 0; round < 20000; ++round) {
                const std::string& text = texts[(t + static_cast<size_t>(round)) % texts.size()];
                InternedText held(text);
                InternedText copy = held;
                held.reset();  // often the last holder: the entry goes while others make it anew
                if (copy != text) ++mismatch;
                InternedText again(text);
                if (&*again != &*copy) ++mismatch;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (size_t t = 0; t < mismatches.size(); ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
    EXPECT_EQ(InternedText::distinctCount(), before) << "every entry went with its last holder";
}

}  // namespace
