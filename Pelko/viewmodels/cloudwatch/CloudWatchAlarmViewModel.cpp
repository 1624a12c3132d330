/*
 * Lists the metric alarms of a context, keyed by alarm name, and switches their actions on or off.
 * load hands describeAlarms to loadRows, while both switches meet in setActions. That sends one
 * request through performAction and then reloads, so the state on show comes from the service and
 * not from a local change.
 */
#include "Pelko/viewmodels/cloudwatch/CloudWatchAlarmViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include "Pelko/services/CloudWatchService.h"

namespace pelko {

CloudWatchAlarmViewModel::CloudWatchAlarmViewModel(QObject* parent)
    : ListViewModel([](const CloudWatchAlarm& a) { return qs(a.alarmName); }, parent),
      service_(std::make_shared<CloudWatchService>()) {
    // Name, metric name or namespace contains the search text, ignoring case.
    searchRowsBy([](const CloudWatchAlarm& alarm, SearchFields& fields) {
        fields.add(alarm.alarmName);
        fields.add(alarm.metricName);
        fields.add(alarm.namespace_);
    });
}

CloudWatchAlarmViewModel::~CloudWatchAlarmViewModel() = default;

QString CloudWatchAlarmViewModel::notConfiguredText() const {
    return notConfiguredTextOf(service_);
}

void CloudWatchAlarmViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &CloudWatchService::describeAlarms, std::move(finished));
}

void CloudWatchAlarmViewModel::enableAlarmActions(const QString& alarmName, ActionDone<void> done) {
    setActions(true, alarmName, std::move(done));
}

void CloudWatchAlarmViewModel::disableAlarmActions(const QString& alarmName, ActionDone<void> done) {
    setActions(false, alarmName, std::move(done));
}

// The name and the direction are captured by value because the work runs apart from this call.
// finish is handed on to reload, so the action's follow-up ends with the reload and not with the
// request.
void CloudWatchAlarmViewModel::setActions(bool enable, const QString& alarmName, ActionDone<void> done) {
    performAction(
        [service = inContext(service_), enable, name = utf8(alarmName)] {
            if (enable) service()->enableAlarmActions(name);
            else service()->disableAlarmActions(name);
        },
        std::move(done), [this](Finished finish) { reload(std::move(finish)); });
}

}  // namespace pelko

#include "moc_CloudWatchAlarmViewModel.cpp"
