#pragma once
// The read-only inspector of one metric alarm: name and state badge, its properties (with the ARN
// and its copy button), the metric condition it watches, and its three lists of actions.

#include "Pelko/models/cloudwatch/CloudWatchAlarm.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace pelko {

class CopyButton;

class CloudWatchAlarmDetailView : public QWidget {
    Q_OBJECT
public:
    explicit CloudWatchAlarmDetailView(QWidget* parent = nullptr);

    // Shows `alarm`, built anew (the copy mark starts off).
    void setAlarm(const CloudWatchAlarm& alarm);
    const std::optional<CloudWatchAlarm>& alarm() const { return alarm_; }

    CopyButton* copyArnButton() const { return copyArn_; }

private:
    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
    CopyButton* copyArn_ = nullptr;
    std::optional<CloudWatchAlarm> alarm_;
};

}  // namespace pelko
