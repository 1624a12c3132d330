#pragma once
// The ECS tasks screen ("Tasks"): a cluster picker, the chosen cluster's running tasks in a
// searchable table (in the service's order, never sorted), the task inspector and the "Stop Task"
// confirmation. A change of profile or region drops the chosen cluster and closes a confirmation of
// the old account.

#include <QWidget>

class QComboBox;

namespace pelko {

class AppViewModel;
class BusyIndicator;
class ECSTaskDetailView;
class ECSTaskViewModel;
class ListScreenFrame;
class ParentPickerBar;
struct ECSTask;
template <typename T>
class ListTableModel;

class ECSTaskListView : public QWidget {
    Q_OBJECT
public:
    explicit ECSTaskListView(AppViewModel& app, QWidget* parent = nullptr);

    ECSTaskViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<ECSTask>* tableModel() const { return model_; }
    ECSTaskDetailView* detailView() const { return detail_; }
    QComboBox* clusterPicker() const;
    BusyIndicator* clusterSpinner() const;

private:
    AppViewModel& app_;
    ECSTaskViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<ECSTask>* model_;
    ECSTaskDetailView* detail_;
    ParentPickerBar* clusterBar_;
};

}  // namespace pelko
