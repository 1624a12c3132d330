#include "Pelko/viewmodels/elb/ELBListenerViewModel.h"

#include "Pelko/services/ELBService.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

ELBListenerViewModel::ELBListenerViewModel(QObject* parent)
    : ListViewModel([](const ELBListener& l) { return qs(l.listenerArn); }, parent),
      service_(std::make_shared<ELBService>()) {
    // A refused or failed rules load is told in the banner; it is no access denial of the list.
    rules_.setFailureHandler([this](const std::exception_ptr& error) { setErrorMessage(userFacingMessage(error)); });
    connect(this, &ListViewModelBase::selectedIdsChanged, this, &ELBListenerViewModel::followSelection);
}

ELBListenerViewModel::~ELBListenerViewModel() = default;

bool ELBListenerViewModel::matchesSearch(const ELBListener& listener, const SearchNeedle& needle) const {
    return needle.matches(listener.title()) || needle.matches(listener.sslPolicy);
}

QString ELBListenerViewModel::notConfiguredText() const {
    return notConfiguredTextOf(service_);
}

// --- State setters (equal flags notify nobody; lists always notify).

void ELBListenerViewModel::setLoadBalancers(std::vector<ELBLoadBalancer> loadBalancers) {
    loadBalancers_ = std::move(loadBalancers);
    emit loadBalancersChanged();
}

void ELBListenerViewModel::setIsLoadingLoadBalancers(bool value) {
    if (value == isLoadingLoadBalancers_) return;
    isLoadingLoadBalancers_ = value;
    emit isLoadingLoadBalancersChanged();
}

void ELBListenerViewModel::setSelectedLoadBalancerArn(const QString& arn) {
    // Choosing drops the old load balancer's listener answers in flight.
    if (!pager_.chooseParent(arn)) return;
    setIsLoading(false);
    clearSelection();
    rules_.reset();
    setItems({});
    emit selectedLoadBalancerArnChanged();
}

void ELBListenerViewModel::clearItems() {
    // A failed load-balancer load empties the picker; the listeners on screen stay.
    setLoadBalancers({});
}

void ELBListenerViewModel::clearForContextChange() {
    loadBalancerLoads_.invalidate();
    setIsLoadingLoadBalancers(false);
    setLoadBalancers({});
    // An ARN names one account's load balancer in one region: the old choice means nothing here.
    if (pager_.hasParent()) {
        setSelectedLoadBalancerArn(QString());
    } else {
        pager_.reset();
        setIsLoading(false);
        rules_.reset();
        setItems({});
    }
}

// --- Load balancers

void ELBListenerViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadChoices(loadBalancerLoads_, profile, region,
                onNewClient(service_, profile, region, &ELBService::describeLoadBalancers),
                [this](std::vector<ELBLoadBalancer> loadBalancers) { setLoadBalancers(std::move(loadBalancers)); },
                [this](bool loading) { setIsLoadingLoadBalancers(loading); }, std::move(finished));
}

// --- Listeners

void ELBListenerViewModel::loadListeners(Finished finished) {
    if (!pager_.hasParent()) {
        if (finished) finished();
        return;
    }
    setIsLoading(true);
    setErrorMessage(std::nullopt);
    clearSelection();
    rules_.reset();
    pager_.reset();
    // All of a load balancer's listeners come in one answer of the service's paging loop.
    pager_.fetch(
        this, PageToken(),
        [service = inContext(service_), arn = utf8(pager_.parentId())](const PageToken&) {
            return Page<ELBListener>{service()->describeListeners(arn), PageToken()};
        },
        [this](std::vector<ELBListener> listeners) {
            setItems(std::move(listeners));
            setIsLoading(false);
        },
        [this](const std::exception_ptr& error) {
            // No access test here: only the picker's list stands for the whole screen.
            setErrorMessage(userFacingMessage(error));
            setItems({});
            setIsLoading(false);
        },
        std::move(finished));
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
                  [this](Finished finish) { loadListeners(std::move(finish)); });
}

}  // namespace pelko
