/*
 * Draws metric cards and keeps them in step with a MetricsPanel. The view builds one card per
 * series when it is constructed, then refresh() feeds each card on every change signal of the
 * panel and on every new shown subject. Points travel one way, from the panel through refresh()
 * into MetricCard::setPoints(), which alone decides what a card shows. A picked period travels the
 * other way, out through the periodPicked signal, and alters no card by itself.
 */
#include "Pelko/views/frame/MetricsPanelView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ContentStack.h"
#include "Pelko/views/frame/SegmentedControl.h"
#include "Pelko/views/frame/Sparkline.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pelko {

// ---- MetricCard

MetricCard::MetricCard(const QString& title, const MetricValueFormat& format, QWidget* parent)
    : QFrame(parent),
      format_(format),
      title_(plainLabel(title)),
      noData_(plainLabel(QStringLiteral("No data"))),
      sparkline_(new Sparkline),
      latest_(plainLabel()) {
    setObjectName(QStringLiteral("metricCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    title_->setFont(captionFont());
    setSecondaryText(title_);
    noData_->setFont(monospacedFont());
    setSecondaryText(noData_);
    latest_->setFont(monospacedFont(0.8));
    setSecondaryText(latest_);
    column->addWidget(title_);
    column->addWidget(noData_);
    column->addWidget(sparkline_);
    column->addWidget(latest_);
    // Maximum keeps a card from growing above the height its contents ask for, while its width may
    // expand.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // Starts the card in its empty state, so that "No data" shows until the first points arrive.
    setPoints({});
}

// Switches the card between its two states. The latest line follows metricLatestText() rather than
// the emptiness of the points, so it is hidden whenever that returns nothing.
void MetricCard::setPoints(const std::vector<MetricDataPoint>& points) {
    const bool empty = points.empty();
    noData_->setVisible(empty);
    sparkline_->setVisible(!empty);
    sparkline_->setValues(sparklineValues(points));
    const std::optional<QString> latest = metricLatestText(format_, points);
    latest_->setText(latest.value_or(QString()));
    latest_->setVisible(latest.has_value());
}

QString MetricCard::title() const {
    return title_->text();
}

bool MetricCard::showsNoData() const {
    // isHidden() reports the card's own choice even while a parent is not on screen; isVisible()
    // would be false then.
    return !noData_->isHidden();
}

QString MetricCard::latestText() const {
    return latest_->isHidden() ? QString() : latest_->text();
}

// Paints only the rounded background, as the child widgets paint themselves on top. The colour is
// taken from the palette at each paint, so a changed palette shows at the next one.
void MetricCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(path, quaternaryFillColor(palette()));
}

// ---- MetricsPanelView

MetricsPanelView::MetricsPanelView(MetricsPanel* panel, PickerPlacement placement, QWidget* parent)
    : QWidget(parent),
      panel_(panel),
      picker_(new SegmentedControl),
      scroll_(new QScrollArea) {
    setObjectName(QStringLiteral("metricsPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(8, 4, 8, 4);
    header->setSpacing(6);
    // The stretch takes the spare width: placed before the label it pushes label and picker to the
    // right end, placed after the picker it leaves them at the left.
    if (placement == PickerPlacement::trailing) header->addStretch(1);
    header->addWidget(plainLabel(QStringLiteral("Period")));
    QStringList titles;
    // Segment i stands for metricsPeriods[i]. onPeriodPicked() reads the index back through that
    // table and setPeriod() casts the enum value to an index, so table order and enum values must
    // agree.
    for (const MetricsPeriodInfo& entry : metricsPeriods) titles << qs(entry.rawValue);
    picker_->setTitles(titles);
    picker_->setAccessibleName(QStringLiteral("Period"));
    header->addWidget(picker_);
    if (placement == PickerPlacement::leading) header->addStretch(1);
    column->addLayout(header);

    auto* cards = new QWidget;
    auto* row = new QHBoxLayout(cards);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    if (panel_) {
        for (const MetricSeriesSpec& spec : panel_->series()) {
            auto* card = new MetricCard(spec.title, spec.format);
            // The position in cards_ is the series index refresh() passes to points(). The cards
            // are made only here, so a series added to the panel later gets none.
            cards_.push_back(card);
            // Equal stretch shares the width evenly among the cards; top alignment lets each keep
            // its own height.
            row->addWidget(card, 1, Qt::AlignTop);
        }
    }
    auto* scrolled = new QWidget;
    auto* scrolledColumn = new QVBoxLayout(scrolled);
    scrolledColumn->setContentsMargins(0, 0, 0, 0);
    scrolledColumn->addWidget(cards);
    // Takes the height left under the cards, which would otherwise be spread around them.
    scrolledColumn->addStretch(1);
    scroll_->setWidget(scrolled);
    // Lets the content follow the viewport's width, which the cards need as there is no horizontal
    // scroll bar.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The cards hold nothing to focus: Tab passes the pane while they fit, and stops on it only
    // while they do not, where its arrow keys scroll them. It is heard for what it shows, never by
    // the caption of the picker above it.
    scroll_->setObjectName(QStringLiteral("metricsCards"));
    scroll_->setAccessibleName(QStringLiteral("Metrics"));
    scroll_->setFocusPolicy(Qt::NoFocus);
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int minimum, int maximum) {
        // A range of 0 to 0 means everything fits and gives NoFocus; 0 to 120 leaves something to
        // scroll and gives StrongFocus.
        scroll_->setFocusPolicy(maximum > minimum ? Qt::StrongFocus : Qt::NoFocus);
    });

    // The panel's failures go to its screen's banner and a series without points says so on its
    // card: of the shared pages only "loading" stands in for the cards.
    stack_ = new ContentStack(scroll_);
    stack_->setLoadingText(QStringLiteral("Loading metrics..."));
    column->addWidget(stack_, 1);

    connect(picker_, &SegmentedControl::activated, this, &MetricsPanelView::onPeriodPicked);
    if (panel_) connect(panel_, &MetricsPanel::changed, this, &MetricsPanelView::refresh);
    setPeriod(MetricsPeriod::oneHour);
    refresh();
}

void MetricsPanelView::setPeriod(MetricsPeriod period) {
    period_ = period;
    picker_->setCurrentIndex(static_cast<int>(period));
}

void MetricsPanelView::setShownSubject(const std::optional<MetricsPanel::Dimensions>& dimensions) {
    shownSubject_ = dimensions;
    refresh();
}

bool MetricsPanelView::isShowingLoading() const {
    return stack_->page() == ContentStack::Page::loading;
}

void MetricsPanelView::onPeriodPicked(int index) {
    // An index outside the table is ignored: no period changes and no signal goes out.
    if (index < 0 || index >= static_cast<int>(metricsPeriods.size())) return;
    period_ = metricsPeriods[static_cast<size_t>(index)].period;
    emit periodPicked(period_);
}

void MetricsPanelView::refresh() {
    // panel_ becomes null when the panel is destroyed. The cards then keep what they last showed,
    // also when setShownSubject() calls in here.
    if (!panel_) return;
    stack_->showState({.loading = panel_->isLoading()});
    // Before the first load whatever the series hold is shown; after it, only for its subject.
    const bool belongs = !panel_->subject() || (shownSubject_ && panel_->belongsTo(*shownSubject_));
    static const std::vector<MetricDataPoint> none;
    // With a subject loaded and nothing selected, belongs is false and every card gets the empty
    // vector, hence "No data".
    for (std::size_t i = 0; i < cards_.size(); ++i) cards_[i]->setPoints(belongs ? panel_->points(i) : none);
}

}  // namespace pelko

#include "moc_MetricsPanelView.cpp"
