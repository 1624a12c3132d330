#pragma once
// The state of the load-balancer screen: the load balancers of one profile and region in the
// service's order, the search over their names, DNS names and VPCs, the selected load balancer,
// and deleting one (the list reloads after it).

#include "Pelko/models/elb/ELBLoadBalancer.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"

#include <memory>

namespace pelko {

class ELBService;

class ELBLoadBalancerViewModel : public ListViewModel<ELBLoadBalancer> {
    Q_OBJECT
public:
    explicit ELBLoadBalancerViewModel(QObject* parent = nullptr);
    ~ELBLoadBalancerViewModel() override;

    const std::vector<ELBLoadBalancer>& loadBalancers() const { return items(); }
    std::vector<ELBLoadBalancer> filteredLoadBalancers() const { return filteredItems(); }
    // Looked up in the whole list: a row the search hides stays the selected one.
    const ELBLoadBalancer* selectedLoadBalancer() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
    QString notConfiguredText() const override;

    // Deletes in the newest load's account and region, then reloads; the action ends with the reload.
    void deleteLoadBalancer(const QString& arn, ActionDone<void> done = {});

private:
    std::shared_ptr<ELBService> service_;
};

}  // namespace pelko
