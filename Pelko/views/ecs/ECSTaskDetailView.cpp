/*
 * Shows one ECS task and lets the user stop it. The constructor builds all the fixed rows once
 * from an empty task; setTask then only replaces their values, hides what the task lacks and
 * rebuilds the container blocks. The task last set is kept as a copy in task_, which confirmStop
 * reads to know what to stop. The stop request itself goes to the view model, and only from the
 * confirmation's callback.
 */
#include "Pelko/views/ecs/ECSTaskDetailView.h"

#include "Pelko/viewmodels/ecs/ECSTaskViewModel.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

// Serves both the constructor, which takes the rows from an empty task, and setTask, which takes
// the values. Using one function keeps labels and order the same in both.
PropertyRowList::Entries propertyRows(const ECSTask& t) {
    return {{QStringLiteral("Task ARN"), qs(t.taskArn)},
            {QStringLiteral("Task Definition"), qs(t.taskDefinitionName())},
            {QStringLiteral("Cluster ARN"), qs(t.clusterArn)},
            {QStringLiteral("Launch Type"), qs(t.launchType)},
            {QStringLiteral("Desired Status"), qs(t.desiredStatus)},
            {QStringLiteral("CPU"), qs(t.cpu)},
            {QStringLiteral("Memory"), qs(t.memory)},
            {QStringLiteral("Group"), qs(t.group)}};
}

// containerBlock returns the widget and hands back, through rows, the layout to fill. The exit
// code row depends on whether a code is present, not on its value, so a container that ended with
// 0 still shows "0" while one without a code has no such row.
QWidget* containerBlockOf(const ECSTask::ContainerInfo& c) {
    QVBoxLayout* rows = nullptr;
    QWidget* block = containerBlock(qs(c.name), rows);
    rows->addWidget(propertyRowBody(QStringLiteral("Image"), qs(c.image)));
    rows->addWidget(propertyRowBody(QStringLiteral("Status"), qs(c.lastStatus)));
    if (c.exitCode) rows->addWidget(propertyRowBody(QStringLiteral("Exit Code"), QString::number(*c.exitCode)));
    return block;
}

}  // namespace

ECSTaskDetailView::ECSTaskDetailView(ECSTaskViewModel* viewModel, QWidget* parent)
    : ResourceInspector(viewModel, parent),
      vm_(viewModel),
      stop_(actionButton(QStringLiteral("stop.fill"), QStringLiteral("Stop Task"), QStringLiteral("stopButton"))),
      startedAt_(propertyRowBody(QStringLiteral("Started At"), QStringLiteral("-"))),
      stoppedAt_(propertyRowBody(QStringLiteral("Stopped At"), QString())),
      stoppedReason_(propertyRowBody(QStringLiteral("Stopped Reason"), QString())) {
    addHeader({.status = true});
    setObjectName(QStringLiteral("ecsTaskDetailView"));
    addActions({stop_});
    // The last argument names the rows that get a copy button by their label, so "Task ARN" must
    // match the label in propertyRows.
    properties_.add(addInspectorSection(column(), QStringLiteral("Properties")), propertyRows(ECSTask{}),
                    {QStringLiteral("Task ARN")});
    column()->addWidget(horizontalDivider());
    QVBoxLayout* timeline = addInspectorSection(column(), QStringLiteral("Timeline"));
    timeline->addWidget(startedAt_);
    timeline->addWidget(stoppedAt_);
    timeline->addWidget(stoppedReason_);
    // Also sets containerHost_, the layout that setTask later refills.
    containerSection_ = addOptionalSection(QStringLiteral("Containers"), containerHost_);
    containerSection_->setVisible(false);
    column()->addStretch(1);
    connect(stop_, &QPushButton::clicked, this, &ECSTaskDetailView::confirmStop);
}

// Can be called again for each newly shown task; every row is set or hidden here, so nothing of
// the previous task stays visible.
void ECSTaskDetailView::setTask(const ECSTask& task) {
    task_ = task;
    showHeader(qs(task.taskId()), qs(task.lastStatus), task.statusColor());
    properties_.setValues(propertyRows(task));
    // The start row stays in place with "-" for a task that has not started, whereas the two stop
    // rows below disappear when they have nothing to show.
    startedAt_->setValue(task.startedAt ? abbreviatedDateTime(*task.startedAt) : QStringLiteral("-"));
    stoppedAt_->setVisible(task.stoppedAt.has_value());
    if (task.stoppedAt) stoppedAt_->setValue(abbreviatedDateTime(*task.stoppedAt));
    stoppedReason_->setVisible(!task.stoppedReason.empty());
    stoppedReason_->setValue(qs(task.stoppedReason));
    // The number of containers differs between tasks, so the blocks are made anew instead of being
    // updated like the property rows.
    QVBoxLayout* blocks = refillContainerBlocks(containerHost_, containers_);
    for (const auto& container : task.containers) blocks->addWidget(containerBlockOf(container));
    containerSection_->setVisible(!task.containers.empty());
}

// Does nothing until setTask has been called once, since there is no task to stop.
void ECSTaskDetailView::confirmStop() {
    if (!task_) return;
    // The callback holds its own copy of the ARN, so the task stopped is the one shown when the
    // question was asked, even if setTask brings in another one before the answer.
    confirm(QStringLiteral("Stop Task"),
            QStringLiteral("Are you sure you want to stop this task? This action cannot be undone."),
            QStringLiteral("Stop"), [vm = vm_, arn = qs(task_->taskArn)] { vm->stopTask(arn); });
}

}  // namespace pelko

#include "moc_ECSTaskDetailView.cpp"
