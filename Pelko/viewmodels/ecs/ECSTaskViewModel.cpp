#include "Pelko/viewmodels/ecs/ECSTaskViewModel.h"

#include "Pelko/services/ECSService.h"

namespace pelko {

ECSTaskViewModel::ECSTaskViewModel(QObject* parent)
    : ECSClusterChildViewModel([](const ECSTask& t) { return qs(t.taskArn); }, parent),
      service_(std::make_shared<ECSService>()) {}

ECSTaskViewModel::~ECSTaskViewModel() = default;

QString ECSTaskViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

std::function<std::vector<std::string>()> ECSTaskViewModel::clusterNamesWork(const std::string& profile,
                                                                              const std::string& region) {
    return [service = service_, profile, region] {
        service->resetConfiguration();
        return service->configure(profile, region)->listClusterNames();
    };
}

std::function<std::vector<ECSTask>()> ECSTaskViewModel::rowsWork(const std::string& cluster) const {
    return [service = inContext(service_), cluster] { return service()->listTasks(cluster); };
}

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
