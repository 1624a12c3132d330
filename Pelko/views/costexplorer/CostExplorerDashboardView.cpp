/*
 * Shows the cost dashboard: summary cards, a daily chart and a painted list of services, under a
 * toolbar and an error banner. Loads go through loadData(), and the view model answers with
 * signals. A change of items rebuilds the scrolled content from scratch, while changes of loading,
 * error or access state just update the banner, the refresh button and the visible page. The free
 * functions at the top turn amounts into texts, percentages and chart data without touching the
 * screen, so cards, chart and rows can share them.
 */
#include "Pelko/views/costexplorer/CostExplorerDashboardView.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/costexplorer/CostExplorerViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ContentStack.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/FilledBox.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/Modules.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QToolTip>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace pelko {

// --- Texts and figures

namespace {

// Gives the change from the baseline in percent, or nothing when there is no positive baseline to
// divide by. For 120 against 100 the text starts with "+20.0" in red, as higher cost is the bad
// case; 80 against 100 gives "-20.0" in green, the minus coming from the number format.
std::optional<CostCardDetail> comparison(double current, double baseline, const char* suffix) {
    // Written as a negated test so that a NaN baseline is turned away too; `baseline <= 0` would
    // let it through.
    if (!(baseline > 0)) return std::nullopt;
    const double change = (current - baseline) / baseline * 100;
    // No change counts as an increase, so equal amounts read "+0.0" in red.
    const bool increase = change >= 0;
    return CostCardDetail{(increase ? QStringLiteral("+") : QString()) + QString::asprintf("%.1f", change) +
                              QString::fromUtf8(suffix),
                          increase ? NamedColor::red : NamedColor::green};
}

// The symbols of the currencies Cost Explorer reports most; any other code is written out.
const char* currencySymbol(const QString& code) {
    static const std::pair<const char*, const char*> symbols[] = {
        {"USD", "$"},   {"EUR", "\u20AC"}, {"GBP", "\u00A3"}, {"JPY", "\u00A5"}, {"CNY", "CN\u00A5"},
        {"INR", "\u20B9"}, {"KRW", "\u20A9"}, {"AUD", "A$"},   {"CAD", "CA$"},  {"NZD", "NZ$"},
        {"HKD", "HK$"}, {"BRL", "R$"},    {"MXN", "MX$"},  {"TWD", "NT$"},  {"ILS", "\u20AA"},
    };
    for (const auto& [iso, symbol] : symbols) {
        if (code == QLatin1String(iso)) return symbol;
    }
    // Null tells formattedCostAmount to try the code itself as the prefix.
    return nullptr;
}

bool isCurrencyCode(const QString& code) {
    // Accepts capital ASCII letters only, so "CHF" passes while "chf", "US" and an empty text do
    // not.
    return code.size() == 3 && std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

QColor systemBlue() { return systemColor(NamedColor::blue); }

// The gradient runs from 0 to 1 and is stretched over the bounds of whatever shape it fills. One
// brush thus fits bars of any size, lighter at the left or top and plain blue at the other end.
QLinearGradient blueGradient(Qt::Orientation along) {
    QLinearGradient gradient(0, 0, along == Qt::Horizontal ? 1 : 0, along == Qt::Vertical ? 1 : 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    const QColor blue = systemBlue();
    gradient.setColorAt(0, blue.lighter(135));
    gradient.setColorAt(1, blue);
    return gradient;
}

QLabel* styledLabel(const QString& text, const QFont& font, bool secondary = false) {
    QLabel* label = plainLabel(text);
    label->setFont(font);
    if (secondary) setSecondaryText(label);
    return label;
}

// Scales the application's font instead of naming a size, so the cards follow the font the user
// has set.
QFont appFont(qreal scale, QFont::Weight weight = QFont::Normal) {
    QFont font = scaledFont(QApplication::font(), scale);
    font.setWeight(weight);
    return font;
}

}  // namespace

std::optional<CostCardDetail> monthToDateDetail(double current, double previous) {
    return comparison(current, previous, "% vs same period last month");
}

std::optional<CostCardDetail> forecastDetail(double forecast, double lastMonthTotal) {
    return comparison(forecast, lastMonthTotal, "% vs last month total");
}

// Tries three forms in turn. A listed code gets its symbol and another well-formed code is written
// out, both with the locale's own separators; in a US locale 1234.5 in USD reads "$1,234.50". Any
// other text, including an empty one, falls to a fixed form without grouping, "$1234.50".
QString formattedCostAmount(double amount, const QString& currency, const QLocale& locale) {
    if (const char* symbol = currencySymbol(currency)) return locale.toCurrencyString(amount, QString::fromUtf8(symbol), 2);
    // The no-break space keeps code and number on the same line where a label wraps.
    if (isCurrencyCode(currency)) return locale.toCurrencyString(amount, currency + QChar(0x00A0), 2);
    return QStringLiteral("$") + QString::asprintf("%.2f", amount);
}

// A total of zero or less gives 0 instead of a division by zero; 25 out of 200 gives 12.5.
double costSharePercent(double amount, double total) { return total > 0 ? amount / total * 100 : 0; }

// --- The daily chart

DailyCostChartData dailyCostChartData(const std::vector<DailyCost>& days, const QLocale& locale) {
    DailyCostChartData data;
    // One amount for each day, in the given order. The date labels below refer to days by their
    // index in this list, so no day may be skipped here.
    for (const DailyCost& day : days) data.amounts.append(day.amount);
    // A label on every fifth day from the first.
    QSet<QString> used;
    const int count = static_cast<int>(days.size());
    // Thirty days get labels at 0, 5, 10, 15, 20 and 25; an empty list gets none.
    for (int i = 0; i < count; i += 5) {
        const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(days[static_cast<size_t>(i)].date.time_since_epoch());
        const QString label = locale.toString(QDateTime::fromMSecsSinceEpoch(millis.count()).date(), QStringLiteral("MMM d"));
        // An axis holds each label once; a day repeated by a broken answer keeps its first label.
        if (used.contains(label)) continue;
        used.insert(label);
        data.dateLabels.append({i, label});
    }
    data.valueLabelFormat = QStringLiteral("$%.0f");
    data.barBrush = blueGradient(Qt::Vertical);
    data.labelColor = secondaryTextColor();
    data.labelFont = captionFont();
    return data;
}

// The chart code sits in a module whose function is looked up by name at run time. The compiler
// cannot check the signature across that border, so Make must match the module's function exactly.
// A null result means there is no chart to add, and the caller has to handle it.
QWidget* makeDailyCostChart(const std::vector<DailyCost>& days, const QLocale& locale, QString* error) {
    using Make = QWidget* (*)(const DailyCostChartData&);
    const auto make = moduleFunction<Make>("charts", "pelkoMakeDailyCostChart", error);
    return make ? make(dailyCostChartData(days, locale)) : nullptr;
}

// --- The service rows

double costShareBarWidth(double percent, double columnWidth) { return std::max(columnWidth * percent / 100.0, 2.0); }

// Texts and shares are all prepared here, so painting formats nothing. The amounts are summed
// first because each share needs the finished total: 50, 30 and 20 give 50.0%, 30.0% and 20.0%.
CostServiceList::CostServiceList(const std::vector<CostByService>& services, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("costServiceList"));
    double total = 0;
    for (const CostByService& service : services) total += service.amount;
    QStringList lines;
    for (const CostByService& service : services) {
        const double percent = costSharePercent(service.amount, total);
        Row row{qs(service.serviceName), QString::asprintf("%.1f", percent) + QStringLiteral("%"),
                formattedCostAmount(service.amount, qs(service.currency)), percent};
        // Has to come before the push_back, which moves the row's texts away.
        lines << row.name + QStringLiteral(", ") + row.share + QStringLiteral(", ") + row.amount;
        rows_.push_back(std::move(row));
    }
    // Painted rows have no widgets of their own: a screen reader reads the list as one text.
    setAccessibleName(QStringLiteral("Cost by Service"));
    setAccessibleDescription(lines.join(QLatin1Char('\n')));
    // The height is fixed to the size hint, so a long list makes the page scroll instead of
    // squeezing its rows.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
}

// A name line, a gap of 2 pixels and the smaller share line. paintEvent places its texts with the
// same gap and fonts, so a change here has to be made there as well.
int CostServiceList::rowHeight() const {
    return QFontMetrics(calloutFont()).height() + 2 + QFontMetrics(shareFont()).height();
}

QSize CostServiceList::sizeHint() const {
    const int count = static_cast<int>(rows_.size());
    // Gaps lie only between rows: three rows need two of them. The empty list is handled apart,
    // since it would otherwise come out one gap below zero.
    return {200 + 12 + 100 + 12 + 100, count == 0 ? 0 : count * rowHeight() + (count - 1) * kSpacing};
}

// Gives way in width only, 364 pixels against the hint's 424; the height stays that of all the
// rows.
QSize CostServiceList::minimumSizeHint() const { return {200 + 12 + 40 + 12 + 100, sizeHint().height()}; }

// Painting, bars and tooltips all find a row through this rectangle. Its step of row height plus
// gap must match the sum in sizeHint(), or the last rows would fall outside the widget.
QRect CostServiceList::rowRect(int row) const { return {0, row * (rowHeight() + kSpacing), width(), rowHeight()}; }

QRectF CostServiceList::barRect(int row) const {
    const QRect line = rowRect(row);
    const qreal left = kNameWidth + kSpacing;
    // Takes the width left between the name and amount columns, and never less than 0 when the
    // widget is narrower than those two.
    const qreal column = std::max(0, width() - kNameWidth - kAmountWidth - 2 * kSpacing);
    // The upper bound also beats the two pixel floor: with no column left, the floor gives 2 and
    // this cuts it to 0, so the bar cannot run into the amounts.
    const qreal barWidth = std::min(costShareBarWidth(rows_[static_cast<size_t>(row)].percent, column), column);
    // QRect::center() gives a whole pixel, whose middle lies half a pixel further on. A row from 0
    // with a height of 31 has its centre at 15, and 15.5 is its true middle.
    return {left, line.center().y() - kBarHeight / 2.0 + 0.5, barWidth, qreal(kBarHeight)};
}

QFont CostServiceList::calloutFont() const { return font(); }
QFont CostServiceList::shareFont() const { return scaledFont(font(), 0.75); }

void CostServiceList::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = palette().color(QPalette::WindowText);
    const QColor secondary = secondaryTextColor(palette());
    const QFont callout = calloutFont();
    const QFont share = shareFont();
    const QFont amount = monospacedFont();
    const int nameHeight = QFontMetrics(callout).height();
    const QFontMetrics nameMetrics(callout);
    // Made once for all rows: it stretches to each bar's own bounds, so a short bar shows the full
    // run of colour just as a long one does.
    const QLinearGradient gradient = blueGradient(Qt::Horizontal);
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const QRect line = rowRect(i);
        // Rows outside the area to be repainted are skipped, so scrolling a long list paints
        // little more than what comes into view.
        if (!line.intersects(event->rect())) continue;
        const Row& row = rows_[static_cast<size_t>(i)];
        painter.setPen(text);
        painter.setFont(callout);
        painter.drawText(QRect(0, line.top(), kNameWidth, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         nameMetrics.elidedText(row.name, Qt::ElideRight, kNameWidth));
        painter.setPen(secondary);
        painter.setFont(share);
        painter.drawText(QRect(0, line.top() + nameHeight + 2, kNameWidth, line.height() - nameHeight - 2),
                         Qt::AlignLeft | Qt::AlignVCenter, row.share);
        QPainterPath bar;
        bar.addRoundedRect(barRect(i), 3, 3);
        painter.fillPath(bar, gradient);
        painter.setPen(text);
        painter.setFont(amount);
        // Anchored to the right edge, so extra width goes to the bars and the amounts stay
        // aligned.
        painter.drawText(QRect(width() - kAmountWidth, line.top(), kAmountWidth, line.height()),
                         Qt::AlignRight | Qt::AlignVCenter, row.amount);
    }
}

bool CostServiceList::event(QEvent* event) {
    // A name cut to the column is read whole in its tooltip.
    if (event->type() == QEvent::ToolTip) {
        const QPoint at = static_cast<QHelpEvent*>(event)->pos();
        for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
            if (rowRect(i).contains(at)) {
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), rows_[static_cast<size_t>(i)].name, this);
                return true;
            }
        }
        // Between rows there is no name to show, so a tip still open from a row is taken down. The
        // event counts as handled either way and does not go on to the base class.
        QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

QWidget* makeCostServiceList(const std::vector<CostByService>& rows) { return new CostServiceList(rows); }

namespace {

// Stacks title, amount and comparison line. A card without a comparison passes an empty detail and
// keeps the default text colour on its blank line.
QWidget* costCard(const QString& title, double amount, const QString& currency, const std::optional<CostCardDetail>& detail) {
    auto* card = FilledBox::withColumn(8, 8);
    card->setObjectName(QStringLiteral("costCard"));
    card->column()->setContentsMargins(12, 12, 12, 12);
    QLabel* titleLabel = styledLabel(title, captionFont(), true);
    titleLabel->setObjectName(QStringLiteral("cardTitle"));
    card->column()->addWidget(titleLabel);
    QLabel* amountLabel = styledLabel(formattedCostAmount(amount, currency), appFont(1.6, QFont::Bold));
    amountLabel->setObjectName(QStringLiteral("cardAmount"));
    card->column()->addWidget(amountLabel);
    // A blank third line keeps every card as tall as the others.
    QLabel* detailLabel = styledLabel(detail ? detail->text : QStringLiteral(" "), appFont(0.75));
    detailLabel->setObjectName(QStringLiteral("cardDetail"));
    if (detail) setTextColor(detailLabel, systemColor(detail->color));
    card->column()->addWidget(detailLabel);
    // Takes up any spare height, so the three lines stay together at the top of the card.
    card->column()->addStretch(1);
    return card;
}

// Adds a heading to the parent and returns the layout beneath it; the caller puts the section's
// content there. The parent layout owns the returned one.
QVBoxLayout* section(QVBoxLayout* parent, const QString& title) {
    auto* layout = new QVBoxLayout;
    layout->setSpacing(12);
    QLabel* heading = styledLabel(title, headlineFont());
    heading->setObjectName(QStringLiteral("sectionTitle"));
    layout->addWidget(heading);
    parent->addLayout(layout);
    return layout;
}

QLabel* emptyNote(const QString& text) {
    QLabel* label = styledLabel(text, QApplication::font(), true);
    label->setObjectName(QStringLiteral("sectionEmpty"));
    return label;
}

}  // namespace

// --- The screen

CostExplorerDashboardView::CostExplorerDashboardView(AppViewModel& app, CostExplorerViewModel* viewModel, QWidget* parent)
    : QWidget(parent),
      app_(app),
      vm_(viewModel),
      refresh_(new QToolButton),
      banner_(new ErrorBannerView),
      scroll_(new QScrollArea),
      stack_(new ContentStack(scroll_)) {
    vm_->setParent(this);
    setObjectName(QStringLiteral("costExplorerDashboard"));
    setWindowTitle(QStringLiteral("Cost Explorer"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* toolbar = new QWidget;
    toolbar->setObjectName(QStringLiteral("screenToolbar"));
    auto* tools = new QHBoxLayout(toolbar);
    tools->setContentsMargins(10, 6, 10, 6);
    QLabel* title = styledLabel(QStringLiteral("Cost Explorer"), headlineFont());
    title->setObjectName(QStringLiteral("screenTitle"));
    tools->addWidget(title);
    tools->addStretch(1);
    auto* refreshAction = new QAction(pelkoIcon(QStringLiteral("arrow.clockwise")), QString(), this);
    refreshAction->setToolTip(QStringLiteral("Refresh cost data"));
    refreshAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::Key_F5)});
    refreshAction->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the screen itself ties its shortcuts to this window, whichever control
    // inside it has the focus.
    addAction(refreshAction);
    refresh_->setDefaultAction(refreshAction);
    refresh_->setAutoRaise(true);
    refresh_->setObjectName(QStringLiteral("refreshButton"));
    nameByToolTip(refresh_);
    tools->addWidget(refresh_);
    outer->addWidget(toolbar);
    outer->addWidget(horizontalDivider());

    banner_->hide();
    banner_->setOnRetry([this] { loadData(); });
    banner_->setOnDismiss([this] { vm_->dismissError(); });
    outer->addWidget(banner_);

    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stack_->setLoadingText(QStringLiteral("Loading cost data..."));
    stack_->setEmptyState(QStringLiteral("dollarsign.circle"), QStringLiteral("No Cost Data"),
                          QStringLiteral("No cost data available."));
    stack_->emptyView()->addButton(QStringLiteral("Refresh"), [this] { loadData(); });
    stack_->setOnRetry([this] { loadData(); });
    outer->addWidget(stack_, 1);

    connect(refreshAction, &QAction::triggered, this, [this] {
        // updateState() disables the button but not the action, so the shortcuts can still fire
        // during a load; this test drops them.
        if (!vm_->isLoading()) loadData();
    });
    connect(vm_, &ListViewModelBase::itemsChanged, this, [this] {
        // The new content is put in place before the state is updated, so the stack does not bring
        // up the scroll area with old figures.
        rebuildDashboard();
        updateState();
    });
    for (auto signal : {&ListViewModelBase::isLoadingChanged, &ListViewModelBase::errorMessageChanged,
                        &ListViewModelBase::isAccessDeniedChanged}) {
        connect(vm_, signal, this, &CostExplorerDashboardView::updateState);
    }
    // Only the profile matters to a global service: a change of region loads nothing.
    onSelectedContextChanged(
        app_, this,
        [this] {
            // Compares the context resolved for a global service with the one the view model
            // holds, so a switch that leaves it the same causes no load.
            if (app_.accountContext().forGlobalService() != vm_->context()) loadData();
        },
        ContextScope::global);

    // A load that failed for want of a sign-in runs again once the session has signed in.
    onSessionSignedIn(app_, this, [this] {
        // Acts just on a failed or denied load that has ended; figures already shown are not
        // fetched again because of a sign-in.
        if (!vm_->isLoading() && (vm_->errorMessage() || vm_->isAccessDenied())) loadData();
    });

    updateState();
    // Comes last, after all connections are made, so that no signal sent during the load is
    // missed.
    loadData();
}

void CostExplorerDashboardView::loadData() { loadSelectedContext(app_, *vm_, {}, ContextScope::global); }

void CostExplorerDashboardView::updateState() {
    const auto& error = vm_->errorMessage();
    banner_->setVisible(error.has_value());
    // Set only when there is a message; the hidden banner may keep its old text, as it is replaced
    // before the next error shows.
    if (error) banner_->setMessage(*error);
    refresh_->setEnabled(!vm_->isLoading());
    ContentStack::State state;
    state.loading = vm_->isLoading();
    state.accessDenied = vm_->isAccessDenied();
    // An error shows in the banner, over the empty page: the figures were cleared with it.
    state.empty = !vm_->summary();
    stack_->showState(state);
}

// Builds the whole content anew from the view model instead of updating single labels, so no
// widget has to be kept in step with changing figures. Without a summary the old content is
// removed and nothing takes its place.
void CostExplorerDashboardView::rebuildDashboard() {
    const auto& summary = vm_->summary();
    if (!summary) {
        // takeWidget() hands ownership back, so the content has to be deleted here. Before the
        // first build it returns null, and deleting null does nothing.
        delete scroll_->takeWidget();
        return;
    }
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("costDashboardContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);

    const QString currency = qs(summary->currency);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(16);
    cards->addWidget(costCard(QStringLiteral("Month-to-Date"), summary->monthToDateCost, currency,
                              monthToDateDetail(summary->monthToDateCost, summary->lastMonthSamePeriodCost)),
                     1, Qt::AlignTop);
    // The forecast is optional: the row then holds three cards instead of four, and equal stretch
    // factors share the width among those present.
    if (summary->forecastedMonthEndCost) {
        cards->addWidget(costCard(QStringLiteral("Forecasted Month-End"), *summary->forecastedMonthEndCost, currency,
                                  forecastDetail(*summary->forecastedMonthEndCost, summary->lastMonthTotalCost)),
                         1, Qt::AlignTop);
    }
    cards->addWidget(costCard(QStringLiteral("Last Month (Same Period)"), summary->lastMonthSamePeriodCost, currency, {}),
                     1, Qt::AlignTop);
    cards->addWidget(costCard(QStringLiteral("Last Month Total"), summary->lastMonthTotalCost, currency, {}), 1,
                     Qt::AlignTop);
    column->addLayout(cards);
    column->addWidget(horizontalDivider());

    QVBoxLayout* daily = section(column, QStringLiteral("Daily Costs (Last 30 Days)"));
    if (vm_->dailyCosts().empty()) daily->addWidget(emptyNote(QStringLiteral("No daily cost data available.")));
    else if (QString error; QWidget* chart = makeDailyCostChart(vm_->dailyCosts(), QLocale(), &error)) daily->addWidget(chart);
    else daily->addWidget(emptyNote(QStringLiteral("The chart cannot be shown. %1").arg(error)));
    column->addWidget(horizontalDivider());

    QVBoxLayout* services = section(column, QStringLiteral("Cost by Service (Current Month)"));
    const auto& rows = vm_->costByService();
    if (rows.empty()) {
        services->addWidget(emptyNote(QStringLiteral("No service cost data available.")));
    } else {
        services->addWidget(makeCostServiceList(rows));
    }
    column->addStretch(1);
    // The old content goes only once the new one is complete. setWidget() then makes the scroll
    // area the owner of the new content.
    delete scroll_->takeWidget();
    scroll_->setWidget(content);
}

}  // namespace pelko

#include "moc_CostExplorerDashboardView.cpp"
