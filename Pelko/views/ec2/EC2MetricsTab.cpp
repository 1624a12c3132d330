#include "Pelko/views/ec2/EC2MetricsTab.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/SegmentedControl.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/Sparkline.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pelko {

QColor quaternaryFillColor(const QPalette& palette) {
    QColor fill = palette.color(QPalette::Active, QPalette::WindowText);
    fill.setAlphaF(0.06);
    return fill;
}

std::optional<QString> metricLatestText(MetricKind kind, const std::vector<MetricDataPoint>& points) {
    if (points.empty()) return std::nullopt;
    const MetricDataPoint& last = points.back();
    const std::optional<double> value = last.average ? last.average : last.maximum;
    if (!value) return std::nullopt;
    // asprintf formats in the C locale: the decimal point is always ".".
    const QString number = kind == MetricKind::cpu ? QString::asprintf("%.1f%%", *value)
                                                   : QString::asprintf("%.2f KB", *value / 1024.0);
    return QStringLiteral("Latest: ") + number;
}

namespace {

QFont monospacedFont(qreal scale = 1.0) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (scale != 1.0 && font.pointSizeF() > 0) font.setPointSizeF(qMax<qreal>(7.0, font.pointSizeF() * scale));
    return font;
}

QLabel* plainLabel(const QString& text = {}) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

// ---- MetricCard

MetricCard::MetricCard(const QString& title, MetricKind kind, QWidget* parent)
    : QFrame(parent),
      kind_(kind),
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
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    setPoints({});
}

void MetricCard::setPoints(const std::vector<MetricDataPoint>& points) {
    const bool empty = points.empty();
    noData_->setVisible(empty);
    sparkline_->setVisible(!empty);
    sparkline_->setValues(sparklineValues(points));
    const std::optional<QString> latest = metricLatestText(kind_, points);
    latest_->setText(latest.value_or(QString()));
    latest_->setVisible(latest.has_value());
}

QString MetricCard::title() const {
    return title_->text();
}

bool MetricCard::showsNoData() const {
    return !noData_->isHidden();
}

QString MetricCard::latestText() const {
    return latest_->isHidden() ? QString() : latest_->text();
}

void MetricCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(path, quaternaryFillColor(palette()));
}

// ---- EC2MetricsTab

EC2MetricsTab::EC2MetricsTab(EC2ViewModel* viewModel, AppViewModel* app, QWidget* parent)
    : QWidget(parent),
      vm_(viewModel),
      app_(app),
      picker_(new SegmentedControl),
      stack_(new QStackedWidget),
      loading_(new LoadingView(QStringLiteral("Loading metrics..."))),
      scroll_(new QScrollArea),
      cpu_(new MetricCard(QStringLiteral("CPU Utilization"), MetricKind::cpu)),
      networkIn_(new MetricCard(QStringLiteral("Network In"), MetricKind::network)),
      networkOut_(new MetricCard(QStringLiteral("Network Out"), MetricKind::network)) {
    setObjectName(QStringLiteral("ec2MetricsTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(8, 4, 8, 4);
    header->setSpacing(6);
    header->addStretch(1);
    auto* periodLabel = plainLabel(QStringLiteral("Period"));
    header->addWidget(periodLabel);
    QStringList titles;
    for (const EC2MetricsPeriodInfo& entry : ec2MetricsPeriods) titles << qs(entry.rawValue);
    picker_->setTitles(titles);
    picker_->setAccessibleName(QStringLiteral("Period"));
    header->addWidget(picker_);
    column->addLayout(header);

    auto* cards = new QWidget;
    auto* row = new QHBoxLayout(cards);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    for (MetricCard* card : {cpu_, networkIn_, networkOut_}) row->addWidget(card, 1, Qt::AlignTop);
    auto* scrolled = new QWidget;
    auto* scrolledColumn = new QVBoxLayout(scrolled);
    scrolledColumn->setContentsMargins(0, 0, 0, 0);
    scrolledColumn->addWidget(cards);
    scrolledColumn->addStretch(1);
    scroll_->setWidget(scrolled);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    stack_->addWidget(scroll_);
    stack_->addWidget(loading_);
    column->addWidget(stack_, 1);

    connect(picker_, &SegmentedControl::activated, this, &EC2MetricsTab::onPeriodPicked);
    if (vm_) {
        connect(vm_, &EC2ViewModel::metricsChanged, this, &EC2MetricsTab::refresh);
        connect(vm_, &EC2ViewModel::isLoadingMetricsChanged, this, &EC2MetricsTab::refresh);
        connect(vm_, &ListViewModelBase::selectedIdsChanged, this, &EC2MetricsTab::refresh);
        connect(vm_, &ListViewModelBase::itemsChanged, this, &EC2MetricsTab::refresh);
    }
    setPeriod(EC2MetricsPeriod::oneHour);
    refresh();
}

void EC2MetricsTab::setPeriod(EC2MetricsPeriod period) {
    period_ = period;
    picker_->setCurrentIndex(static_cast<int>(period));
}

void EC2MetricsTab::loadMetrics(const QString& instanceId, EC2MetricsPeriod period) {
    if (!vm_) return;
    metricsInstanceId_ = instanceId;
    QString profile;
    QString region;
    if (app_) {
        profile = selectedProfileName(*app_).value_or(QString());
        region = selectedRegionId(*app_);
    }
    const EC2MetricsPeriodInfo& settings = info(period);
    vm_->loadMetrics(instanceId, profile, region, settings.duration, settings.statisticsPeriod);
    refresh();
}

bool EC2MetricsTab::isShowingLoading() const {
    return stack_->currentWidget() == loading_;
}

void EC2MetricsTab::onPeriodPicked(int index) {
    if (index < 0 || index >= static_cast<int>(ec2MetricsPeriods.size())) return;
    period_ = ec2MetricsPeriods[static_cast<size_t>(index)].period;
    if (!vm_) return;
    const EC2Instance* selected = vm_->selectedInstance();
    if (selected == nullptr) return;
    loadMetrics(qs(selected->instanceId), period_);
}

void EC2MetricsTab::refresh() {
    if (!vm_) return;
    stack_->setCurrentWidget(vm_->isLoadingMetrics() ? static_cast<QWidget*>(loading_) : scroll_);
    const EC2Instance* selected = vm_->selectedInstance();
    const bool belongs = !metricsInstanceId_ ||
                         (selected != nullptr && qs(selected->instanceId) == *metricsInstanceId_);
    static const std::vector<MetricDataPoint> none;
    cpu_->setPoints(belongs ? vm_->cpuDataPoints() : none);
    networkIn_->setPoints(belongs ? vm_->networkInDataPoints() : none);
    networkOut_->setPoints(belongs ? vm_->networkOutDataPoints() : none);
}

}  // namespace pelko
