/*
 * Builds SNS answers as XML text by string concatenation and can write them to a folder, one file
 * per answer. Everything derives from a page number and an index, with no clock or random source,
 * so repeated runs give equal bytes. The listing, attribute and subscription generators all take
 * their ARNs from the same helper, so with equal page sizes the three sets describe the same
 * topics in the same order. Text is inserted as given, so values must already be escaped for XML.
 */
#include "SNSRecordedPages.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace pelko::bench {

namespace {

constexpr const char* kNamespace = "http://sns.amazonaws.com/doc/2010-03-31/";
const char* const kRegions[] = {"us-east-1", "eu-west-1", "ap-southeast-2"};
// The subscription generator picks from this list with n % 8, so the divisor has to follow the
// number of entries.
const char* const kProtocols[] = {"sqs", "email", "lambda", "https", "email-json", "sms", "http", "application"};

// The suffix goes last because the attribute generator recognises a FIFO topic by the end of its
// name. Page 1, index 5 gives 105, a multiple of 7, so the name is orders-1-5.fifo.
std::string topicName(int page, int index) {
    std::string name = "orders-" + std::to_string(page) + "-" + std::to_string(index);
    // Every seventh topic is a FIFO topic.
    if ((page * 100 + index) % 7 == 0) name += ".fifo";
    return name;
}

// The region follows the index alone: indexes 0, 1 and 2 take the three regions in turn, and 3
// starts over, on every page.
std::string topicArn(int page, int index) {
    return std::string("arn:aws:sns:") + kRegions[index % 3] + ":123456789012:" + topicName(page, index);
}

// Makes an identifier in UUID layout from n alone, so equal inputs repeat it. For n = 7 the result
// is 1a2b0007-0007-5007-8031-000000001ab7. That is 36 characters, which fits the buffer with its
// terminator.
std::string requestId(int n) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-%04x-5%03x-8%03x-%012x", 0x1a2b0000 + n, n % 0xffff, n % 0xfff, (n * 7) % 0xfff,
                  n * 977);
    return buf;
}

// Neither argument is escaped here, so a caller passes &quot; and &amp; rather than the bare
// characters.
std::string entry(const std::string& key, const std::string& value) {
    return "      <entry>\n        <key>" + key + "</key>\n        <value>" + value + "</value>\n      </entry>\n";
}

// The index counts from zero and the file name from one, padded with zeros to width: index 0 at
// width 4 ends in -0001.xml.
std::string numbered(const char* stem, int index, int width) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s-%0*d.xml", stem, width, index + 1);
    return buf;
}

}  // namespace

std::vector<std::string> snsListTopicsPages(int pages, int topicsPerPage) {
    std::vector<std::string> out;
    for (int p = 0; p < pages; ++p) {
        std::string page = std::string("<ListTopicsResponse xmlns=\"") + kNamespace + "\">\n  <ListTopicsResult>\n    <Topics>\n";
        for (int i = 0; i < topicsPerPage; ++i)
            page += "      <member>\n        <TopicArn>" + topicArn(p, i) + "</TopicArn>\n      </member>\n";
        page += "    </Topics>\n";
        // The last page gets no token, which marks the end of the listing. With several pages, the
        // first one's token ends in -page-2, the number of the page that follows.
        if (p + 1 < pages) page += "    <NextToken>" + requestId(p * 31 + 7) + "-page-" + std::to_string(p + 2) + "</NextToken>\n";
        page += "  </ListTopicsResult>\n  <ResponseMetadata>\n    <RequestId>" + requestId(p) +
                "</RequestId>\n  </ResponseMetadata>\n</ListTopicsResponse>\n";
        out.push_back(std::move(page));
    }
    return out;
}

std::vector<std::string> snsTopicAttributesAnswers(int pages, int topicsPerPage) {
    std::vector<std::string> out;
    for (int p = 0; p < pages; ++p) {
        for (int i = 0; i < topicsPerPage; ++i) {
            const std::string arn = topicArn(p, i);
            const bool fifo = topicName(p, i).ends_with(".fifo");
            // The running number across pages drives the varying values. With 100 topics per page,
            // page 1, index 5 is 105: 0 pending, 1885 confirmed (3885 % 2000), 1 deleted and an
            // empty DisplayName.
            const int n = p * topicsPerPage + i;
            std::string a = std::string("<GetTopicAttributesResponse xmlns=\"") + kNamespace +
                            "\">\n  <GetTopicAttributesResult>\n    <Attributes>\n";
            // The policy is a JSON document inside XML text, so its quotes are written as entities
            // and the parser has to decode them. It names the topic's own ARN, so the value
            // differs per topic.
            a += entry("Policy",
                       "{&quot;Version&quot;:&quot;2008-10-17&quot;,&quot;Id&quot;:&quot;__default_policy_ID&quot;,"
                       "&quot;Statement&quot;:[{&quot;Sid&quot;:&quot;__default_statement_ID&quot;,&quot;Effect&quot;:"
                       "&quot;Allow&quot;,&quot;Principal&quot;:{&quot;AWS&quot;:&quot;*&quot;},&quot;Action&quot;:"
                       "[&quot;SNS:Publish&quot;,&quot;SNS:Subscribe&quot;,&quot;SNS:Receive&quot;],&quot;Resource&quot;:&quot;" +
                           arn + "&quot;,&quot;Condition&quot;:{&quot;StringEquals&quot;:{&quot;AWS:SourceOwner&quot;:"
                                 "&quot;123456789012&quot;}}}]}");
            a += entry("Owner", "123456789012");
            a += entry("SubscriptionsPending", std::to_string(n % 5));
            a += entry("TopicArn", arn);
            a += entry("EffectiveDeliveryPolicy",
                       "{&quot;http&quot;:{&quot;defaultHealthyRetryPolicy&quot;:{&quot;minDelayTarget&quot;:20,"
                       "&quot;maxDelayTarget&quot;:20,&quot;numRetries&quot;:3,&quot;numMaxDelayRetries&quot;:0,"
                       "&quot;numNoDelayRetries&quot;:0,&quot;numMinDelayRetries&quot;:0,&quot;backoffFunction&quot;:"
                       "&quot;linear&quot;},&quot;disableSubscriptionOverrides&quot;:false}}");
            a += entry("SubscriptionsConfirmed", std::to_string((n * 37) % 2000));
            a += entry("DisplayName", n % 3 == 0 ? std::string() : "Orders &amp; returns " + std::to_string(n));
            a += entry("SubscriptionsDeleted", std::to_string(n % 2));
            // Only FIFO topics carry these two entries, so the number of attributes varies between
            // answers.
            if (fifo) {
                a += entry("FifoTopic", "true");
                a += entry("ContentBasedDeduplication", n % 2 ? "true" : "false");
            }
            a += "    </Attributes>\n  </GetTopicAttributesResult>\n  <ResponseMetadata>\n    <RequestId>" +
                 requestId(1000 + n) + "</RequestId>\n  </ResponseMetadata>\n</GetTopicAttributesResponse>\n";
            out.push_back(std::move(a));
        }
    }
    return out;
}

std::vector<std::string> snsListSubscriptionsPages(int pages, int subscriptionsPerPage) {
    std::vector<std::string> out;
    for (int p = 0; p < pages; ++p) {
        std::string page = std::string("<ListSubscriptionsResponse xmlns=\"") + kNamespace +
                           "\">\n  <ListSubscriptionsResult>\n    <Subscriptions>\n";
        for (int i = 0; i < subscriptionsPerPage; ++i) {
            const int n = p * subscriptionsPerPage + i;
            const std::string topic = topicArn(p, i);
            const std::string protocol = kProtocols[n % 8];
            // The exact protocol names are tested before the http prefix, which covers both http
            // and https; email and email-json reach the last branch. For n = 3 the protocol is
            // https and the endpoint holds id=3&amp;v=2, which parses to a plain ampersand.
            std::string endpoint;
            if (protocol == "sqs") endpoint = "arn:aws:sqs:us-east-1:123456789012:queue-" + std::to_string(n);
            else if (protocol == "lambda") endpoint = "arn:aws:lambda:us-east-1:123456789012:function:handler-" + std::to_string(n);
            else if (protocol == "sms") endpoint = "+1555" + std::to_string(1000000 + n);
            else if (protocol == "application") endpoint = "arn:aws:sns:us-east-1:123456789012:endpoint/GCM/app/" + requestId(n);
            else if (protocol.starts_with("http")) endpoint = protocol + "://hooks.example.com/sns?id=" + std::to_string(n) + "&amp;v=2";
            else endpoint = "team-" + std::to_string(n) + "@example.com";
            // Every ninth subscription, starting with n = 0, has this literal text in place of an
            // ARN. The others extend their topic's ARN with an identifier, offset by 5000.
            const std::string arn = n % 9 == 0 ? std::string("PendingConfirmation") : topic + ":" + requestId(5000 + n);
            page += "      <member>\n        <Owner>123456789012</Owner>\n        <Protocol>" + protocol +
                    "</Protocol>\n        <Endpoint>" + endpoint + "</Endpoint>\n        <SubscriptionArn>" + arn +
                    "</SubscriptionArn>\n        <TopicArn>" + topic + "</TopicArn>\n      </member>\n";
        }
        page += "    </Subscriptions>\n";
        if (p + 1 < pages) page += "    <NextToken>" + requestId(p * 17 + 3) + "</NextToken>\n";
        page += "  </ListSubscriptionsResult>\n  <ResponseMetadata>\n    <RequestId>" + requestId(9000 + p) +
                "</RequestId>\n  </ResponseMetadata>\n</ListSubscriptionsResponse>\n";
        out.push_back(std::move(page));
    }
    return out;
}

// Generates each set with its default sizes and writes it under names numbered in generation
// order. The folder must already exist, since opening a file does not create it.
void writeSNSPages(const std::string& dir) {
    auto write = [&](const std::string& name, const std::string& bytes) {
        const std::string path = dir + "/" + name;
        // Binary mode keeps line endings as generated, so file sizes match the strings on every
        // platform. A failed open leaves the stream in a failed state, which the check after the
        // write turns into an exception.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + path);
    };
    const auto topics = snsListTopicsPages();
    for (size_t i = 0; i < topics.size(); ++i) write(numbered("sns-list-topics", static_cast<int>(i), 2), topics[i]);
    const auto attributes = snsTopicAttributesAnswers();
    // Numbering runs on across pages, so with 100 topics per page, page 1, index 5 goes to the
    // file ending in -0106.xml.
    for (size_t i = 0; i < attributes.size(); ++i)
        write(numbered("sns-get-topic-attributes", static_cast<int>(i), 4), attributes[i]);
    const auto subscriptions = snsListSubscriptionsPages();
    for (size_t i = 0; i < subscriptions.size(); ++i)
        write(numbered("sns-list-subscriptions", static_cast<int>(i), 2), subscriptions[i]);
}

}  // namespace pelko::bench
