// TokenPager over a scripted list: the token stack through steps forward, back and from the start,
// and the pages that must never land (an older request, a parent no longer chosen, a failure).

#include "Pelko/viewmodels/shared/TokenPager.h"
#include "support/ui/EventLoopWaits.h"
#include "support/ui/RoutedFakeAws.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelko {
namespace {

using test::drainAsync;
using test::waitUntil;
using Strings = std::vector<std::string>;
using Tokens = std::vector<PageToken>;

enum class Move { first, forward, back };

// A list below one parent whose page at token t (empty: the first) comes back with next[t].
struct ScriptedList {
    std::map<std::string, std::string> next;
    std::mutex mutex;
    Strings sent;

    Page<std::string> page(const PageToken& token) {
        const std::string at = token ? *token : std::string();
        std::lock_guard lock(mutex);
        sent.push_back(at);
        return {{"row@" + at}, PageToken(next.at(at))};
    }
};

// Performs `move` on `pager` the way a screen does and waits for its page.
void perform(TokenPager& pager, ScriptedList& list, Move move, Strings& rows) {
    std::optional<PageToken> token;
    if (move == Move::first) {
        pager.reset();
        token = PageToken();
    } else {
        token = move == Move::forward ? pager.stepForward() : pager.stepBack();
    }
    if (!token) return;
    bool landed = false;
    pager.fetch(
        &pager, *token, [&list](const PageToken& t) { return list.page(t); },
        [&](Strings page) {
            rows = std::move(page);
            landed = true;
        },
        [&](const std::exception_ptr&) { landed = true; });
    ASSERT_TRUE(waitUntil([&] { return landed; }));
}

struct StackCase {
    const char* name;
    std::map<std::string, std::string> next;
    std::vector<Move> moves;
    int page;
    bool hasNext;
    Tokens tokens;
    Strings sent;
};

class TokenStack : public ::testing::TestWithParam<StackCase> {};

const std::map<std::string, std::string> kThreePages{{"", "t2"}, {"t2", "t3"}, {"t3", ""}};

INSTANTIATE_TEST_SUITE_P(
    Pager, TokenStack,
    ::testing::Values(
        StackCase{"FirstPageStoresItsSuccessor", kThreePages, {Move::first}, 1, true, {{}, "t2"}, {""}},
        StackCase{"ForwardToTheLastPageAndNoFurther",
                  kThreePages,
                  {Move::first, Move::forward, Move::forward, Move::forward},
                  3,
                  false,
                  {{}, "t2", "t3"},
                  {"", "t2", "t3"}},
        StackCase{"BackAsksWithTheStoredTokens",
                  kThreePages,
                  {Move::first, Move::forward, Move::forward, Move::back, Move::back},
                  1,
                  true,
                  {{}, "t2", "t3"},
                  {"", "t2", "t3", "t2", ""}},
        StackCase{"BackOnPageOneAsksNothing", kThreePages, {Move::first, Move::back}, 1, true, {{}, "t2"}, {""}},
        StackCase{"ASinglePageHasNoForward", {{"", ""}}, {Move::first, Move::forward}, 1, false, {{}}, {""}},
        StackCase{"StartingOverDropsTheStack",
                  kThreePages,
                  {Move::first, Move::forward, Move::forward, Move::first},
                  1,
                  true,
                  {{}, "t2"},
                  {"", "t2", "t3", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(TokenStack, StepsThroughThePages) {
    const StackCase& c = GetParam();
    TokenPager pager;
    pager.chooseParent("group");
    ScriptedList list{c.next, {}, {}};
    Strings rows;
    for (Move move : c.moves) perform(pager, list, move, rows);
    EXPECT_EQ(pager.currentPage(), c.page);
    EXPECT_EQ(pager.hasNextPage(), c.hasNext);
    EXPECT_EQ(pager.hasPreviousPage(), c.page > 1);
    EXPECT_EQ(pager.tokens(), c.tokens);
    EXPECT_EQ(list.sent, c.sent);
    const std::string& last = c.sent.back();
    EXPECT_EQ(rows, Strings{"row@" + last}) << "the rows on screen are those of the last page asked for";
}

TEST(TokenStack, AStoredSuccessorStaysWhenItsPageLaterNamesAnother) {
    // Stepping forward again asks for the page that was shown before, not a new listing's.
    TokenPager pager;
    pager.chooseParent("group");
    ScriptedList list{kThreePages, {}, {}};
    Strings rows;
    perform(pager, list, Move::first, rows);
    perform(pager, list, Move::forward, rows);
    list.next[""] = "t2-new";
    perform(pager, list, Move::back, rows);
    EXPECT_EQ(pager.tokens(), (Tokens{{}, "t2", "t3"}));
    perform(pager, list, Move::forward, rows);
    EXPECT_EQ(list.sent.back(), "t2");
}

TEST(TokenStack, WithoutAParentNothingSteps) {
    TokenPager pager;
    EXPECT_FALSE(pager.stepForward());
    EXPECT_FALSE(pager.stepBack());
    EXPECT_EQ(pager.currentPage(), 1);
    EXPECT_EQ(pager.tokens(), Tokens{{}});
    EXPECT_FALSE(pager.chooseParent(QString())) << "none was chosen already";
}

TEST(TokenPagerLatePages, APageOfAParentNoLongerChosenOrOfAnOlderRequestNeverLands) {
    for (const bool leaveParent : {true, false}) {
        SCOPED_TRACE(leaveParent ? "another parent chosen" : "a newer request");
        TokenPager pager;
        pager.chooseParent("orders");
        test::Gate gate;
        Strings rows;
        int failures = 0;
        bool lateFinished = false;
        pager.fetch(
            &pager, PageToken(),
            [opened = gate.future()](const PageToken&) {
                opened.wait();
                return Page<std::string>{{"late"}, PageToken("o2")};
            },
            [&](Strings page) { rows = std::move(page); }, [&](const std::exception_ptr&) { ++failures; },
            [&] { lateFinished = true; });
        if (leaveParent) {
            EXPECT_TRUE(pager.chooseParent("audit"));
        }
        bool newerLanded = false;
        pager.fetch(
            &pager, PageToken(), [](const PageToken&) { return Page<std::string>{{"newer"}, {}}; },
            [&](Strings page) {
                rows = std::move(page);
                newerLanded = true;
            },
            [&](const std::exception_ptr&) { ++failures; });
        ASSERT_TRUE(waitUntil([&] { return newerLanded; }));
        gate.open();
        drainAsync();
        EXPECT_EQ(rows, Strings{"newer"});
        EXPECT_EQ(pager.tokens(), Tokens{{}}) << "the late page's token must not enter the stack";
        EXPECT_FALSE(pager.hasNextPage());
        EXPECT_EQ(failures, 0);
        EXPECT_TRUE(lateFinished) << "a caller waiting for the dropped page still hears it ended";
    }
}

TEST(TokenPagerLatePages, AFailedPageKeepsThePageNumberAndTheStack) {
    TokenPager pager;
    pager.chooseParent("group");
    ScriptedList list{kThreePages, {}, {}};
    Strings rows;
    perform(pager, list, Move::first, rows);
    const auto token = pager.stepForward();
    ASSERT_TRUE(token);
    std::optional<std::string> failure;
    pager.fetch(
        &pager, *token, [](const PageToken&) -> Page<std::string> { throw std::runtime_error("denied"); },
        [&](Strings) { ADD_FAILURE() << "a failed page delivers no rows"; },
        [&](const std::exception_ptr& error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                failure = e.what();
            }
        });
    ASSERT_TRUE(waitUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(*failure, "denied");
    EXPECT_EQ(pager.currentPage(), 2);
    EXPECT_TRUE(pager.hasNextPage());
    EXPECT_EQ(pager.tokens(), (Tokens{{}, "t2"}));
    EXPECT_EQ(pager.stepBack(), PageToken()) << "Back still leads to page 1";
}

// Appending ("Load More"): each page adds its rows, an empty page ends the list for now without
// giving up the token, a failure keeps what was there, and starting over replaces everything.
TEST(TokenPagerAppending, PagesAddTheirRowsUntilAnEmptyPageAndKeepTheLastToken) {
    // The page at each token: its rows and its next token.
    std::map<std::string, std::pair<Strings, std::string>> pages = {
        {"", {{"a", "b"}, "t1"}}, {"t1", {{"c"}, "t2"}}, {"t2", {{}, "t3"}}};
    auto work = [&](const PageToken& token) -> Page<std::string> {
        const std::string at = token ? *token : std::string();
        if (at == "bad") throw std::runtime_error("refused");
        const auto& [rows, next] = pages.at(at);
        return {rows, PageToken(next)};
    };
    TokenPager pager;
    Strings shown;
    int arrivals = 0;
    std::string failure;
    auto replace = [&](Strings rows) { shown = std::move(rows); ++arrivals; };
    auto append = [&](Strings rows) { shown.insert(shown.end(), rows.begin(), rows.end()); ++arrivals; };
    auto failed = [&](const std::exception_ptr& e) {
        try { std::rethrow_exception(e); } catch (const std::exception& x) { failure = x.what(); }
        ++arrivals;
    };
    auto settle = [&](int count) { ASSERT_TRUE(waitUntil([&] { return arrivals == count; })); };

    EXPECT_FALSE(pager.fetchMore(&pager, work, append, failed)) << "nothing to append to before the first page";
    pager.fetchFirst(&pager, work, replace, failed);
    settle(1);
    EXPECT_EQ(shown, (Strings{"a", "b"}));
    EXPECT_TRUE(pager.hasNextPage());
    ASSERT_TRUE(pager.fetchMore(&pager, work, append, failed));
    settle(2);
    EXPECT_EQ(shown, (Strings{"a", "b", "c"}));
    EXPECT_EQ(pager.nextToken(), PageToken("t2"));
    ASSERT_TRUE(pager.fetchMore(&pager, work, append, failed));
    settle(3);
    EXPECT_EQ(shown, (Strings{"a", "b", "c"}));
    EXPECT_FALSE(pager.hasNextPage()) << "an empty page ends the list";
    EXPECT_EQ(pager.nextToken(), PageToken("t2")) << "and its token is not kept";

    pages["t2"] = {{"d"}, "bad"};  // rows came meanwhile; the page after them is refused
    ASSERT_TRUE(pager.fetchMore(&pager, work, append, failed));
    settle(4);
    EXPECT_EQ(shown, (Strings{"a", "b", "c", "d"}));
    EXPECT_TRUE(pager.hasNextPage());
    ASSERT_TRUE(pager.fetchMore(&pager, work, append, failed));
    settle(5);
    EXPECT_EQ(failure, "refused");
    EXPECT_EQ(shown, (Strings{"a", "b", "c", "d"}));
    EXPECT_EQ(pager.nextToken(), PageToken("bad")) << "a failure keeps the token, to be asked again";

    // Starting over drops a page still on its way (here the refused one: its failure never comes)
    // and shows page 1 alone.
    ASSERT_TRUE(pager.fetchMore(&pager, work, append, failed));
    pager.fetchFirst(&pager, work, replace, failed);
    drainAsync();
    settle(6);
    EXPECT_EQ(shown, (Strings{"a", "b"}));
    EXPECT_EQ(pager.currentPage(), 1);
    EXPECT_EQ(pager.nextToken(), PageToken("t1"));
}

}  // namespace
}  // namespace pelko
