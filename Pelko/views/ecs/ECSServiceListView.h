#pragma once
// The ECS services screen ("Services"): a cluster picker, the chosen cluster's services in a
// searchable table (in the service's order, never sorted), the service inspector, the "Update
// Desired Count" sheet and the force-delete confirmation. A change of profile or region drops the
// chosen cluster and closes the sheet and any confirmation of the old account.

#include <QPointer>
#include <QWidget>

class QComboBox;

namespace pelko {

class AppViewModel;
class BusyIndicator;
class ECSServiceDetailView;
class ECSServiceViewModel;
class ECSUpdateDesiredCountSheet;
class ListScreenFrame;
class ParentPickerBar;
struct ECSServiceResource;
template <typename T>
class ListTableModel;

class ECSServiceListView : public QWidget {
    Q_OBJECT
public:
    explicit ECSServiceListView(AppViewModel& app, QWidget* parent = nullptr);

    ECSServiceViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<ECSServiceResource>* tableModel() const { return model_; }
    ECSServiceDetailView* detailView() const { return detail_; }
    QComboBox* clusterPicker() const;
    BusyIndicator* clusterSpinner() const;

    // What the inspector's "Update Desired Count" does: the sheet on the service's current count.
    void openUpdateSheet(const ECSServiceResource& service);
    ECSUpdateDesiredCountSheet* updateSheet() const;

private:
    AppViewModel& app_;
    ECSServiceViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<ECSServiceResource>* model_;
    ECSServiceDetailView* detail_;
    ParentPickerBar* clusterBar_;
    QPointer<ECSUpdateDesiredCountSheet> sheet_;
};

}  // namespace pelko
