/*
 * Shows the account-wide subscriptions that the service lists, keyed by subscription ARN, and
 * takes rows away after a successful unsubscribe without asking for the list again. The service is
 * handed in and shared with the owner, so a load here works on the same service object.
 */
#include "Pelko/viewmodels/sns/SNSSubscriptionListViewModel.h"

#include "Pelko/services/SNSService.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

SNSSubscriptionListViewModel::SNSSubscriptionListViewModel(std::shared_ptr<SNSService> service, QObject* parent)
    : ListViewModel([](const SNSSubscription& s) { return qs(s.subscriptionArn); }, parent),
      service_(std::move(service)) {
    searchRowsBy([](const SNSSubscription& s, SearchFields& fields) {
        fields.add(s.endpoint);
        fields.add(s.protocol);
        fields.add(s.topicArn);
        fields.add(s.subscriptionArn);
    });
}

SNSSubscriptionListViewModel::~SNSSubscriptionListViewModel() = default;

QString SNSSubscriptionListViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

void SNSSubscriptionListViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &SNSService::listSubscriptions, std::move(finished));
}

// The ARN is copied as UTF-8 into the work, which therefore does not reach back into this object
// while it runs.
void SNSSubscriptionListViewModel::unsubscribe(const QString& subscriptionArn, ActionDone<void> done) {
    performAction([service = inContext(service_), arn = utf8(subscriptionArn)] { service()->unsubscribe(arn); },
                  std::move(done), removingRow(subscriptionArn));
}

}  // namespace pelko

#include "moc_SNSSubscriptionListViewModel.cpp"
