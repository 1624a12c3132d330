#include "Pelko/viewmodels/ecs/ECSTaskViewModel.h"

#include "Pelko/services/ECSService.h"

namespace pelko {

ECSTaskViewModel::ECSTaskViewModel(QObject* parent)
    : ECSClusterChildViewModel([](const ECSTask& t) { return qs(t.taskArn); }, &ECSService::listTasks, parent) {}

ECSTaskViewModel::~ECSTaskViewModel() = default;

bool ECSTaskViewModel::matchesSearch(const ECSTask& task, const SearchNeedle& needle) const {
    return needle.matches(task.taskId()) || needle.matches(task.lastStatus) || needle.matches(task.group);
}

void ECSTaskViewModel::stopTask(const QString& taskArn, ActionDone<void> done) {
    // Without a chosen cluster ECS is asked with the empty name and answers for itself.
    performOnCluster([service = inContext(service_), cluster = utf8(selectedClusterName()),
                      arn = utf8(taskArn)] { service()->stopTask(cluster, arn); },
                     std::move(done));
}

}  // namespace pelko
