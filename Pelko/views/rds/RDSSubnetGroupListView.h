#pragma once
// The DB subnet group screen ("DB Subnet Groups"): the DB subnet groups of the selected account
// and region in a searchable, sortable, read-only table with the group inspector beside it. The
// screen loads when it is shown, on Refresh and retry, and when the profile or region changes.

#include <QWidget>

namespace pelko {

class AppViewModel;
class ListScreenFrame;
class RDSSubnetGroupDetailView;
class RDSSubnetGroupViewModel;
struct RDSSubnetGroup;
template <typename T>
class ListTableModel;

class RDSSubnetGroupListView : public QWidget {
    Q_OBJECT
public:
    explicit RDSSubnetGroupListView(AppViewModel& app, QWidget* parent = nullptr);

    RDSSubnetGroupViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<RDSSubnetGroup>* tableModel() const { return model_; }
    RDSSubnetGroupDetailView* detailView() const { return detail_; }

private:
    AppViewModel& app_;
    RDSSubnetGroupViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<RDSSubnetGroup>* model_;
    RDSSubnetGroupDetailView* detail_;
};

}  // namespace pelko
