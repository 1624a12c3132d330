#pragma once
// The Elastic IP screen: the addresses of the selected account in the selected region, in a
// searchable, sortable table with the address inspector beside it, and "Allocate" in the toolbar
// after the "Allocate Elastic IP?" confirmation. Associating, disassociating, releasing and tagging
// happen in the inspector. The screen loads when it is shown, when the profile or region changes,
// and on Refresh and retry; no other screen links to it.

#include <QPointer>
#include <QWidget>

class QMessageBox;
class QToolButton;

namespace pelko {

class AppViewModel;
class ElasticIPDetailView;
class ElasticIPViewModel;
class ListScreenFrame;
struct ElasticIP;
template <typename T>
class ListTableModel;

class ElasticIPListView : public QWidget {
    Q_OBJECT
public:
    explicit ElasticIPListView(AppViewModel& app, QWidget* parent = nullptr);

    ElasticIPViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<ElasticIP>* tableModel() const { return model_; }
    ElasticIPDetailView* detailView() const { return detail_; }
    QToolButton* allocateButton() const { return allocate_; }
    // The open "Allocate Elastic IP?" confirmation, if any.
    QMessageBox* allocateConfirmation() const;

    // Asks "Allocate Elastic IP?" and allocates when confirmed ("Allocate" in the toolbar).
    void confirmAllocate();

private:
    AppViewModel& app_;
    ElasticIPViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<ElasticIP>* model_;
    ElasticIPDetailView* detail_;
    QToolButton* allocate_;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace pelko
