#pragma once
// The Amplify job screen: an app picker and a branch picker, the chosen branch's build jobs in a
// table (in the API's order) searched by id, commit, status and type, "Start Build" for the chosen
// branch, and the selected job's inspector with its steps and "Stop Build".

#include <QWidget>

class QComboBox;
class QToolButton;

namespace pelko {

class AmplifyJobDetailView;
class AmplifyJobViewModel;
class AppViewModel;
class ListScreenFrame;
class ParentPickerBar;
struct AmplifyJob;
template <typename T>
class ListTableModel;

class AmplifyJobListView : public QWidget {
    Q_OBJECT
public:
    explicit AmplifyJobListView(AppViewModel& app, QWidget* parent = nullptr);

    AmplifyJobViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<AmplifyJob>* tableModel() const { return model_; }
    AmplifyJobDetailView* detailView() const { return detail_; }
    ParentPickerBar* appBar() const { return appBar_; }
    ParentPickerBar* branchBar() const { return branchBar_; }
    QComboBox* appPicker() const;
    QComboBox* branchPicker() const;
    QToolButton* startBuildButton() const { return start_; }

private:
    void rebuildBranchPicker();
    void refreshContent();
    void refreshStartButton();
    void confirmStart();

    AppViewModel& app_;
    AmplifyJobViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<AmplifyJob>* model_;
    AmplifyJobDetailView* detail_;
    ParentPickerBar* appBar_;
    ParentPickerBar* branchBar_;
    QToolButton* start_;
};

}  // namespace pelko
