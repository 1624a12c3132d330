/*
 * Builds the tasks screen: a table of one cluster's tasks, the task inspector and a bar for
 * choosing the cluster. The constructor sets up the frame and the columns, binds the inspector's
 * setTask to the frame and lastly wires the cluster picker. Table, inspector and picker work on
 * the same view model. The bar returned by the wiring is kept because the two picker accessors
 * read from it.
 */
#include "Pelko/views/ecs/ECSTaskListView.h"

#include "Pelko/viewmodels/ecs/ECSTaskViewModel.h"
#include "Pelko/views/ecs/ECSClusterScreen.h"
#include "Pelko/views/ecs/ECSColumns.h"
#include "Pelko/views/ecs/ECSTaskDetailView.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/TableModel.h"

namespace pelko {

// vm_ and frame_ are created before the body runs, which fills the frame and asks the view model
// for its row identity. app is held by reference and must outlive the view.
ECSTaskListView::ECSTaskListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new ECSTaskViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Tasks"),
                              .searchPlaceholder = QStringLiteral("Filter tasks..."),
                              .loadingText = QStringLiteral("Loading tasks..."),
                              .refreshToolTip = QStringLiteral("Refresh"),
                              .emptySymbol = QStringLiteral("list.bullet.rectangle"),
                              .emptyTitle = QStringLiteral("No Tasks"),
                              .emptyDescription = QStringLiteral("No tasks found in this cluster.")});

    using Column = TableColumn<ECSTask>;
    model_ = new ListTableModel<ECSTask>(vm_->idOf(), this);
    // No initial sort is set after the columns, so the rows stay in the order in which the service
    // lists them. A task that has not started has no startedAt, hence the optional date column at
    // the end.
    model_->setColumns({
        Column::text(QStringLiteral("Task ID"), [](const ECSTask& t) { return qs(t.taskId()); })
            .mono()
            .medium()
            .oneLine()
            .widths(120, 200),
        statusCapsuleColumn<ECSTask>([](const ECSTask& t) { return t.lastStatus; },
                                     [](const ECSTask& t) { return t.statusColor(); }, 70, 90),
        oneLineColumn<ECSTask>(QStringLiteral("Task Definition"), [](const ECSTask& t) { return t.taskDefinitionName(); },
                               100, 160),
        oneLineColumn<ECSTask>(QStringLiteral("Launch Type"), [](const ECSTask& t) { return t.launchType; }, 70, 90),
        oneLineColumn<ECSTask>(QStringLiteral("CPU"), [](const ECSTask& t) { return t.cpu; }, 50, 60),
        oneLineColumn<ECSTask>(QStringLiteral("Memory"), [](const ECSTask& t) { return t.memory; }, 50, 60),
        optionalDateColumn<ECSTask>(QStringLiteral("Started At"), &ECSTask::startedAt, abbreviatedDateTime, 120, 160)
            .oneLine(),
    });

    // Created before bind, which takes it together with setTask, and before the handler below,
    // which uses detail_.
    detail_ = new ECSTaskDetailView(vm_);
    frame_->bind(vm_, model_, detail_, &ECSTaskDetailView::setTask);
    // A pending "Stop Task" question belongs to the old account, so it is closed when the profile
    // or region changes.
    onSelectedContextChanged(app_, this, [this] { detail_->closeConfirmation(); });
    // Takes the place of a plain followSelectedContext call, because tasks can be listed only once
    // a cluster is chosen; the text is the prompt for that choice.
    clusterBar_ = wireClusterPicker(app_, *frame_, vm_, QStringLiteral("Choose a cluster to browse its tasks."));
}

// clusterBar_ is assigned in the constructor's last step, so this and clusterSpinner work only on
// a fully built view.
QComboBox* ECSTaskListView::clusterPicker() const { return clusterBar_->picker(); }

BusyIndicator* ECSTaskListView::clusterSpinner() const { return clusterBar_->spinner(); }

}  // namespace pelko

#include "moc_ECSTaskListView.cpp"
