#pragma once
// The Amplify branch screen: an app picker, the chosen app's branches in a table (in the API's
// order) searched by name, display name, stage and framework, and the selected branch's inspector.
// Read-only.

#include <QWidget>

class QComboBox;

namespace pelko {

class AmplifyBranchDetailView;
class AmplifyBranchViewModel;
class AppViewModel;
class ListScreenFrame;
class ParentPickerBar;
struct AmplifyBranch;
template <typename T>
class ListTableModel;

class AmplifyBranchListView : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `vm` (the main window makes a new one for every screen).
    AmplifyBranchListView(AppViewModel& app, AmplifyBranchViewModel* vm, QWidget* parent = nullptr);

    AmplifyBranchViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<AmplifyBranch>* tableModel() const { return model_; }
    AmplifyBranchDetailView* detailView() const { return detail_; }
    ParentPickerBar* appBar() const { return appBar_; }
    QComboBox* appPicker() const;

private:
    AppViewModel& app_;
    AmplifyBranchViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<AmplifyBranch>* model_;
    AmplifyBranchDetailView* detail_;
    ParentPickerBar* appBar_;
};

}  // namespace pelko
