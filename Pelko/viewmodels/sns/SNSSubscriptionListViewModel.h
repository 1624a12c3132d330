#pragma once
// The account's SNS subscriptions across all topics, as the subscription screen lists them: the
// rows in the service's order, the search over endpoint, protocol, topic ARN and subscription ARN
// (not the owner), the selection, and the unsubscribe of a listed subscription. SNSViewModel owns
// one; the subscription screen binds it.
//
// Every load builds a new SNS client. An unsubscribe runs in the newest load's account and region
// (before any load it fails with "SNS service is not configured. Please select a profile and
// region." and sends nothing); only when it worked do its rows leave the list, without a reload.

#include "Pelko/models/sns/SNSSubscription.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"

#include <memory>

namespace pelko {

class SNSService;

class SNSSubscriptionListViewModel : public ListViewModel<SNSSubscription> {
    Q_OBJECT
public:
    SNSSubscriptionListViewModel(std::shared_ptr<SNSService> service, QObject* parent = nullptr);
    ~SNSSubscriptionListViewModel() override;

    const std::vector<SNSSubscription>& subscriptions() const { return items(); }
    std::vector<SNSSubscription> filteredSubscriptions() const { return filteredItems(); }
    // The first subscription with the selected ARN (pending ones share "PendingConfirmation").
    const SNSSubscription* selectedSubscription() const { return selectedItem(); }

    QString notConfiguredText() const override;

    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    // Unsubscribe; on success every row with that ARN goes, and the selection when it named it.
    void unsubscribe(const QString& subscriptionArn, ActionDone<void> done = {});

private:
    std::shared_ptr<SNSService> service_;
};

}  // namespace pelko
