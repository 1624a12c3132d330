#pragma once
// The state of the SQS queue screen: the queues of one region in the service's order, the search
// over name, ARN and URL, the selected queue with its tags, a look at its waiting messages, and
// the queue actions.
//
// Every load builds a new SQS client. The actions run in the newest load's account and region
// (before any load they fail with "SQS service is not configured. Please select a profile and
// region." and send nothing); a purge and an attribute change leave the rows as they were until
// the next load, a deletion removes its row locally, a tag change (one key at a time) reads the
// tags again. Follow-ups go by the action's own outcome.
//
// The selected queue's messages and tags are side fetches: only the newest answer lands, a change
// of selection empties the messages and drops a receive still on its way, and a change of profile
// or region drops both (and tells the open sheets to close, contextChanged). Messages are read only
// when asked for, without hiding or deleting them.

#include "Pelko/models/TagMap.h"
#include "Pelko/models/sqs/SQSMessage.h"
#include "Pelko/models/sqs/SQSQueue.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"
#include "Pelko/viewmodels/shared/SideFetch.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace pelko {

class SQSService;

class SQSViewModel : public ListViewModel<SQSQueue> {
    Q_OBJECT
public:
    // The number of messages a look asks for (SQS's largest).
    static constexpr std::int64_t kMessagesPerReceive = 10;

    // What the create sheet asks for; the numbers are sent as they are given.
    struct NewQueue {
        QString name;
        bool isFifo = false;
        std::int64_t visibilityTimeout = 30;
        std::int64_t messageRetentionPeriod = 345600;
        std::int64_t delaySeconds = 0;
        std::int64_t maximumMessageSize = 262144;
        bool contentBasedDeduplication = false;
    };
    // What "Edit Attributes" changes: each setting present is sent, in decimal; the size in bytes.
    struct AttributeChanges {
        std::optional<std::int64_t> visibilityTimeout = std::nullopt;
        std::optional<std::int64_t> messageRetentionPeriod = std::nullopt;
        std::optional<std::int64_t> delaySeconds = std::nullopt;
        std::optional<std::int64_t> maximumMessageSize = std::nullopt;
        bool empty() const {
            return !visibilityTimeout && !messageRetentionPeriod && !delaySeconds && !maximumMessageSize;
        }
        // The SetQueueAttributes map of the settings present.
        std::map<std::string, std::string> attributes() const;
        bool operator==(const AttributeChanges&) const = default;
    };
    // What the send sheet asks for.
    struct OutgoingMessage {
        QString body;
        std::optional<std::int64_t> delaySeconds = std::nullopt;
        std::optional<QString> messageGroupId = std::nullopt;
        std::optional<QString> messageDeduplicationId = std::nullopt;
    };

    explicit SQSViewModel(QObject* parent = nullptr);
    ~SQSViewModel() override;

    const std::vector<SQSQueue>& queues() const { return items(); }
    std::vector<SQSQueue> filteredQueues() const { return filteredItems(); }
    // The selected queue among all queues (also one the search hides); nullptr when none.
    const SQSQueue* selectedQueue() const { return selectedItem(); }

    QString notConfiguredText() const override;

    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    // --- Messages of the selected queue: a look that neither hides nor deletes them.
    void loadMessages(const QString& queueUrl, std::int64_t maxNumberOfMessages = kMessagesPerReceive);
    const std::vector<SQSMessage>& messages() const { return messages_.value(); }
    bool isLoadingMessages() const { return messages_.isLoading(); }
    const SideFetchBase& messagesFetch() const { return messages_; }
    // Empties the messages and drops a receive on its way (a change of selection does it too).
    void clearMessages();

    // --- Tags of the selected queue: empty while none are known (also after a failed read).
    const TagMap& queueTags() const { return tags_.value(); }
    bool isLoadingTags() const { return tags_.isLoading(); }
    const SideFetchBase& tagsFetch() const { return tags_; }
    void loadTags(const QString& queueUrl);

    // --- Actions.
    void purgeQueue(const QString& queueUrl, ActionDone<void> done = {});
    void deleteQueue(const QString& queueUrl, ActionDone<void> done = {});
    // Sets only the attributes given (the sheet gives those the user changed, bounded), so that a
    // save never rewrites a setting nobody touched. Nothing given: nothing is sent, and `done`
    // hears of a success.
    void updateQueueAttributes(const QString& queueUrl, const AttributeChanges& changes, ActionDone<void> done = {});
    // A queue's tags are addressed by its URL (bindResourceTags).
    QString tagTarget(const SQSQueue& queue) const { return QString::fromStdString(queue.queueUrl); }
    void addTag(const QString& queueUrl, const QString& key, const QString& value, ActionDone<void> done = {});
    void removeTag(const QString& queueUrl, const QString& key, ActionDone<void> done = {});
    // Creates the queue on a client built anew, then reads the queues again quietly (without the
    // loading state, the selection kept). The create's outcome is its own: a re-read that fails shows
    // in the banner over the rows, and the create is still reported done.
    void createQueue(const NewQueue& queue, ActionDone<void> done = {});
    // The new message's id ("unknown" when SQS named none).
    void sendMessage(const QString& queueUrl, const OutgoingMessage& message, ActionDone<QString> done = {});

    // The attribute map CreateQueue gets for `queue`: the four numbers in decimal, and the FIFO
    // keys only for a FIFO queue.
    static std::map<std::string, std::string> createAttributes(const NewQueue& queue);

signals:
    // The profile or region changed: what was open for the old one (sheets, confirmations) closes.
    void contextChanged();

protected:
    void clearForContextChange() override;

private:
    struct QueueMessages {
        QString queueUrl;
        std::vector<SQSMessage> messages;
    };
    void onSelectionChanged();
    // Reads the tags again after a change, while that queue is still the selected one.
    std::function<void(Finished)> rereadingTags(const QString& queueUrl);

    std::shared_ptr<SQSService> service_;
    SideFetch<std::vector<SQSMessage>> messages_{this, {.clearOnFailure = true}};
    SideFetch<TagMap> tags_{this, {.clearOnFailure = true}};
    QString tagsUrl_;
};

}  // namespace pelko
