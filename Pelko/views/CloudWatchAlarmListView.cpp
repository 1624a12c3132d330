#include "Pelko/views/CloudWatchAlarmListView.h"

#include "Pelko/viewmodels/AppViewModel.h"
#include "Pelko/viewmodels/CloudWatchAlarmViewModel.h"
#include "Pelko/views/CloudWatchAlarmDetailView.h"
#include "Pelko/views/CloudWatchViewSupport.h"
#include "Pelko/views/ListScreenFrame.h"
#include "Pelko/views/SystemColors.h"

#include <QMenu>
#include <QVBoxLayout>

namespace pelko {

using cloudwatch::qs;

CloudWatchAlarmListView::CloudWatchAlarmListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new CloudWatchAlarmViewModel(this)), frame_(new ListScreenFrame(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);

    frame_->setTitle(QStringLiteral("Alarms"));
    setWindowTitle(QStringLiteral("Alarms"));
    frame_->setSearchPlaceholder(QStringLiteral("Search alarms..."));
    frame_->setLoadingText(QStringLiteral("Loading alarms..."));
    frame_->setRefreshToolTip(QStringLiteral("Refresh alarms"));
    frame_->setEmptyState(QStringLiteral("bell.badge"), QStringLiteral("No Alarms"),
                          QStringLiteral("No CloudWatch alarms found in this region."));

    using Column = TableColumn<CloudWatchAlarm>;
    model_ = new ListTableModel<CloudWatchAlarm>(vm_->idOf(), this);
    model_->setColumns({
        Column::text(QStringLiteral("Name"), [](const CloudWatchAlarm& a) { return qs(a.alarmName); })
            .sortedByText()
            .medium()
            .widths(150, 220),
        Column::badgeColumn(QStringLiteral("State"),
                            [](const CloudWatchAlarm& a) -> std::optional<CellBadge> {
                                return CellBadge::dot(cloudwatch::alarmStateText(a.state),
                                                      cloudwatch::alarmStateColor(a.state));
                            })
            .widths(80, 120),
        Column::text(QStringLiteral("Metric"), [](const CloudWatchAlarm& a) { return qs(a.metricName); })
            .sortedByText()
            .widths(100, 150),
        Column::text(QStringLiteral("Condition"), [](const CloudWatchAlarm& a) { return qs(a.comparisonText()); })
            .widths(80, 110),
        Column::text(QStringLiteral("Actions Enabled"),
                     [](const CloudWatchAlarm& a) { return a.actionsEnabled ? QStringLiteral("Yes") : QStringLiteral("No"); })
            .toned([](const CloudWatchAlarm& a) { return a.actionsEnabled ? CellTone::primary : CellTone::secondary; })
            .widths(80, 110),
    });
    model_->setSort(0, Qt::AscendingOrder);

    detail_ = new CloudWatchAlarmDetailView;
    frame_->setInspectorWidget(detail_);
    frame_->bind(vm_, model_, [this](const CloudWatchAlarm* alarm) {
        if (alarm) detail_->setAlarm(*alarm);
    });
    frame_->setOnRefresh([this] { loadAlarms(); });

    frame_->setContextMenuProvider([this](QMenu& menu, const QStringList& ids) {
        if (ids.isEmpty()) return;
        const QString name = ids.first();
        const CloudWatchAlarm* alarm = vm_->itemWithId(name);
        if (!alarm) return;
        const bool enabled = alarm->actionsEnabled;
        const auto context = shownContext();
        menu.addAction(enabled ? QStringLiteral("Disable Actions") : QStringLiteral("Enable Actions"), this,
                       [this, name, enabled, context] {
                           // The alarm of the rows on screen, in their account and region; nothing
                           // when the selection has moved on since the menu opened.
                           if (!context || shownContext() != context) return;
                           if (enabled) vm_->disableAlarmActions(name, context->first, context->second);
                           else vm_->enableAlarmActions(name, context->first, context->second);
                       });
    });

    connect(&app_, &AppViewModel::selectedProfileChanged, this, &CloudWatchAlarmListView::loadAlarms);
    connect(&app_, &AppViewModel::selectedRegionChanged, this, &CloudWatchAlarmListView::loadAlarms);
    loadAlarms();
}

std::optional<std::pair<QString, QString>> CloudWatchAlarmListView::shownContext() const {
    const auto profile = cloudwatch::selectedProfileName(app_);
    const QString region = cloudwatch::selectedRegionId(app_);
    if (!profile || *profile != vm_->contextProfile() || region != vm_->contextRegion()) return std::nullopt;
    return std::make_pair(*profile, region);
}

void CloudWatchAlarmListView::loadAlarms() {
    const auto profile = cloudwatch::selectedProfileName(app_);
    const QString region = cloudwatch::selectedRegionId(app_);
    if (!profile) {
        // Nothing of the profile that was selected before may stay on screen.
        vm_->switchContext(QString(), region);
        return;
    }
    vm_->load(*profile, region);
}

}  // namespace pelko
