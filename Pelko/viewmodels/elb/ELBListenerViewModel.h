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
#include "Pelko/viewmodels/shared/ChildListViewModel.h"
#include "Pelko/viewmodels/shared/SideFetch.h"

#include <memory>
#include <vector>

namespace pelko {

class ELBService;

class ELBListenerViewModel : public ChildListViewModel<ELBListener, ELBLoadBalancer> {
    Q_OBJECT
public:
    explicit ELBListenerViewModel(QObject* parent = nullptr);
    ~ELBListenerViewModel() override;

    // --- The picker's load balancers, in the service's order.
    const std::vector<ELBLoadBalancer>& loadBalancers() const { return parents(); }
    bool isLoadingLoadBalancers() const { return isLoadingParents(); }
    // Empty: none chosen.
    const QString& selectedLoadBalancerArn() const { return selectedParentId(); }
    // Choosing another load balancer (or none) drops the listeners, the listener selection, the
    // rules and every answer still on its way for the old one. The screen then calls loadListeners().
    void setSelectedLoadBalancerArn(const QString& arn) { selectParent(arn); }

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

    QString notConfiguredText() const override;
    // The chosen load balancer's listeners afresh; clears the listener selection and the rules.
    // Nothing (and `finished` at once) while none is chosen.
    void loadListeners(Finished finished = {}) { loadChildren(std::move(finished)); }
    // The selected listener's rules afresh; nothing while none is selected.
    void loadRules();

    // Deletes in the newest load's account and region, then reloads the listeners; the action ends
    // with that reload.
    void deleteListener(const QString& arn, ActionDone<void> done = {});

protected:
    std::function<std::vector<ELBLoadBalancer>()> parentsWork(const QString& profile, const QString& region) override;
    // All of a load balancer's listeners, as one page.
    ChildPage childPage(const QString& loadBalancerArn) override;
    void clearChildDetails() override { rules_.reset(); }

private:
    void followSelection();

    std::shared_ptr<ELBService> service_;
    SideFetch<std::vector<ELBRule>> rules_{this, {.clearOnStart = true, .clearOnFailure = true}};
};

}  // namespace pelko
