// CostExplorerViewModel against a fake Cost Explorer: the three fetches of one load, a forecast that
// fails without failing anything, a failure of one fetch clearing everything, access denial and a
// load superseded by a newer one.

#include "Pelko/viewmodels/costexplorer/CostExplorerViewModel.h"

#include "support/ui/EventLoopWaits.h"
#include "viewmodels/costexplorer/CostExplorerTestSupport.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::answerCosts;
using test::costError;
using test::costServiceOnMarch15;
using test::Gate;
using test::RoutedFakeAws;
using test::waitUntil;

// The ASSERT ends this helper alone, so a load that never finishes marks the test as failed but
// the caller runs on; callers therefore assert the summary before they dereference it. The wait
// depends on isLoading() being true as soon as load() returns.
void loadAndWait(CostExplorerViewModel& vm, const QString& profile = "work") {
    vm.load(profile, "us-east-1");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); })) << "load did not finish";
}

TEST(CostExplorerViewModel, OneLoadBringsTheSummaryTheServicesAndTheDays) {
    RoutedFakeAws aws;
    answerCosts(aws);
    CostExplorerViewModel vm(costServiceOnMarch15());
    // Counting starts before the load. Were each of the three fetches to publish its own result,
    // this would end at 3 rather than 1.
    int published = 0;
    QObject::connect(&vm, &ListViewModelBase::itemsChanged, [&] { ++published; });
    loadAndWait(vm);

    ASSERT_TRUE(vm.summary());
    EXPECT_EQ(vm.summary()->monthToDateCost, 1234.5);
    EXPECT_EQ(vm.summary()->forecastedMonthEndCost, 2000.0);
    EXPECT_EQ(vm.costByService().size(), 6u);
    EXPECT_EQ(vm.dailyCosts().size(), 31u);
    EXPECT_EQ(published, 1) << "the three are published together";
    EXPECT_FALSE(vm.errorMessage());
    for (const char* kind : {"month", "samePeriod", "lastMonth", "forecast", "byService", "daily"})
        EXPECT_EQ(aws.requestsOf(kind).size(), 1u) << kind;
    // A Signature Version 4 credential scope reads date/region/service, so this fragment shows
    // that the region given to load() and the service name "ce" both went into the signature.
    EXPECT_NE(aws.requestsOf("daily")[0].header("Authorization").find("/us-east-1/ce/"), std::string::npos);
}

TEST(CostExplorerViewModel, AFailedForecastStillGivesThreeFigures) {
    RoutedFakeAws aws;
    answerCosts(aws);
    // Set after answerCosts, because the later answer for a kind replaces the earlier one.
    aws.answer("forecast", 400, costError("DataUnavailableException", "Insufficient amount of historical data"));
    CostExplorerViewModel vm(costServiceOnMarch15());
    loadAndWait(vm);
    ASSERT_TRUE(vm.summary());
    EXPECT_FALSE(vm.summary()->forecastedMonthEndCost);
    EXPECT_EQ(vm.summary()->lastMonthTotalCost, 2000.25);
    EXPECT_FALSE(vm.errorMessage());
}

TEST(CostExplorerViewModel, AnyFailingFetchClearsEveryFigure) {
    struct Case {
        const char* failing;
        const char* type;
        bool accessDenied;
    };
    // One request out of each fetch: the services, one of the summary's four figures, and the
    // days. The access denial sets the flag and leaves the message unset; the other two do the
    // reverse.
    const Case cases[] = {
        {"byService", "LimitExceededException", false},
        {"samePeriod", "BillExpirationException", false},
        {"daily", "AccessDeniedException", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        RoutedFakeAws aws;
        answerCosts(aws);
        CostExplorerViewModel vm(costServiceOnMarch15());
        loadAndWait(vm);
        // Without figures from a first load, the empty checks below would pass even if a failure
        // cleared nothing.
        ASSERT_TRUE(vm.summary()) << "a first load that works";

        aws.answer(c.failing, 400, costError(c.type, "refused"));
        loadAndWait(vm);
        EXPECT_FALSE(vm.summary());
        EXPECT_TRUE(vm.costByService().empty());
        EXPECT_TRUE(vm.dailyCosts().empty());
        EXPECT_EQ(vm.isAccessDenied(), c.accessDenied);
        EXPECT_EQ(vm.errorMessage().has_value(), !c.accessDenied);
        if (!c.accessDenied) {
            EXPECT_EQ(vm.errorMessage(), QStringLiteral("refused"));
        }
    }
}

TEST(CostExplorerViewModel, OnlyTheNewestLoadLands) {
    RoutedFakeAws aws;
    answerCosts(aws);
    Gate gate;
    aws.answerAfter("daily", gate, 200, R"({"ResultsByTime": []})");
    CostExplorerViewModel vm(costServiceOnMarch15());
    vm.load("work", "us-east-1");
    // The older load's daily request has to be waiting at the gate before answerCosts replaces
    // that answer; arriving later, it would get the 31 recorded days and there would be no stale
    // result to drop.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("daily").size() == 1; }));

    // The newer load for another profile answers at once; the older one is let go afterwards.
    answerCosts(aws);
    loadAndWait(vm, "other");
    ASSERT_EQ(vm.dailyCosts().size(), 31u);
    gate.open();
    // Lets the released answer reach the view model first; otherwise the 31 days could be checked
    // before the empty series had a chance to overwrite them.
    test::drainAsync();
    EXPECT_EQ(vm.dailyCosts().size(), 31u) << "the older load's empty series is dropped";
    EXPECT_EQ(vm.contextProfile(), "other");
}

TEST(CostExplorerViewModel, NothingIsSentBeforeAProfileIsChosen) {
    RoutedFakeAws aws;
    answerCosts(aws);
    CostExplorerViewModel vm(costServiceOnMarch15());
    vm.loadContext(AccountContext{std::nullopt, "us-east-1"});
    // Checked without waiting: with no profile, loadContext must not even enter the loading state.
    EXPECT_FALSE(vm.isLoading());
    EXPECT_EQ(aws.transport().requestCount(), 0u);
    EXPECT_FALSE(vm.summary());
    EXPECT_EQ(vm.notConfiguredText(), "Cost Explorer service is not configured. Please select a profile.");
}

}  // namespace
}  // namespace pelko
