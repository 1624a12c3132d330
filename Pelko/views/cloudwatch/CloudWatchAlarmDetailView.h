#pragma once
// The read-only inspector of one metric alarm: name and state badge, its properties (with the ARN
// and its copy button), the metric condition it watches, and its three lists of actions.

#include "Pelko/models/cloudwatch/CloudWatchAlarm.h"

#include "Pelko/views/frame/ResourceInspector.h"

#include <optional>

namespace pelko {

class CloudWatchAlarmDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit CloudWatchAlarmDetailView(QWidget* parent = nullptr);

    // Shows `alarm`, built anew (the copy mark starts off).
    void setAlarm(const CloudWatchAlarm& alarm);
    const std::optional<CloudWatchAlarm>& alarm() const { return alarm_; }

private:
    std::optional<CloudWatchAlarm> alarm_;
};

}  // namespace pelko
