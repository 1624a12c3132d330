/*
 * Builds the task definition screen in one constructor: it creates the view model, the frame, the
 * table model and the inspector, then joins them. The frame is given the view model, the table
 * model and the inspector's setTaskDefinition, which is how a chosen row reaches the inspector.
 * Table and inspector share one view model, so a deregistration confirmed in the inspector goes
 * through the object that feeds the list. The joining steps come last because they need all the
 * parts to exist.
 */
#include "Pelko/views/ecs/ECSTaskDefinitionListView.h"

#include "Pelko/viewmodels/ecs/ECSTaskDefinitionViewModel.h"
#include "Pelko/views/ecs/ECSColumns.h"
#include "Pelko/views/ecs/ECSTaskDefinitionDetailView.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/TableModel.h"

#include <QStringList>

namespace pelko {

// The view keeps app as a reference, so app must outlive it. vm_ and frame_ are made in the
// initializer list because the body uses both from the start.
ECSTaskDefinitionListView::ECSTaskDefinitionListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new ECSTaskDefinitionViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Task Definitions"),
                              .searchPlaceholder = QStringLiteral("Search task definitions..."),
                              .loadingText = QStringLiteral("Loading task definitions..."),
                              .refreshToolTip = QStringLiteral("Refresh task definitions"),
                              .emptySymbol = QStringLiteral("doc.text"),
                              .emptyTitle = QStringLiteral("No Task Definitions"),
                              .emptyDescription = QStringLiteral("No ECS task definitions found in this region.")});

    using Definition = ECSTaskDefinition;
    using Column = TableColumn<Definition>;
    // Rows are identified by the view model's idOf(), so the table and the view model agree on
    // what counts as the same row.
    model_ = new ListTableModel<Definition>(vm_->idOf(), this);
    // The order here is the order on screen, and the sort set below names its column by index: 0
    // is Family, so a column put in front of it would take over that sort.
    model_->setColumns({
        Column::text(QStringLiteral("Family"), [](const Definition& d) { return qs(d.family); })
            .sortedByPlainText([](const Definition& d) -> const std::string& { return d.family; })
            .medium()
            .oneLine()
            .widths(150, 220),
        countColumn<Definition>(QStringLiteral("Revision"), &Definition::revision, 60, 80),
        statusCapsuleColumn<Definition>([](const Definition& d) { return d.status; },
                                        [](const Definition& d) { return d.statusColor(); }, 70, 90),
        oneLineColumn<Definition>(QStringLiteral("CPU"), [](const Definition& d) { return d.cpu; }, 50, 70),
        oneLineColumn<Definition>(QStringLiteral("Memory"), [](const Definition& d) { return d.memory; }, 50, 70),
        oneLineColumn<Definition>(QStringLiteral("Network Mode"), [](const Definition& d) { return d.networkMode; }, 80,
                                  100),
        Column::text(QStringLiteral("Compatibilities"),
                     [](const Definition& d) {
                         // The names keep the order of the model: EC2 followed by FARGATE gives
                         // "EC2, FARGATE", and an empty list gives an empty cell.
                         QStringList names;
                         for (const std::string& name : d.requiresCompatibilities) names << qs(name);
                         return names.join(QStringLiteral(", "));
                     })
            .oneLine()
            .widths(80, 120),
    });
    // The header shows Family ascending; a load shows the families in order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    // Has to exist before bind and before the context handler below, which reads detail_ when it
    // runs.
    detail_ = new ECSTaskDefinitionDetailView(vm_);
    frame_->bind(vm_, model_, detail_, &ECSTaskDefinitionDetailView::setTaskDefinition);
    // Registered ahead of followSelectedContext, so an open confirmation is closed before the list
    // turns to the new account or region.
    onSelectedContextChanged(app_, this, [this] { detail_->closeConfirmation(); });
    followSelectedContext(app_, *frame_, *vm_);
}

}  // namespace pelko

#include "moc_ECSTaskDefinitionListView.cpp"
