#pragma once
// The Cost Explorer screen: a read-only dashboard of the selected profile's spending. Cards of the
// month to date, the forecast month end and last month (the first two compared with last month), a
// bar chart of the last 30 days and today, and the month's cost per service with each one's share.
//
// It loads when it is built, on Refresh (Ctrl+R), the banner's and the access-denied page's retry
// and the empty page's "Refresh", and when the selected profile changes; Cost Explorer is global,
// so a change of region leaves it be.

#include "Pelko/models/NamedColor.h"
#include "Pelko/models/costexplorer/CostModels.h"
#include "Pelko/modules/charts/DailyCostChart.h"

#include <QLocale>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace pelko {

class AppViewModel;
class ContentStack;
class CostExplorerViewModel;
class ErrorBannerView;

// The comparison line under a card's amount: an increase (or no change) in red, a decrease in green.
struct CostCardDetail {
    QString text;
    NamedColor color;
};

// "+10.0% vs same period last month": the change of `current` against `baseline`, or none unless the
// baseline is above 0.
std::optional<CostCardDetail> monthToDateDetail(double current, double previous);
std::optional<CostCardDetail> forecastDetail(double forecast, double lastMonthTotal);

// An amount of money in `currency` (an ISO 4217 code) as the locale writes it, two fraction digits:
// "$1,234.50" for USD in English. A unit that is no currency code reads "$" and "%.2f".
QString formattedCostAmount(double amount, const QString& currency, const QLocale& locale = QLocale());

// `amount`'s share of `total` in percent; 0 unless the total is above 0.
double costSharePercent(double amount, double total);

// What the daily bar chart shows: one bar per day, a label on every fifth day ("MMM d" in
// `locale`), the value axis in whole dollars.
DailyCostChartData dailyCostChartData(const std::vector<DailyCost>& days, const QLocale& locale = QLocale());
// The daily bar chart, made by the charts module (opened by the first chart); null with the
// reason in *error when the module cannot be opened.
QWidget* makeDailyCostChart(const std::vector<DailyCost>& days, const QLocale& locale = QLocale(),
                               QString* error = nullptr);

// The width of a service's bar in a column `columnWidth` wide: its share of the column, never below 2
// pixels, so a sliver stays visible.
double costShareBarWidth(double percent, double columnWidth);

// The month's services, one row each in the given order: the name (cut to its 200-pixel column)
// with its share of the total under it, the share's bar, the amount in the row's own currency.
// The rows are painted, not made of widgets, so that hundreds of services lay out within a frame.
class CostServiceList : public QWidget {
    Q_OBJECT
public:
    struct Row {
        QString name;
        QString share;
        QString amount;
        double percent = 0;
    };

    explicit CostServiceList(const std::vector<CostByService>& services, QWidget* parent = nullptr);

    const std::vector<Row>& rows() const { return rows_; }
    // Where row `row`'s bar is drawn at the current width.
    QRectF barRect(int row) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    static constexpr int kNameWidth = 200;
    static constexpr int kAmountWidth = 100;
    static constexpr int kSpacing = 12;
    static constexpr int kBarHeight = 12;

    int rowHeight() const;
    QRect rowRect(int row) const;
    QFont calloutFont() const;
    QFont shareFont() const;

    std::vector<Row> rows_;
};

QWidget* makeCostServiceList(const std::vector<CostByService>& rows);

class CostExplorerDashboardView : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `viewModel`.
    CostExplorerDashboardView(AppViewModel& app, CostExplorerViewModel* viewModel, QWidget* parent = nullptr);

    CostExplorerViewModel* viewModel() const { return vm_; }
    ContentStack* contentStack() const { return stack_; }
    ErrorBannerView* errorBanner() const { return banner_; }
    QToolButton* refreshButton() const { return refresh_; }

private:
    void loadData();
    void updateState();
    void rebuildDashboard();

    AppViewModel& app_;
    CostExplorerViewModel* vm_;
    QToolButton* refresh_;
    ErrorBannerView* banner_;
    QScrollArea* scroll_;
    ContentStack* stack_;
};

}  // namespace pelko
