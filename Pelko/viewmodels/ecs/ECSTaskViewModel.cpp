#include "Pelko/viewmodels/ecs/ECSTaskViewModel.h"

#include "Pelko/services/ECSService.h"

namespace pelko {

ECSTaskViewModel::ECSTaskViewModel(QObject* parent)
    : ECSClusterChildViewModel([](const ECSTask& t) { return qs(t.taskArn); }, &ECSService::listTasks, parent) {
    searchRowsBy([](const ECSTask& task, SearchFields& fields) {
        fields.add(task.taskId());
        fields.add(task.lastStatus);
        fields.add(task.group);
    });
}

ECSTaskViewModel::~ECSTaskViewModel() = default;

void ECSTaskViewModel::stopTask(const QString& taskArn, ActionDone<void> done) {
    // Without a chosen cluster ECS is asked with the empty name and answers for itself.
    performOnCluster([service = inContext(service_), cluster = utf8(selectedClusterName()),
                      arn = utf8(taskArn)] { service()->stopTask(cluster, arn); },
                     std::move(done));
}

}  // namespace pelko

#include "moc_ECSTaskViewModel.cpp"
