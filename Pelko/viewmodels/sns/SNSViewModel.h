#pragma once
// The state of the SNS screens. It is the topic screen's list: the topics of one region in the
// service's order, the search over name, ARN and display name, the selected topic, and, for that
// topic, its subscriptions and tags, fetched whenever the selection changes. It owns the account's
// subscription list (subscriptionList()), which the subscription screen binds. It also holds the
// success text of the last subscribe or publish, which stays until dismissed.
//
// Every load builds a new SNS client. Actions (delete, subscribe, unsubscribe, tag, create,
// publish) run in the newest load's account and region; before any load they fail with "SNS
// service is not configured. Please select a profile and region." and send nothing. Their
// follow-ups go by their own outcome: a deletion removes its row (and the selection when it was
// that topic), a subscribe or unsubscribe re-reads the topic's subscriptions, a tag change re-reads
// the tags, a creation reloads the list. A change of profile or region drops the topics, the
// selection and the selected topic's subscriptions and tags before the new load, and answers that
// arrive for a topic no longer selected are dropped.

#include "Pelko/models/TagMap.h"
#include "Pelko/models/sns/SNSSubscription.h"
#include "Pelko/models/sns/SNSTopic.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"
#include "Pelko/viewmodels/shared/SideFetch.h"

#include <memory>
#include <optional>
#include <vector>

namespace pelko {

class SNSService;
class SNSSubscriptionListViewModel;

class SNSViewModel : public ListViewModel<SNSTopic> {
    Q_OBJECT
public:
    explicit SNSViewModel(QObject* parent = nullptr);
    ~SNSViewModel() override;

    const std::vector<SNSTopic>& topics() const { return items(); }
    std::vector<SNSTopic> filteredTopics() const { return filteredItems(); }
    // The selected topic among all topics (also one the search hides); nullptr when none.
    const SNSTopic* selectedTopic() const { return selectedItem(); }

    QString notConfiguredText() const override;

    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    // --- The account's subscriptions (the subscription screen's list).
    SNSSubscriptionListViewModel& subscriptionList() const { return *subscriptionList_; }

    // --- The selected topic's subscriptions and tags: empty unless they belong to the selected topic.
    const std::vector<SNSSubscription>& subscriptions() const;
    bool isLoadingSubscriptions() const { return subscriptions_.isLoading(); }
    const TagMap& topicTags() const;
    bool isLoadingTags() const { return tags_.isLoading(); }
    // Says every change of the two fetches above.
    const SideFetchBase& subscriptionsFetch() const { return subscriptions_; }
    const SideFetchBase& tagsFetch() const { return tags_; }

    // --- The success banner.
    const std::optional<QString>& successMessage() const { return successMessage_; }
    void setSuccessMessage(const std::optional<QString>& message);

    // --- Actions.
    // DeleteTopic; on success the row goes, and the selection when it was this topic.
    void deleteTopic(const QString& topicArn, ActionDone<void> done = {});
    // Subscribe; on success the topic's subscriptions are read again and the success text becomes
    // "Subscription created: " + the ARN (or "pending confirmation"). `done` gets that ARN text.
    void subscribe(const QString& topicArn, const QString& protocol, const QString& endpoint,
                   ActionDone<QString> done = {});
    // Unsubscribe; on success the topic's subscriptions are read again.
    void unsubscribe(const QString& subscriptionArn, const QString& topicArn, ActionDone<void> done = {});
    // One tag set or removed; on success the tags are read again.
    QString tagTarget(const SNSTopic& topic) const;
    void addTag(const QString& topicArn, const QString& key, const QString& value, ActionDone<void> done = {});
    void removeTag(const QString& topicArn, const QString& key, ActionDone<void> done = {});
    // CreateTopic (the name as given; the service adds ".fifo"), then a reload of the list.
    void createTopic(const QString& name, bool fifo, const std::optional<QString>& displayName,
                     bool contentBasedDeduplication, ActionDone<QString> done = {});
    // Publish; on success the success text becomes "Message published: " + the message id.
    void publish(const QString& topicArn, const QString& message, const std::optional<QString>& subject,
                 const std::optional<QString>& messageGroupId, const std::optional<QString>& messageDeduplicationId,
                 ActionDone<QString> done = {});

signals:
    void successMessageChanged();
    // The profile or region changed: what was shown for the old one is gone (open sheets close).
    void contextSwitched();

protected:
    void clearForContextChange() override;

private:
    struct TopicSubscriptions {
        QString topicArn;
        std::vector<SNSSubscription> subscriptions;
    };
    struct TopicTags {
        QString topicArn;
        TagMap tags;
    };

    void onSelectionChanged();
    // `done`, after a success has put `prefix` + the answer into the success text.
    ActionDone<QString> announcing(const QString& prefix, ActionDone<QString> done);
    // Reads the topic's subscriptions (tags) when it is the selected one; nothing otherwise.
    void fetchSubscriptions(const QString& topicArn);
    void fetchTags(const QString& topicArn);

    std::shared_ptr<SNSService> service_;
    SNSSubscriptionListViewModel* subscriptionList_;
    SideFetch<TopicSubscriptions> subscriptions_{this, {.clearOnStart = true, .clearOnFailure = true}};
    SideFetch<TopicTags> tags_{this, {.clearOnFailure = true}};
    QString shownTopicArn_;
    std::optional<QString> successMessage_;
};

}  // namespace pelko
