#pragma once
// The state of the ECS tasks screen: the cluster names for its picker, the chosen cluster's tasks
// whose desired status is RUNNING (in the service's order) with the search over their short ids,
// statuses and groups, and stopping a task.

#include "Pelko/models/ecs/ECSTask.h"
#include "Pelko/viewmodels/ecs/ECSClusterChildViewModel.h"

namespace pelko {

class ECSService;

class ECSTaskViewModel : public ECSClusterChildViewModel<ECSTask> {
    Q_OBJECT
public:
    explicit ECSTaskViewModel(QObject* parent = nullptr);
    ~ECSTaskViewModel() override;

    const std::vector<ECSTask>& tasks() const { return items(); }
    std::vector<ECSTask> filteredTasks() const { return filteredItems(); }
    const ECSTask* selectedTask() const { return selectedItem(); }
    void loadTasks(Finished finished = {}) { loadChildren(std::move(finished)); }

    bool matchesSearch(const ECSTask& task, const SearchNeedle& needle) const override;

    // StopTask with the reason "Stopped from Pelko" in the chosen cluster, then a reload.
    void stopTask(const QString& taskArn, ActionDone<void> done = {});

    QString notConfiguredText() const override;

protected:
    std::function<std::vector<std::string>()> clusterNamesWork(const std::string& profile,
                                                                const std::string& region) override;
    std::function<std::vector<ECSTask>()> rowsWork(const std::string& cluster) const override;

private:
    std::shared_ptr<ECSService> service_;
};

}  // namespace pelko
