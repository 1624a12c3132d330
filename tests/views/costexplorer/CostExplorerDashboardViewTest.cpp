// The Cost Explorer dashboard offscreen, against a fake Cost Explorer on 15 March 2026: the cards
// and their comparison lines, the chart's axes and bars, the service rows, the empty and error
// pages, and what changes of profile and region do. The texts and figures the cards and rows are
// made of are checked as tables first.

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/costexplorer/CostExplorerViewModel.h"
#include "Pelko/views/costexplorer/CostExplorerDashboardView.h"
#include "Pelko/views/frame/ContentStack.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/costexplorer/CostExplorerTestSupport.h"

#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QValueAxis>

namespace pelko {
namespace {

using test::answerCosts;
using test::costError;
using test::costServiceOnMarch15;
using test::RoutedFakeAws;
using test::TestApp;
using test::waitUntil;

// The helpers for texts and percentages are checked without a screen; after that a whole dashboard
// is built, loaded and read back from its widget tree. Tests on the Dashboard fixture script the
// fake first, then call show(), which returns when the load has ended. A later answer() for a
// route replaces the earlier one, so a test lays down the full set with answerCosts() and then
// overrides the routes it cares about. Requests are counted per route, which is how a reload is
// told from no reload. This locale serves both the amounts table and the fixture.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Sign and colour follow the unrounded change, not the printed figure: 999.999 against 1000 is
// -0.0001%, so it prints "-0.0%" and is green, while an exact tie prints "+0.0%" and is red. A
// zero, negative or NaN baseline gives no line, because no meaningful percentage can be taken from
// it.
TEST(CostDashboardTexts, AComparisonLineNeedsABaselineAboveZero) {
    struct Case {
        double current;
        double baseline;
        bool forecast;
        std::optional<QString> text;
        NamedColor color;
    };
    const Case cases[] = {
        {1100, 1000, false, "+10.0% vs same period last month", NamedColor::red},
        {900, 1000, false, "-10.0% vs same period last month", NamedColor::green},
        {1000, 1000, false, "+0.0% vs same period last month", NamedColor::red},
        {999.999, 1000, false, "-0.0% vs same period last month", NamedColor::green},
        {1500, 1200, true, "+25.0% vs last month total", NamedColor::red},
        {50, 0, false, std::nullopt, NamedColor::red},
        {50, -10, true, std::nullopt, NamedColor::red},
        {50, std::nan(""), true, std::nullopt, NamedColor::red},
    };
    for (const Case& c : cases) {
        const auto detail = c.forecast ? forecastDetail(c.current, c.baseline) : monthToDateDetail(c.current, c.baseline);
        ASSERT_EQ(detail.has_value(), c.text.has_value()) << c.current << " against " << c.baseline;
        // Cases without a text end here, before detail is dereferenced; the colour in their table
        // row is only filler.
        if (!detail) continue;
        EXPECT_EQ(detail->text, *c.text);
        EXPECT_EQ(detail->color, c.color) << detail->text.toStdString();
    }
}

TEST(CostDashboardTexts, AmountsAreWrittenAsTheLocalesCurrency) {
    struct Case {
        double amount;
        const char* currency;
        QString text;
    };
    // Amounts are rounded to two decimals, so 1234.567 becomes 1,234.57. CHF is written as its
    // code followed by a no-break space, and a plain space there would fail the comparison. A
    // currency that is no three-letter code, such as "dollars", is shown with the dollar sign.
    const Case cases[] = {
        {1234.5, "USD", "$1,234.50"},
        {0, "USD", "$0.00"},
        {1234.567, "EUR", QString::fromUtf8("\u20AC1,234.57")},
        {99.5, "CHF", QString::fromUtf8("CHF\u00A099.50")},
        {12.345, "", "$12.35"},
        {12.3, "dollars", "$12.30"},
    };
    for (const Case& c : cases) EXPECT_EQ(formattedCostAmount(c.amount, c.currency, kEnglish), c.text) << c.currency;
}

// The share is part / total * 100, and a zero total gives 0 rather than a division by zero. The
// bar takes that percentage of the full width, 50% of 300 being 150, but has a floor of 2: 0.1% of
// 300 would be 0.3 and is raised.
TEST(CostDashboardTexts, AServicesShareIsOfThePositiveTotal) {
    EXPECT_DOUBLE_EQ(costSharePercent(5, 5), 100);
    EXPECT_DOUBLE_EQ(costSharePercent(1, 1000), 0.1);
    EXPECT_DOUBLE_EQ(costSharePercent(3, 0), 0);
    EXPECT_DOUBLE_EQ(costShareBarWidth(100, 300), 300);
    EXPECT_DOUBLE_EQ(costShareBarWidth(50, 300), 150);
    EXPECT_DOUBLE_EQ(costShareBarWidth(0.1, 300), 2) << "a sliver stays visible";
}

// Holds the app and the view for one test, and sets the process-wide default locale so that dates
// and amounts come out in US English on any machine. The view is not built until show(), which
// leaves the test free to change the fake's answers after constructing this.
struct Dashboard {
    explicit Dashboard(RoutedFakeAws& aws, const char* profile = "work") : app(aws, profile) {
        QLocale::setDefault(kEnglish);
    }
    // The default locale is global to the process, so it is put back to C for the tests that
    // follow.
    ~Dashboard() { QLocale::setDefault(QLocale::c()); }
    void show() {
        view = std::make_unique<CostExplorerDashboardView>(*app.app, new CostExplorerViewModel(costServiceOnMarch15()));
        view->resize(1200, 900);
        view->show();
        // Layout and figures are only worth reading once loading has ended. A fatal assertion
        // returns from this function alone, which is also why show() must return void.
        ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    }
    // Collects the texts of all labels sharing one object name, in the order findChildren() yields
    // them, so a whole row of cards can be compared with one list.
    QStringList texts(const char* name) const {
        QStringList out;
        for (QLabel* label : view->findChildren<QLabel*>(name)) out << label->text();
        return out;
    }

    // Declared before the view, so it is destroyed after it: the view is built on a reference to
    // this app.
    TestApp app;
    std::unique_ptr<CostExplorerDashboardView> view;
};

TEST(CostExplorerDashboardView, ShowsTheCardsTheChartAndTheServices) {
    RoutedFakeAws aws;
    answerCosts(aws);
    Dashboard d(aws);
    d.show();

    EXPECT_EQ(d.view->contentStack()->page(), ContentStack::Page::content);
    EXPECT_EQ(d.texts("cardTitle"), (QStringList{"Month-to-Date", "Forecasted Month-End", "Last Month (Same Period)",
                                                 "Last Month Total"}));
    EXPECT_EQ(d.texts("cardAmount"), (QStringList{"$1,234.50", "$2,000.00", "$1,100.00", "$2,000.25"}));
    // Month-to-date: 1234.50 against 1100 is 134.50 / 1100, or +12.2%. Forecast: 2000.00 against
    // 2000.25 is about -0.01%, hence "-0.0%". The two cards for last month have nothing to compare
    // and hold a single space, not an empty text.
    EXPECT_EQ(d.texts("cardDetail"),
              (QStringList{"+12.2% vs same period last month", "-0.0% vs last month total", " ", " "}));
    EXPECT_EQ(d.texts("sectionTitle"), (QStringList{"Daily Costs (Last 30 Days)", "Cost by Service (Current Month)"}));

    auto* chartView = d.view->findChild<QChartView*>("dailyCostChart");
    ASSERT_NE(chartView, nullptr);
    EXPECT_EQ(chartView->height(), 220);
    QChart* chart = chartView->chart();
    auto* dates = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    auto* values = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(dates && values);
    // One label for every fifth day: indexes 0, 5, 10 and so on up to 30, with 13 February as day
    // 0. February 2026 has 28 days, so 5 March is index 20.
    EXPECT_EQ(dates->categoriesLabels(),
              (QStringList{"Feb 13", "Feb 18", "Feb 23", "Feb 28", "Mar 5", "Mar 10", "Mar 15"}));
    EXPECT_EQ(dates->endValue("Mar 5"), 20);
    EXPECT_EQ(dates->labelsPosition(), QCategoryAxis::AxisLabelsPositionOnValue);
    // Bars are centred on whole indexes, so the axis runs half a step past the first and the last
    // of the 31 days; otherwise the outer bars would be cut in half.
    EXPECT_DOUBLE_EQ(dates->min(), -0.5);
    EXPECT_DOUBLE_EQ(dates->max(), 30.5);
    EXPECT_EQ(values->labelFormat(), "$%.0f");
    EXPECT_LE(values->min(), 0);
    EXPECT_GE(values->max(), 7.5);
    auto* series = qobject_cast<QBarSeries*>(chart->series().value(0));
    ASSERT_NE(series, nullptr);
    QBarSet* bars = series->barSets().value(0);
    ASSERT_EQ(bars->count(), 31);
    // A day without costs keeps its bar at 0, so the index of a bar still equals its day. Index 6
    // is 19 February.
    EXPECT_DOUBLE_EQ(bars->at(0), 0);
    EXPECT_DOUBLE_EQ(bars->at(6), 7.5);

    auto* services = d.view->findChild<CostServiceList*>("costServiceList");
    ASSERT_NE(services, nullptr);
    QStringList names;
    QStringList shares;
    for (const auto& row : services->rows()) {
        names << row.name;
        shares << row.share;
    }
    EXPECT_EQ(names, (QStringList{"Amazon Elastic Compute Cloud - Compute", "AWS Lambda", "Amazon Simple Storage Service",
                                  "Amazon Simple Queue Service", "Unknown", "AmazonCloudWatch"}));
    // Shares are rounded one by one: $12.00 at 35.3% fits a total of about $34. The last service
    // costs so little that it rounds to 0.0% but keeps its row.
    EXPECT_EQ(shares, (QStringList{"35.3%", "35.3%", "14.7%", "8.8%", "5.9%", "0.0%"}));
    EXPECT_EQ(services->rows().front().amount, "$12.00");
    EXPECT_GT(services->barRect(0).width(), services->barRect(2).width());
    EXPECT_DOUBLE_EQ(services->barRect(5).width(), 2) << "a thousandth of a percent still shows";
    EXPECT_TRUE(services->accessibleDescription().startsWith("Amazon Elastic Compute Cloud - Compute, 35.3%, $12.00"));
}

TEST(CostExplorerDashboardView, WithoutForecastOrDataTheSectionsSaySo) {
    RoutedFakeAws aws;
    answerCosts(aws);
    // These overrides must come after answerCosts(), which would otherwise replace them. The
    // forecast fails outright while the other three succeed with no data, and neither is treated
    // as a failure of the whole page.
    aws.answer("forecast", 400, costError("DataUnavailableException", "no history"));
    aws.answer("daily", 200, R"({"ResultsByTime": []})");
    aws.answer("byService", 200, R"({"ResultsByTime": [{"Groups": []}]})");
    aws.answer("samePeriod", 200, R"({"ResultsByTime": []})");
    Dashboard d(aws);
    d.show();
    // A missing forecast removes its card, while a missing same period keeps its card and only
    // costs the month-to-date card its comparison.
    EXPECT_EQ(d.texts("cardTitle"), (QStringList{"Month-to-Date", "Last Month (Same Period)", "Last Month Total"}));
    EXPECT_EQ(d.texts("cardDetail"), (QStringList{" ", " ", " "})) << "no comparison against nothing";
    EXPECT_EQ(d.texts("sectionEmpty"), (QStringList{"No daily cost data available.", "No service cost data available."}));
    EXPECT_EQ(d.view->findChild<QChartView*>(), nullptr);
}

TEST(CostExplorerDashboardView, AFailureShowsTheBannerOverNoCostData) {
    RoutedFakeAws aws;
    answerCosts(aws);
    // One failing route out of the set is enough to leave the page without figures.
    aws.answer("byService", 400, costError("LimitExceededException", "Rate exceeded"));
    Dashboard d(aws);
    d.show();
    EXPECT_TRUE(d.view->errorBanner()->isVisible());
    EXPECT_EQ(d.view->errorBanner()->message(), "Rate exceeded");
    ASSERT_EQ(d.view->contentStack()->page(), ContentStack::Page::empty);
    PlaceholderView* empty = d.view->contentStack()->emptyView();
    QStringList texts;
    for (QLabel* label : empty->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("No Cost Data"));
    EXPECT_TRUE(texts.contains("No cost data available."));

    // The empty page's Refresh loads again; this time it works.
    answerCosts(aws);
    // The button is found by its text among the buttons of the empty page, which keeps it apart
    // from the refresh button of the view itself.
    QPushButton* refresh = nullptr;
    for (QPushButton* b : empty->findChildren<QPushButton*>()) if (b->text() == "Refresh") refresh = b;
    ASSERT_NE(refresh, nullptr);
    refresh->click();
    ASSERT_TRUE(waitUntil([&] { return d.view->contentStack()->page() == ContentStack::Page::content; }));
    EXPECT_FALSE(d.view->errorBanner()->isVisible());
}

TEST(CostExplorerDashboardView, AccessDeniedHasItsPage) {
    RoutedFakeAws aws;
    answerCosts(aws);
    // Lack of permission gets a page of its own in place of the banner used for other errors.
    aws.answer("month", 400, costError("AccessDeniedException", "not authorized"));
    Dashboard d(aws);
    d.show();
    EXPECT_EQ(d.view->contentStack()->page(), ContentStack::Page::accessDenied);
    EXPECT_FALSE(d.view->errorBanner()->isVisible());
}

TEST(CostExplorerDashboardView, ARegionChangeSendsNothingAndAProfileChangeReloads) {
    RoutedFakeAws aws;
    answerCosts(aws);
    Dashboard d(aws);
    d.show();
    EXPECT_EQ(d.view->refreshButton()->toolTip(), "Refresh cost data");
    ASSERT_EQ(aws.requestsOf("daily").size(), 1u);

    d.app.app->setSelectedRegion(*AWSRegion::fromRawValue("ap-southeast-2"));
    // Nothing can be waited for when no request is expected, so queued work is run first; a
    // request sent by mistake would then show in the count.
    test::drainAsync();
    EXPECT_EQ(aws.requestsOf("daily").size(), 1u);

    d.app.select("other");
    // Both conditions are needed: the second request is recorded while its load is still running,
    // and the page is read right after this.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("daily").size() == 2 && !d.view->viewModel()->isLoading(); }));
    // The signature header carries the access key id, so this proves that the reload used the new
    // profile's credentials.
    EXPECT_NE(aws.requestsOf("daily")[1].header("Authorization").find("AKIDOTHER"), std::string::npos);
    EXPECT_EQ(d.view->contentStack()->page(), ContentStack::Page::content);
}

TEST(CostExplorerDashboardView, IsTheCostDashboardScreen) {
    RoutedFakeAws aws;
    answerCosts(aws);
    // The null profile means none is selected, so the screen stays on its empty page and sends no
    // request of any kind.
    TestApp app(aws, nullptr);
    std::unique_ptr<QWidget> screen(makeScreen(NavigationItem::costExplorerDashboard, *app.app));
    auto* dashboard = dynamic_cast<CostExplorerDashboardView*>(screen.get());
    ASSERT_NE(dashboard, nullptr);
    EXPECT_EQ(dashboard->contentStack()->page(), ContentStack::Page::empty) << "no profile, no figures";
    EXPECT_EQ(aws.transport().requestCount(), 0u);
}

// A sign-in (AppViewModel::sessionSignedIn) loads a failed dashboard again, and leaves a loaded
// one alone.
TEST(CostExplorerDashboardView, ASignInLoadsAFailedDashboardAgain) {
    RoutedFakeAws aws;
    answerCosts(aws);
    aws.answer("byService", 400, costError("UnrecognizedClientException", "The security token is invalid."));
    Dashboard d(aws);
    d.show();
    ASSERT_TRUE(d.view->errorBanner()->isVisible());

    // The working answers must be in place before the signal, since the signal itself starts the
    // reload.
    answerCosts(aws);
    emit d.app.app->sessionSignedIn();
    ASSERT_TRUE(waitUntil([&] { return d.view->contentStack()->page() == ContentStack::Page::content; }));
    EXPECT_FALSE(d.view->errorBanner()->isVisible());

    // The count is taken after the successful reload, so the second sign-in is measured against a
    // loaded dashboard.
    const std::size_t loads = aws.requestsOf("daily").size();
    emit d.app.app->sessionSignedIn();
    test::drainAsync();
    EXPECT_EQ(aws.requestsOf("daily").size(), loads);
}

}  // namespace
}  // namespace pelko
