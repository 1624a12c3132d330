#include "Pelko/viewmodels/elb/ELBListenerViewModel.h"

#include "Pelko/services/ELBService.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

ELBListenerViewModel::ELBListenerViewModel(QObject* parent)
    : ChildListViewModel([](const ELBListener& l) { return qs(l.listenerArn); },
                         [](const ELBLoadBalancer& lb) {
                             // The picker shows names; each entry stands for its load balancer's ARN.
                             return ParentChoices::Choice{qs(lb.loadBalancerName), qs(lb.loadBalancerArn)};
                         },
                         parent),
      service_(std::make_shared<ELBService>()) {
    // A listener matches when "PROTOCOL:port" or its SSL policy contains the search text.
    searchRowsBy([](const ELBListener& listener, SearchFields& fields) {
        fields.add(listener.title());
        fields.add(listener.sslPolicy);
    });
    // A refused or failed rules load is told in the banner; it is no access denial of the list.
    rules_.setFailureHandler([this](const std::exception_ptr& error) { setErrorMessage(userFacingMessage(error)); });
    connect(this, &ListViewModelBase::selectedIdsChanged, this, &ELBListenerViewModel::followSelection);
}

ELBListenerViewModel::~ELBListenerViewModel() = default;

QString ELBListenerViewModel::notConfiguredText() const {
    return notConfiguredTextOf(service_);
}

std::function<std::vector<ELBLoadBalancer>()> ELBListenerViewModel::parentsWork(const QString& profile,
                                                                              const QString& region) {
    return onNewClient(service_, profile, region, &ELBService::describeLoadBalancers);
}

ELBListenerViewModel::ChildPage ELBListenerViewModel::childPage(const QString& loadBalancerArn) {
    return wholeList([service = inContext(service_), arn = utf8(loadBalancerArn)] {
        return service()->describeListeners(arn);
    });
}

// --- Rules

void ELBListenerViewModel::followSelection() {
    if (selectedId().isEmpty()) {
        rules_.reset();
        return;
    }
    loadRules();
}

void ELBListenerViewModel::loadRules() {
    const QString arn = selectedId();
    if (arn.isEmpty()) return;
    rules_.fetch([service = inContext(service_), a = utf8(arn)] { return service()->describeRules(a); });
}

// --- Delete

void ELBListenerViewModel::deleteListener(const QString& arn, ActionDone<void> done) {
    performAction([service = inContext(service_), a = utf8(arn)] { service()->deleteListener(a); }, std::move(done),
                  reloadingChildren());
}

}  // namespace pelko

#include "moc_ELBListenerViewModel.cpp"
