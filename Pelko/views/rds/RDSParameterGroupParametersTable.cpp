/*
 * Keeps a table in step with the parameters and the search text of a view model. New parameters
 * arrive through refresh(), while a new search text only filters the existing items again; both
 * paths end in rowsChanged, after the model is up to date, so a listener can read the row count at
 * once. The view model must not be null at construction.
 */
#include "Pelko/views/rds/RDSParameterGroupParametersTable.h"

#include "Pelko/viewmodels/rds/RDSParameterGroupViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/TableModel.h"

namespace pelko {

namespace {
}  // namespace

// Delegates so that the model exists before the SubTable base, which takes it as an argument. The
// same pointer then goes into model_. The parameter name serves as the row's id.
RDSParameterGroupParametersTable::RDSParameterGroupParametersTable(RDSParameterGroupViewModel* viewModel,
                                                                   QWidget* parent)
    : RDSParameterGroupParametersTable(
          new ListTableModel<DBParameter>([](const DBParameter& p) { return qs(p.parameterName); }), viewModel,
          parent) {}

RDSParameterGroupParametersTable::RDSParameterGroupParametersTable(ListTableModel<DBParameter>* model,
                                                                   RDSParameterGroupViewModel* viewModel,
                                                                   QWidget* parent)
    : SubTable(model, parent), model_(model), vm_(viewModel) {
    setObjectName(QStringLiteral("rdsParametersTable"));
    // The model was created without a parent, because this widget did not exist yet; from here on
    // the table owns it.
    model_->setParent(this);
    using Column = TableColumn<DBParameter>;
    model_->setColumns({
        Column::text(QStringLiteral("Parameter Name"), [](const DBParameter& p) { return qs(p.parameterName); })
            .mono()
            .widths(200, 300),
        // A value of blanks is shown as those blanks; only no value at all reads "(default)".
        Column::text(QStringLiteral("Value"),
                     [](const DBParameter& p) {
                         return p.parameterValue.empty() ? QStringLiteral("(default)") : qs(p.parameterValue);
                     })
            .mono()
            .toned([](const DBParameter& p) { return p.parameterValue.empty() ? CellTone::secondary : CellTone::primary; })
            .widths(120, 200),
        Column::text(QStringLiteral("Source"), [](const DBParameter& p) { return qs(p.source); }).widths(80, 120),
    });
    applyColumnWidths();
    setSelectionMode(QAbstractItemView::NoSelection);
    // The filter holds its own guarded pointer to the view model. Once the view model is gone it
    // lets every row through instead of calling into it.
    model_->setFilter([vm = vm_](const DBParameter& p) { return !vm || vm->matchesParameterSearch(p); });
    connect(&vm_->parameters(), &SideFetchBase::changed, this, &RDSParameterGroupParametersTable::refresh);
    connect(vm_, &RDSParameterGroupViewModel::parameterSearchTextChanged, this, [this] {
        model_->refilter();
        emit rowsChanged();
    });
    refresh();
}

// Replaces the items only when they differ, so an unchanged list does not reset the model.
// rowsChanged is emitted even then, since a fetch can change its loading state without changing
// its value, and the screen reads that state in response.
void RDSParameterGroupParametersTable::refresh() {
    if (!vm_) return;
    if (model_->items() != vm_->parameters().value()) model_->setItems(vm_->parameters().value());
    emit rowsChanged();
}

}  // namespace pelko

#include "moc_RDSParameterGroupParametersTable.cpp"
