/*
 * Builds the whole parameter group screen and connects its parts to one view model that it owns. A
 * change of selection goes through onSelectionChanged(), which loads or drops the parameters in
 * the view model. The parameters table follows the view model and emits rowsChanged, and
 * refreshPanel() then brings the tab count, the panel state and the spinner up to date. The filter
 * text lives in the view model, and the field and the table both follow it.
 */
#include "Pelko/views/rds/RDSParameterGroupListView.h"

#include "Pelko/viewmodels/rds/RDSParameterGroupViewModel.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/rds/RDSParameterGroupDetailView.h"
#include "Pelko/views/rds/RDSParameterGroupParametersTable.h"

#include <QLineEdit>

namespace pelko {

RDSParameterGroupListView::RDSParameterGroupListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new RDSParameterGroupViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("DB Parameter Groups"),
                              .searchPlaceholder = QStringLiteral("Search parameter groups..."),
                              .loadingText = QStringLiteral("Loading parameter groups..."),
                              .refreshToolTip = QStringLiteral("Refresh parameter groups"),
                              .emptySymbol = QStringLiteral("slider.horizontal.3"),
                              .emptyTitle = QStringLiteral("No Parameter Groups"),
                              .emptyDescription = QStringLiteral("No DB parameter groups found in this region.")});

    model_ = new ListTableModel<RDSParameterGroup>(vm_->idOf(), this);
    model_->setColumns({
        plainTextColumn<RDSParameterGroup>(QStringLiteral("Group Name"), &RDSParameterGroup::dbParameterGroupName, 140,
                                           220),
        plainTextColumn<RDSParameterGroup>(QStringLiteral("Family"), &RDSParameterGroup::dbParameterGroupFamily, 100,
                                           160, false),
        plainTextColumn<RDSParameterGroup>(QStringLiteral("Description"), &RDSParameterGroup::description, 150, 300,
                                           false)
            .oneLine(),
    });
    // The header shows Group Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    // The inspector is created without a parent and handed to the frame by bind(), together with
    // the setter that fills it from a group.
    detail_ = new RDSParameterGroupDetailView;
    frame_->setInspectorWidths(280, 380, 500);
    frame_->bind(vm_, model_, detail_, &RDSParameterGroupDetailView::setGroup);

    panel_ = new BottomTabPanel;
    parameters_ = new RDSParameterGroupParametersTable(vm_);
    parametersTab_ = panel_->addTab(QStringLiteral("Parameters"), parameters_);
    panel_->setLoadingText(QStringLiteral("Loading parameters..."));
    panel_->setEmptyState(parametersTab_, QStringLiteral("slider.horizontal.3"), QStringLiteral("No Parameters"),
                          QStringLiteral("No parameters found."));
    filter_ = new QLineEdit;
    filter_->setObjectName(QStringLiteral("parameterFilterField"));
    filter_->setPlaceholderText(QStringLiteral("Filter parameters..."));
    filter_->setClearButtonEnabled(true);
    filter_->setFont(captionFont());
    filter_->setMaximumWidth(240);
    filter_->setText(vm_->parameterSearchText());
    // textEdited fires for the user's typing but not for setText(), so a text coming from the view
    // model is not sent back to it.
    connect(filter_, &QLineEdit::textEdited, vm_, &RDSParameterGroupViewModel::setParameterSearchText);
    connect(vm_, &RDSParameterGroupViewModel::parameterSearchTextChanged, this, [this] {
        // Setting an equal text again would move the cursor to the end, which would disturb typing
        // in the middle of the filter: each keystroke comes back here through the view model.
        if (filter_->text() != vm_->parameterSearchText()) filter_->setText(vm_->parameterSearchText());
    });
    spinner_ = new BusyIndicator(14);
    panel_->addHeaderWidget(filter_);
    panel_->addHeaderWidget(spinner_);
    frame_->setBottomPanel(panel_);
    frame_->setTopRatio(0.5);
    connect(parameters_, &RDSParameterGroupParametersTable::rowsChanged, this, &RDSParameterGroupListView::refreshPanel);
    // The table already emitted rowsChanged in its own constructor, before this screen was
    // connected to it, so the first state has to be set by hand.
    refreshPanel();

    connect(vm_, &ListViewModelBase::selectedIdsChanged, this, &RDSParameterGroupListView::onSelectionChanged);
    // By now the frame is bound and the selection handler is connected, so a selection cleared by
    // a context change also reaches onSelectionChanged().
    followSelectedContext(app_, *frame_, *vm_);
}

// Acts only when the selected id differs from the last one handled, so a repeated signal for the
// same group starts no second load. The empty id is remembered too: the sequence "a", "", "a"
// loads, drops and loads again, which matters when another region has a group of the same name.
void RDSParameterGroupListView::onSelectionChanged() {
    const QString id = vm_->selectedId();
    if (id == loadedSelection_) return;
    loadedSelection_ = id;
    // Whatever is still on its way for the group chosen before must not land.
    if (id.isEmpty()) vm_->dropParameters();
    else vm_->loadParameters(id);
}

// Counts the rows of the table's model, thus after filtering: 300 parameters with 12 matches give
// a count of 12. A filter that matches nothing therefore marks the tab as empty just as a group
// without parameters does. The loading flag is passed separately because there can be no rows
// while a load is still running.
void RDSParameterGroupListView::refreshPanel() {
    const int shown = parameters_->model()->rowCount();
    const bool loading = vm_->isLoadingParameters();
    panel_->setCount(parametersTab_, shown);
    panel_->setState(parametersTab_, {.loading = loading, .empty = shown == 0});
    spinner_->setVisible(loading);
}

}  // namespace pelko

#include "moc_RDSParameterGroupListView.cpp"
