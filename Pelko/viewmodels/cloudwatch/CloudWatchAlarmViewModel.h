#pragma once
// The state of the CloudWatch alarm screen: the metric alarms of one profile and region, the
// search over name, metric and namespace, the selected alarm, and the two alarm actions (enable and
// disable the alarm's actions), each followed by a reload.
//
// Every load builds a new CloudWatch client (resetConfiguration, then configure); the actions run
// in the context of the newest load and reuse its client.

#include "Pelko/models/cloudwatch/CloudWatchAlarm.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"

#include <memory>

namespace pelko {

class CloudWatchService;

class CloudWatchAlarmViewModel : public ListViewModel<CloudWatchAlarm> {
    Q_OBJECT
public:
    explicit CloudWatchAlarmViewModel(QObject* parent = nullptr);
    ~CloudWatchAlarmViewModel() override;

    const std::vector<CloudWatchAlarm>& alarms() const { return items(); }
    std::vector<CloudWatchAlarm> filteredAlarms() const { return filteredItems(); }
    // The selected alarm among all alarms (also one the search hides); nullptr when none.
    const CloudWatchAlarm* selectedAlarm() const { return selectedItem(); }
    QString selectedAlarmName() const { return selectedId(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
    QString notConfiguredText() const override;
    // In the context of the newest load, each followed by a reload.
    void enableAlarmActions(const QString& alarmName, ActionDone<void> done = {});
    void disableAlarmActions(const QString& alarmName, ActionDone<void> done = {});

private:
    void setActions(bool enable, const QString& alarmName, ActionDone<void> done);

    std::shared_ptr<CloudWatchService> service_;
};

}  // namespace pelko
