#include "Pelko/views/cloudwatch/CloudWatchAlarmListView.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/cloudwatch/CloudWatchAlarmViewModel.h"
#include "Pelko/views/cloudwatch/CloudWatchAlarmDetailView.h"
#include "Pelko/views/cloudwatch/CloudWatchViewSupport.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QMenu>

namespace pelko {

CloudWatchAlarmListView::CloudWatchAlarmListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new CloudWatchAlarmViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Alarms"),
                              .searchPlaceholder = QStringLiteral("Search alarms..."),
                              .loadingText = QStringLiteral("Loading alarms..."),
                              .refreshToolTip = QStringLiteral("Refresh alarms"),
                              .emptySymbol = QStringLiteral("bell.badge"),
                              .emptyTitle = QStringLiteral("No Alarms"),
                              .emptyDescription = QStringLiteral("No CloudWatch alarms found in this region.")});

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
        yesNoColumn<CloudWatchAlarm>(QStringLiteral("Actions Enabled"), &CloudWatchAlarm::actionsEnabled, 80, 110),
    });
    model_->setSort(0, Qt::AscendingOrder);

    detail_ = new CloudWatchAlarmDetailView;
    frame_->bind(vm_, model_, detail_, &CloudWatchAlarmDetailView::setAlarm);

    frame_->setContextMenuProvider([this](QMenu& menu, const QStringList& ids) {
        if (ids.isEmpty()) return;
        const QString name = ids.first();
        const CloudWatchAlarm* alarm = vm_->itemWithId(name);
        if (!alarm) return;
        const bool enabled = alarm->actionsEnabled;
        menu.addAction(enabled ? QStringLiteral("Disable Actions") : QStringLiteral("Enable Actions"), this,
                       vm_->whileContextUnchanged([this, name, enabled] {
                           if (enabled) vm_->disableAlarmActions(name);
                           else vm_->enableAlarmActions(name);
                       }));
    });

    followSelectedContext(app_, *frame_, *vm_);
}

}  // namespace pelko

#include "moc_CloudWatchAlarmListView.cpp"
