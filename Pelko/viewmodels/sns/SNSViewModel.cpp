/*
 * Keeps the topic list and, beside it, two side reads for the selected topic: its subscriptions
 * and its tags. A selection change starts both reads, and each answer carries the ARN it was asked
 * for, which the getters compare with the current selection before showing anything. Actions go
 * through performAction with a follow-up that fits their effect: remove a row, read one side
 * again, or reload the list. The service is shared with the subscription list created here, so it
 * must exist before that list does.
 */
#include "Pelko/viewmodels/sns/SNSViewModel.h"

#include "Pelko/services/SNSService.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/sns/SNSSubscriptionListViewModel.h"

namespace pelko {

namespace {

// An absent text stays absent and an empty one becomes an empty string, so the two remain distinct
// in the service call.
std::optional<std::string> utf8Optional(const std::optional<QString>& text) {
    return text ? std::optional<std::string>(utf8(*text)) : std::nullopt;
}

}  // namespace

// The header declares service_ before subscriptionList_, and members are built in that order, so
// the list receives a service that already exists. The list is a Qt child of this object and is
// deleted with it.
SNSViewModel::SNSViewModel(QObject* parent)
    : ListViewModel([](const SNSTopic& t) { return qs(t.topicArn); }, parent),
      service_(std::make_shared<SNSService>()),
      subscriptionList_(new SNSSubscriptionListViewModel(service_, this)) {
    // The search text, lower-cased and not trimmed, in the name, ARN or display name.
    searchRowsBy([](const SNSTopic& topic, SearchFields& fields) {
        fields.add(topic.topicName);
        fields.add(topic.topicArn);
        fields.add(topic.displayName);
    });
    connect(this, &ListViewModelBase::selectedIdsChanged, this, &SNSViewModel::onSelectionChanged);
}

SNSViewModel::~SNSViewModel() = default;

QString SNSViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

void SNSViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &SNSService::listTopics, std::move(finished));
}

// ---- The selected topic's subscriptions and tags

void SNSViewModel::onSelectionChanged() {
    const QString arn = selectedId();
    // A signal that leaves the selected ARN as it was starts no new read and keeps what is shown.
    if (arn == shownTopicArn_) return;
    shownTopicArn_ = arn;
    if (arn.isEmpty()) {
        // Also drops answers still on their way for the topic selected before.
        subscriptions_.setValue({});
        tags_.setValue({});
        return;
    }
    fetchSubscriptions(arn);
    fetchTags(arn);
}

void SNSViewModel::fetchSubscriptions(const QString& topicArn) {
    // Follow-ups of actions also come through here, perhaps late. If topic A's subscribe ends
    // after the user has moved to B, this returns at once and B's subscriptions stay in place.
    if (topicArn.isEmpty() || topicArn != selectedId()) return;
    subscriptions_.fetch([service = inContext(service_), topicArn] {
        // The ARN travels with the rows, because the rows alone would not tell subscriptions()
        // which selection they answer.
        return TopicSubscriptions{topicArn, service()->listSubscriptionsByTopic(utf8(topicArn))};
    });
}

void SNSViewModel::fetchTags(const QString& topicArn) {
    if (topicArn.isEmpty() || topicArn != selectedId()) return;
    tags_.fetch([service = inContext(service_), topicArn] {
        return TopicTags{topicArn, service()->listTagsForResource(utf8(topicArn))};
    });
}

const std::vector<SNSSubscription>& SNSViewModel::subscriptions() const {
    // The getter returns a reference, so the empty result has to be an object that outlives the
    // call.
    static const std::vector<SNSSubscription> none;
    const TopicSubscriptions& held = subscriptions_.value();
    return !held.topicArn.isEmpty() && held.topicArn == selectedId() ? held.subscriptions : none;
}

const TagMap& SNSViewModel::topicTags() const {
    static const TagMap none;
    const TopicTags& held = tags_.value();
    // Unlike the subscriptions, the tags are not set to clear when a read starts. After a move
    // from topic A to B the held value can still be A's, and this comparison yields no tags until
    // B's arrive. When the same topic is read again after a tag change, its earlier tags stay
    // visible meanwhile.
    return !held.topicArn.isEmpty() && held.topicArn == selectedId() ? held.tags : none;
}

void SNSViewModel::setSuccessMessage(const std::optional<QString>& message) {
    if (message == successMessage_) return;
    successMessage_ = message;
    emit successMessageChanged();
}

void SNSViewModel::clearForContextChange() {
    ListViewModel::clearForContextChange();
    // Without this, choosing the same ARN again after the switch would look unchanged to
    // onSelectionChanged, and its subscriptions and tags would not be read. The signal comes last,
    // so listeners find the old state already gone.
    shownTopicArn_.clear();
    subscriptions_.reset();
    tags_.reset();
    emit contextSwitched();
}

// ---- Actions

SNSViewModel::ActionDone<QString> SNSViewModel::announcing(const QString& prefix, ActionDone<QString> done) {
    return [this, prefix, done = std::move(done)](AsyncResult<QString> result) {
        // Runs before `done`, because the result is moved into it on the next line. With the
        // prefix "Message published: " and the answer "42", the text becomes "Message published:
        // 42". A failure leaves the earlier text standing.
        if (result.ok()) setSuccessMessage(prefix + result.value());
        if (done) done(std::move(result));
    };
}

void SNSViewModel::deleteTopic(const QString& topicArn, ActionDone<void> done) {
    performAction([service = inContext(service_), arn = utf8(topicArn)] { service()->deleteTopic(arn); },
                  std::move(done), removingRow(topicArn));
}

void SNSViewModel::subscribe(const QString& topicArn, const QString& protocol, const QString& endpoint,
                             ActionDone<QString> done) {
    performAction(
        [service = inContext(service_), t = utf8(topicArn), p = utf8(protocol), e = utf8(endpoint)] {
            return qs(service()->subscribe(t, p, e));
        },
        announcing(QStringLiteral("Subscription created: "), std::move(done)),
        [this, topicArn](Finished finish) {
            // finish() follows directly and does not wait for this read, so the action can end
            // while the subscriptions are still loading.
            fetchSubscriptions(topicArn);
            finish();
        });
}

// The rows of this model are topics, so there is no row to remove here. The topic's subscriptions
// are read again instead, if it is still selected.
void SNSViewModel::unsubscribe(const QString& subscriptionArn, const QString& topicArn, ActionDone<void> done) {
    performAction([service = inContext(service_), arn = utf8(subscriptionArn)] { service()->unsubscribe(arn); },
                  std::move(done), [this, topicArn](Finished finish) {
                      fetchSubscriptions(topicArn);
                      finish();
                  });
}

QString SNSViewModel::tagTarget(const SNSTopic& topic) const { return qs(topic.topicArn); }

void SNSViewModel::addTag(const QString& topicArn, const QString& key, const QString& value, ActionDone<void> done) {
    performAction([service = inContext(service_), arn = utf8(topicArn), k = utf8(key),
                   v = utf8(value)] { service()->tagResource(arn, TagMap{{k, v}}); },
                  std::move(done), [this, topicArn](Finished finish) {
                      fetchTags(topicArn);
                      finish();
                  });
}

void SNSViewModel::removeTag(const QString& topicArn, const QString& key, ActionDone<void> done) {
    performAction([service = inContext(service_), arn = utf8(topicArn),
                   k = utf8(key)] { service()->untagResource(arn, {k}); },
                  std::move(done), [this, topicArn](Finished finish) {
                      fetchTags(topicArn);
                      finish();
                  });
}

// The new topic is not inserted by hand: its row comes from the reload, while `done` receives the
// answer of the create call.
void SNSViewModel::createTopic(const QString& name, bool fifo, const std::optional<QString>& displayName,
                               bool contentBasedDeduplication, ActionDone<QString> done) {
    performAction([service = inContext(service_), n = utf8(name), fifo, d = utf8Optional(displayName),
                   contentBasedDeduplication] {
                      return qs(service()->createTopic(n, fifo, d, contentBasedDeduplication));
                  },
                  std::move(done), rereadingQuietly());
}

void SNSViewModel::publish(const QString& topicArn, const QString& message, const std::optional<QString>& subject,
                           const std::optional<QString>& messageGroupId,
                           const std::optional<QString>& messageDeduplicationId, ActionDone<QString> done) {
    // No follow-up is passed, since a published message changes neither the topics nor the
    // subscriptions and tags shown.
    performAction(
        [service = inContext(service_), t = utf8(topicArn), m = utf8(message), s = utf8Optional(subject),
         g = utf8Optional(messageGroupId), d = utf8Optional(messageDeduplicationId)] {
            return qs(service()->publish(t, m, s, g, d));
        },
        announcing(QStringLiteral("Message published: "), std::move(done)));
}

}  // namespace pelko

#include "moc_SNSViewModel.cpp"
