/*
 * Loads, searches and deletes load balancers on top of ListViewModel, with the ARN as row id. One
 * shared ELBService serves the list, the not-configured text and the deletion.
 */
#include "Pelko/viewmodels/elb/ELBLoadBalancerViewModel.h"

#include "Pelko/services/ELBService.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

ELBLoadBalancerViewModel::ELBLoadBalancerViewModel(QObject* parent)
    : ListViewModel([](const ELBLoadBalancer& lb) { return qs(lb.loadBalancerArn); }, parent),
      service_(std::make_shared<ELBService>()) {
    searchRowsBy([](const ELBLoadBalancer& lb, SearchFields& fields) {
        fields.add(lb.loadBalancerName);
        fields.add(lb.dnsName);
        fields.add(lb.vpcId);
    });
}

ELBLoadBalancerViewModel::~ELBLoadBalancerViewModel() = default;

void ELBLoadBalancerViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &ELBService::describeLoadBalancers, std::move(finished));
}

QString ELBLoadBalancerViewModel::notConfiguredText() const {
    return notConfiguredTextOf(service_);
}

void ELBLoadBalancerViewModel::deleteLoadBalancer(const QString& arn, ActionDone<void> done) {
    // The work captures the bound service and a UTF-8 copy of the ARN, not `this`. The follow-up
    // passes `finish` on to reload, so the action ends when the reload does.
    performAction([service = inContext(service_), a = utf8(arn)] { service()->deleteLoadBalancer(a); },
                  std::move(done), [this](Finished finish) { reload(std::move(finish)); });
}

}  // namespace pelko

#include "moc_ELBLoadBalancerViewModel.cpp"
