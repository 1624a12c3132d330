#pragma once
// The shared "Monitoring" panel: a period picker ("1h" ... "1w") labelled "Period" and one card per
// series of a MetricsPanel, each with its title, a sparkline of the values and the latest value
// ("Latest: 12.3%"), or "No data". While the panel loads, "Loading metrics..." stands in for the
// cards.
//
//   auto* view = new MetricsPanelView(&vm->metrics());
//   connect(view, &MetricsPanelView::periodPicked, this, [..](MetricsPeriod p) { ...load... });
//   view->setShownSubject(dimensionsOfTheSelection);
//
// The panel starts no load itself: the screen decides what a pick loads. The cards show the
// panel's points only while they belong to the shown subject (see setShownSubject): after a load
// for another resource they read "No data" instead of another resource's chart.

#include "Pelko/viewmodels/shared/MetricsPanel.h"

#include <QColor>
#include <QFrame>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QScrollArea;

namespace pelko {

class ContentStack;
class SegmentedControl;
class Sparkline;

// One series: its title, then "No data" or the sparkline with the "Latest: " line.
class MetricCard : public QFrame {
    Q_OBJECT
public:
    MetricCard(const QString& title, const MetricValueFormat& format, QWidget* parent = nullptr);

    void setPoints(const std::vector<MetricDataPoint>& points);

    QString title() const;
    bool showsNoData() const;
    // The "Latest: ..." line, empty while it is not shown.
    QString latestText() const;
    Sparkline* sparkline() const { return sparkline_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MetricValueFormat format_;
    QLabel* title_;
    QLabel* noData_;
    Sparkline* sparkline_;
    QLabel* latest_;
};

class MetricsPanelView : public QWidget {
    Q_OBJECT
public:
    // The picker sits after flexible space (trailing) or before it (leading).
    enum class PickerPlacement { trailing, leading };

    explicit MetricsPanelView(MetricsPanel* panel, PickerPlacement placement = PickerPlacement::trailing,
                              QWidget* parent = nullptr);

    MetricsPeriod period() const { return period_; }
    // Shows the period in the picker without announcing a pick.
    void setPeriod(MetricsPeriod period);

    // The resource the screen shows now (none: nothing selected). The cards show the panel's
    // points when they belong to it (MetricsPanel::belongsTo), else "No data".
    void setShownSubject(const std::optional<MetricsPanel::Dimensions>& dimensions);

    SegmentedControl* periodPicker() const { return picker_; }
    // The cards, in the panel's series order.
    const std::vector<MetricCard*>& cards() const { return cards_; }
    // The scroll area the cards stand in.
    QScrollArea* cardsPane() const { return scroll_; }
    bool isShowingLoading() const;

signals:
    // The user picked another period (already shown in the picker).
    void periodPicked(MetricsPeriod period);

private:
    void onPeriodPicked(int index);
    void refresh();

    QPointer<MetricsPanel> panel_;
    MetricsPeriod period_ = MetricsPeriod::oneHour;
    std::optional<MetricsPanel::Dimensions> shownSubject_;
    SegmentedControl* picker_;
    ContentStack* stack_;
    QScrollArea* scroll_;
    std::vector<MetricCard*> cards_;
};

}  // namespace pelko
