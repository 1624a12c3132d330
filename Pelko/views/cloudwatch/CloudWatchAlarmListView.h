#pragma once
// The CloudWatch alarm screen: the metric alarms of the selected profile and region in a sortable,
// searchable table with the alarm inspector beside it. The context menu of a row enables or
// disables the alarm's actions.

#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

namespace pelko {

class AppViewModel;
class CloudWatchAlarmDetailView;
class CloudWatchAlarmViewModel;
class ListScreenFrame;
struct CloudWatchAlarm;
template <typename T>
class ListTableModel;

class CloudWatchAlarmListView : public QWidget {
    Q_OBJECT
public:
    explicit CloudWatchAlarmListView(AppViewModel& app, QWidget* parent = nullptr);

    CloudWatchAlarmViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<CloudWatchAlarm>* tableModel() const { return model_; }
    CloudWatchAlarmDetailView* detailView() const { return detail_; }

private:
    AppViewModel& app_;
    CloudWatchAlarmViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<CloudWatchAlarm>* model_;
    CloudWatchAlarmDetailView* detail_;
};

}  // namespace pelko
