#pragma once
// The parameters of the chosen DB parameter group, under the group table: "Parameter Name",
// "Value" ("(default)" in the secondary colour when AWS gave none) and "Source", in the service's
// order, read only. It shows the parameters the view model's name filter lets through and follows
// the filter as it is typed.

#include "Pelko/models/rds/RDSParameter.h"
#include "Pelko/views/frame/SubTable.h"

#include <QPointer>

namespace pelko {

class RDSParameterGroupViewModel;
template <typename T>
class ListTableModel;

class RDSParameterGroupParametersTable : public SubTable {
    Q_OBJECT
public:
    explicit RDSParameterGroupParametersTable(RDSParameterGroupViewModel* viewModel, QWidget* parent = nullptr);

    ListTableModel<DBParameter>* parametersModel() const { return model_; }

signals:
    // The rows shown changed (new parameters or another filter).
    void rowsChanged();

private:
    RDSParameterGroupParametersTable(ListTableModel<DBParameter>* model,
                                     RDSParameterGroupViewModel* viewModel, QWidget* parent);
    void refresh();

    ListTableModel<DBParameter>* model_;
    QPointer<RDSParameterGroupViewModel> vm_;
};

}  // namespace pelko
