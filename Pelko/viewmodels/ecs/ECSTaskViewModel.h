#pragma once
// The state of the ECS tasks screen: the cluster names for its picker, the chosen cluster's tasks
// whose desired status is RUNNING (in the service's order) with the search over their short ids,
// statuses and groups, and stopping a task.

#include "Pelko/models/ecs/ECSTask.h"
#include "Pelko/viewmodels/ecs/ECSClusterChildViewModel.h"

namespace pelko {

class ECSTaskViewModel : public ECSClusterChildViewModel<ECSTask> {
    Q_OBJECT
public:
    explicit ECSTaskViewModel(QObject* parent = nullptr);
    ~ECSTaskViewModel() override;

    const std::vector<ECSTask>& tasks() const { return items(); }
    std::vector<ECSTask> filteredTasks() const { return filteredItems(); }
    const ECSTask* selectedTask() const { return selectedItem(); }
    void loadTasks(Finished finished = {}) { loadChildren(std::move(finished)); }

    // StopTask with the reason "Stopped from Pelko" in the chosen cluster, then a reload.
    void stopTask(const QString& taskArn, ActionDone<void> done = {});
};

}  // namespace pelko
