#pragma once
// The one object through which the queue screens talk to the SQS API: every queue of the region
// with its attributes, a look at waiting messages, creating, purging, deleting and reconfiguring
// queues, their tags, and sending a message. No message is ever deleted or hidden here.
//
// Blocking and thread-safe (see ServiceBase). Every request goes to the endpoint the client was
// configured for, never to the host a queue URL names.

#include "Pelko/models/TagMap.h"
#include "Pelko/models/sqs/SQSMessage.h"
#include "Pelko/models/sqs/SQSQueue.h"
#include "Pelko/services/ServiceBase.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

class SQSService : public RegionalService<SQSService> {
public:
    static constexpr const char* kDisplayName = "SQS";
    // A receive waits up to the queue's own receive wait time (at most 20 s) before SQS answers,
    // without a byte meanwhile: both the wait for the answer and the call's deadline go beyond it.
    static constexpr std::chrono::milliseconds kReceiveReadTimeout{30'000};
    static constexpr std::chrono::milliseconds kReceiveDeadline{45'000};

    SQSService();

    // ListQueues through every page, then GetQueueAttributes (all attributes) for each queue,
    // kAttributeReadsAtOnce at a time, in listing order. A queue whose attributes cannot be read is left out; when every one
    // fails the list fails with the first of those errors (access denial then shows as such).
    std::vector<SQSQueue> listQueues() const;
    static constexpr size_t kAttributeReadsAtOnce = 8;
    // ReceiveMessage with every system attribute and without a wait time of its own.
    std::vector<SQSMessage> receiveMessage(const std::string& queueUrl, std::int64_t maxNumberOfMessages,
                                           std::int64_t visibilityTimeout) const;
    // ".fifo" is appended to a FIFO queue's name that lacks it; `attributes` are sent as given.
    // The new queue's URL, or "" when the answer has none.
    std::string createQueue(const std::string& name, bool isFifo, const std::map<std::string, std::string>& attributes) const;
    void purgeQueue(const std::string& queueUrl) const;
    void deleteQueue(const std::string& queueUrl) const;
    void setQueueAttributes(const std::string& queueUrl, const std::map<std::string, std::string>& attributes) const;
    TagMap listQueueTags(const std::string& queueUrl) const;
    void tagQueue(const std::string& queueUrl, const TagMap& tags) const;
    void untagQueue(const std::string& queueUrl, const std::vector<std::string>& tagKeys) const;
    // MessageBody always (also empty); the delay and the two ids only when given. The new
    // message's id, or "unknown" when the answer has none.
    std::string sendMessage(const std::string& queueUrl, const std::string& body, std::optional<std::int64_t> delaySeconds,
                            const std::optional<std::string>& messageGroupId,
                            const std::optional<std::string>& messageDeduplicationId) const;
};

// The one error of SQSService itself: an operation asked for before any client was built.
using SQSServiceError = SQSService::Error;

}  // namespace pelko
