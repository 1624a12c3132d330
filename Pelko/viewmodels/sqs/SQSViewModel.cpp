/*
 * Keeps the queue list, keyed by queue URL, with two side reads for the selected queue: its tags,
 * read on selection, and its messages, read only when loadMessages is called. A selection change
 * empties the messages and then reads or empties the tags. Actions capture their arguments as
 * UTF-8 copies along with the service context taken at the time of the call, then run through
 * performAction. Deleting removes a row, creating reloads the list, and tag changes read the tags
 * again; the remaining actions leave the list as it is.
 */
#include "Pelko/viewmodels/sqs/SQSViewModel.h"

#include "Pelko/services/SQSService.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

SQSViewModel::SQSViewModel(QObject* parent)
    : ListViewModel([](const SQSQueue& q) { return qs(q.queueUrl); }, parent),
      service_(std::make_shared<SQSService>()) {
    searchRowsBy([](const SQSQueue& q, SearchFields& fields) {
        fields.add(q.queueName);
        fields.add(q.queueArn);
        fields.add(q.queueUrl);
    });
    connect(this, &ListViewModelBase::selectedIdsChanged, this, &SQSViewModel::onSelectionChanged);
    // A failed look shows in the banner; a failed tag read shows as no tags, without a word.
    messages_.setFailureHandler([this](const std::exception_ptr& error) { setErrorMessage(userFacingMessage(error)); });
}

SQSViewModel::~SQSViewModel() = default;

QString SQSViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

void SQSViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &SQSService::listQueues, std::move(finished));
}

void SQSViewModel::clearForContextChange() {
    // The base class clears its own state first, then the side reads are reset, and the signal
    // comes last, so listeners find nothing left of the old context.
    ListViewModel::clearForContextChange();
    tagsUrl_.clear();
    tags_.reset();
    messages_.reset();
    emit contextChanged();
}

// ---- Selection: messages empty at once, the new queue's tags are read.

void SQSViewModel::onSelectionChanged() {
    clearMessages();
    // Asks for the row and not just for an id, so tags are read only when the selection names a
    // listed queue.
    if (selectedQueue()) {
        loadTags(selectedId());
    } else {
        // Also drops a tag answer still on its way for the queue selected before.
        tagsUrl_.clear();
        tags_.setValue({});
    }
}

// Setting a value also drops a look still in flight, so messages of the queue selected before
// cannot appear under the new one.
void SQSViewModel::clearMessages() { messages_.setValue({}); }

void SQSViewModel::loadMessages(const QString& queueUrl, std::int64_t maxNumberOfMessages) {
    // Clears the banner first, so the error of an earlier look does not stand beside the result of
    // this one.
    setErrorMessage(std::nullopt);
    // Visibility timeout 0: the messages stay visible to every other consumer.
    messages_.fetch([service = inContext(service_), url = utf8(queueUrl), maxNumberOfMessages] {
        return service()->receiveMessage(url, maxNumberOfMessages, 0);
    });
}

void SQSViewModel::loadTags(const QString& queueUrl) {
    // Set before the read starts, so the URL already names the queue whose tags are on their way.
    tagsUrl_ = queueUrl;
    tags_.fetch([service = inContext(service_), url = utf8(queueUrl)] { return service()->listQueueTags(url); });
}

std::function<void(ListViewModelBase::Finished)> SQSViewModel::rereadingTags(const QString& queueUrl) {
    return [this, queueUrl](Finished finish) {
        // The selection may have moved on while the tag action ran. Reading the old queue's tags
        // then would replace those of the queue now selected, so the read is skipped, but finish()
        // is still called.
        if (selectedId() == queueUrl && selectedQueue()) loadTags(queueUrl);
        finish();
    };
}

// ---- Actions

void SQSViewModel::purgeQueue(const QString& queueUrl, ActionDone<void> done) {
    // The counts stay as they were until the next load.
    performAction([service = inContext(service_), url = utf8(queueUrl)] { service()->purgeQueue(url); },
                  std::move(done));
}

void SQSViewModel::deleteQueue(const QString& queueUrl, ActionDone<void> done) {
    performAction([service = inContext(service_), url = utf8(queueUrl)] { service()->deleteQueue(url); },
                  std::move(done), removingRow(queueUrl));
}

std::map<std::string, std::string> SQSViewModel::AttributeChanges::attributes() const {
    std::map<std::string, std::string> out;
    const auto put = [&out](const char* name, const std::optional<std::int64_t>& value) {
        // Tests whether a value is present, not whether it is nonzero. A visibility timeout of 0
        // with the rest unset gives just {"VisibilityTimeout": "0"}; unset attributes are left out
        // of the request and so keep their values on the queue.
        if (value) out.emplace(name, std::to_string(*value));
    };
    put("VisibilityTimeout", visibilityTimeout);
    put("MessageRetentionPeriod", messageRetentionPeriod);
    put("DelaySeconds", delaySeconds);
    put("MaximumMessageSize", maximumMessageSize);
    return out;
}

void SQSViewModel::updateQueueAttributes(const QString& queueUrl, const AttributeChanges& changes,
                                         ActionDone<void> done) {
    // With nothing to change, no request is sent and `done` hears of success before this method
    // returns, so a caller must be ready for an immediate answer.
    if (changes.empty()) {
        if (done) done(AsyncResult<void>::success());
        return;
    }
    // The row keeps its old values until the next load.
    performAction([service = inContext(service_), url = utf8(queueUrl), attributes = changes.attributes()] {
        service()->setQueueAttributes(url, attributes);
    },
                  std::move(done));
}

void SQSViewModel::addTag(const QString& queueUrl, const QString& key, const QString& value, ActionDone<void> done) {
    performAction([service = inContext(service_), url = utf8(queueUrl), k = utf8(key), v = utf8(value)] {
        service()->tagQueue(url, {{k, v}});
    },
                  std::move(done), rereadingTags(queueUrl));
}

void SQSViewModel::removeTag(const QString& queueUrl, const QString& key, ActionDone<void> done) {
    performAction([service = inContext(service_), url = utf8(queueUrl), k = utf8(key)] {
        service()->untagQueue(url, {k});
    },
                  std::move(done), rereadingTags(queueUrl));
}

// Unlike an update, a creation sends all four numbers, whatever their values.
std::map<std::string, std::string> SQSViewModel::createAttributes(const NewQueue& queue) {
    std::map<std::string, std::string> attributes = {
        {"VisibilityTimeout", std::to_string(queue.visibilityTimeout)},
        {"MessageRetentionPeriod", std::to_string(queue.messageRetentionPeriod)},
        {"DelaySeconds", std::to_string(queue.delaySeconds)},
        {"MaximumMessageSize", std::to_string(queue.maximumMessageSize)},
    };
    // SQS takes these two attributes for FIFO queues only, and a standard queue is made by leaving
    // FifoQueue out, not by sending "false". A FIFO queue without content-based deduplication
    // therefore gets six attributes, the last two "true" and "false".
    if (queue.isFifo) {
        attributes["FifoQueue"] = "true";
        attributes["ContentBasedDeduplication"] = queue.contentBasedDeduplication ? "true" : "false";
    }
    return attributes;
}

void SQSViewModel::createQueue(const NewQueue& queue, ActionDone<void> done) {
    // Two handles are captured: `unbound` is there for the reset, and `service` makes the call in
    // the context taken when the action was asked for. The reset has to come before service() is
    // called, or the creation would not use the new client.
    performAction([unbound = service_, service = inContext(service_), name = utf8(queue.name), fifo = queue.isFifo,
                   attributes = createAttributes(queue)] {
        // A new client even for the same profile and region, so changed credentials take effect.
        unbound->resetConfiguration();
        service()->createQueue(name, fifo, attributes);
    },
                  std::move(done), rereadingQuietly());
}

void SQSViewModel::sendMessage(const QString& queueUrl, const OutgoingMessage& message, ActionDone<QString> done) {
    // An absent group or deduplication id stays absent, and an empty text is passed on as an empty
    // string.
    const auto optionalUtf8 = [](const std::optional<QString>& text) -> std::optional<std::string> {
        if (!text) return std::nullopt;
        return utf8(*text);
    };
    // The answer of the send call goes to `done` as text. Without a follow-up, the messages shown
    // and the queue's row stay as they were.
    performAction([service = inContext(service_), url = utf8(queueUrl), body = utf8(message.body),
                   delay = message.delaySeconds, group = optionalUtf8(message.messageGroupId),
                   dedup = optionalUtf8(message.messageDeduplicationId)] {
        return qs(service()->sendMessage(url, body, delay, group, dedup));
    },
                  std::move(done));
}

}  // namespace pelko

#include "moc_SQSViewModel.cpp"
