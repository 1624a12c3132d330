#pragma once
// The state of the listener screen, a chain of three lists: the load balancers of one profile and
// region for the picker, the listeners of the load balancer chosen there, and the rules of the
// listener selected in the table.
//
// The rows of the list (items(), selectedId()) are the chosen load balancer's listeners and the
// selected listener; isLoading() is their load, which the screen's content shows.
// isLoadingLoadBalancers() is the load of the picker's list.
//
// Nothing chooses a load balancer for the user. Choosing another one (or none) drops the listeners,
// the listener selection and the rules of the old one; a listener list or rules still on their way
// for a load balancer or listener no longer chosen never land. A change of profile or region drops
// the chosen load balancer with everything below it, since its ARN belongs to the old account and
// region.

#include "Pelko/models/elb/ELBListener.h"
#include "Pelko/models/elb/ELBLoadBalancer.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"
#include "Pelko/viewmodels/shared/RequestSequence.h"
#include "Pelko/viewmodels/shared/SideFetch.h"
#include "Pelko/viewmodels/shared/TokenPager.h"

#include <memory>
#include <vector>

namespace pelko {

class ELBService;

class ELBListenerViewModel : public ListViewModel<ELBListener> {
    Q_OBJECT
public:
    explicit ELBListenerViewModel(QObject* parent = nullptr);
    ~ELBListenerViewModel() override;

    // --- The picker's load balancers, in the service's order.
    const std::vector<ELBLoadBalancer>& loadBalancers() const { return loadBalancers_; }
    bool isLoadingLoadBalancers() const { return isLoadingLoadBalancers_; }
    // Empty: none chosen.
    const QString& selectedLoadBalancerArn() const { return pager_.parentId(); }
    // Choosing another load balancer (or none) drops the listeners, the listener selection, the
    // rules and every answer still on its way for the old one. The screen then calls loadListeners().
    void setSelectedLoadBalancerArn(const QString& arn);

    // --- The listeners of the chosen load balancer.
    const std::vector<ELBListener>& listeners() const { return items(); }
    std::vector<ELBListener> filteredListeners() const { return filteredItems(); }
    const ELBListener* selectedListener() const { return selectedItem(); }
    bool isLoadingListeners() const { return isLoading(); }

    // --- The rules of the selected listener: asked for whenever the listener selection changes.
    const std::vector<ELBRule>& rules() const { return rules_.value(); }
    bool isLoadingRules() const { return rules_.isLoading(); }
    // changed() tells every change of the rules and their loading.
    const SideFetchBase& rulesFetch() const { return rules_; }

    // A listener matches when "PROTOCOL:port" or its SSL policy contains the search text.
    bool matchesSearch(const ELBListener& listener, const SearchNeedle& needle) const override;

    // The picker's load balancers (always with a new client). `finished` runs when the load has
    // ended, also when its answer was dropped.
    void load(const QString& profile, const QString& region, Finished finished = {}) override;
    QString notConfiguredText() const override;
    // The chosen load balancer's listeners afresh; clears the listener selection and the rules.
    // Nothing (and `finished` at once) while none is chosen.
    void loadListeners(Finished finished = {});
    // The selected listener's rules afresh; nothing while none is selected.
    void loadRules();

    // Deletes in the newest load's account and region, then reloads the listeners; the action ends
    // with that reload.
    void deleteListener(const QString& arn, ActionDone<void> done = {});

signals:
    void loadBalancersChanged();
    void isLoadingLoadBalancersChanged();
    void selectedLoadBalancerArnChanged();

protected:
    void clearItems() override;
    void clearForContextChange() override;

private:
    void setLoadBalancers(std::vector<ELBLoadBalancer> loadBalancers);
    void setIsLoadingLoadBalancers(bool value);
    void followSelection();

    std::shared_ptr<ELBService> service_;
    std::vector<ELBLoadBalancer> loadBalancers_;
    bool isLoadingLoadBalancers_ = false;
    RequestSequence loadBalancerLoads_;
    // The chosen load balancer; its listeners come as one page.
    TokenPager pager_;
    SideFetch<std::vector<ELBRule>> rules_{this, {.clearOnStart = true, .clearOnFailure = true}};
};

}  // namespace pelko
