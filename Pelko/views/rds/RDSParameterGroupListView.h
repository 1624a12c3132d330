#pragma once
// The DB parameter group screen ("DB Parameter Groups"): the parameter groups of the selected
// account and region in a searchable, sortable table with the group inspector beside it and,
// while a group is selected, its parameters under the table ("Parameters (n)", n counting the rows
// the parameter filter lets through). Selecting a group reads its parameters; a reload of the
// groups keeps the parameters shown. The screen only reads. It loads when it is shown, on Refresh
// and retry, and when the profile or region changes, which drops the chosen group and its
// parameters first.

#include <QString>
#include <QWidget>

class QLineEdit;

namespace pelko {

class AppViewModel;
class BottomTabPanel;
class BusyIndicator;
class ListScreenFrame;
class RDSParameterGroupDetailView;
class RDSParameterGroupParametersTable;
class RDSParameterGroupViewModel;
struct RDSParameterGroup;
template <typename T>
class ListTableModel;

class RDSParameterGroupListView : public QWidget {
    Q_OBJECT
public:
    explicit RDSParameterGroupListView(AppViewModel& app, QWidget* parent = nullptr);

    RDSParameterGroupViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<RDSParameterGroup>* tableModel() const { return model_; }
    RDSParameterGroupDetailView* detailView() const { return detail_; }
    BottomTabPanel* bottomPanel() const { return panel_; }
    RDSParameterGroupParametersTable* parametersTable() const { return parameters_; }
    QLineEdit* parameterFilterField() const { return filter_; }

private:
    void onSelectionChanged();
    void refreshPanel();

    AppViewModel& app_;
    RDSParameterGroupViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<RDSParameterGroup>* model_;
    RDSParameterGroupDetailView* detail_;
    BottomTabPanel* panel_;
    RDSParameterGroupParametersTable* parameters_;
    QLineEdit* filter_;
    BusyIndicator* spinner_;
    int parametersTab_ = 0;
    QString loadedSelection_;
};

}  // namespace pelko
