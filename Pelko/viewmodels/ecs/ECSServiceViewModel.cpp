#include "Pelko/viewmodels/ecs/ECSServiceViewModel.h"

#include "Pelko/services/ECSService.h"

namespace pelko {

ECSServiceViewModel::ECSServiceViewModel(QObject* parent)
    : ECSClusterChildViewModel([](const ECSServiceResource& s) { return qs(s.serviceName); }, parent),
      service_(std::make_shared<ECSService>()) {}

ECSServiceViewModel::~ECSServiceViewModel() = default;

QString ECSServiceViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

std::function<std::vector<std::string>()> ECSServiceViewModel::clusterNamesWork(const std::string& profile,
                                                                                 const std::string& region) {
    return [service = service_, profile, region] {
        service->resetConfiguration();
        return service->configure(profile, region)->listClusterNames();
    };
}

std::function<std::vector<ECSServiceResource>()> ECSServiceViewModel::rowsWork(const std::string& cluster) const {
    return [service = inContext(service_), cluster] { return service()->listServices(cluster); };
}

bool ECSServiceViewModel::matchesSearch(const ECSServiceResource& service, const SearchNeedle& needle) const {
    return needle.matches(service.serviceName) || needle.matches(service.status) ||
           needle.matches(service.taskDefinitionName());
}

void ECSServiceViewModel::updateDesiredCount(const QString& serviceName, std::int64_t desiredCount,
                                             ActionDone<void> done) {
    if (selectedClusterName().isEmpty()) return;
    performOnCluster([service = inContext(service_), cluster = utf8(selectedClusterName()), name = utf8(serviceName),
                      desiredCount] { service()->updateService(cluster, name, desiredCount); },
                     std::move(done));
}

void ECSServiceViewModel::deleteService(const QString& serviceName, ActionDone<void> done) {
    if (selectedClusterName().isEmpty()) return;
    performOnCluster([service = inContext(service_), cluster = utf8(selectedClusterName()),
                      name = utf8(serviceName)] { service()->deleteService(cluster, name); },
                     std::move(done));
}

}  // namespace pelko
