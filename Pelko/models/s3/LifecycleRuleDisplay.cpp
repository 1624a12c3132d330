/*
 * Reduces a lifecycle rule to short texts. makeLifecycleRuleDisplay drives the work: it reads the
 * rule's own fields, hands Filter and Expiration to helpers, and builds one TransitionDisplay per
 * transition record, current and noncurrent. Days and dates are worded by dayPhrase and
 * datePhrase, so both kinds of transition read alike. An absent element falls back to a fixed
 * word, an empty text or an empty optional, and the rest of the rule is still shown.
 */
#include "Pelko/models/s3/LifecycleRuleDisplay.h"

#include "Pelko/aws/XmlRecord.h"
#include "Pelko/models/ByteCountText.h"
#include "Pelko/models/UUID.h"

#include <array>

namespace pelko {

namespace {

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const std::string& part : parts) {
        // An empty out marks the first part, which holds as long as no part is empty; the parts
        // built here start with a label such as "Tag: ".
        if (!out.empty()) out += separator;
        out += part;
    }
    return out;
}

// "Tag: key=value" for a Tag record with a Key; nothing for one without.
void addTagPart(std::vector<std::string>& parts, const aws::XmlNode& tag) {
    const auto key = aws::optionalText(tag, "Key");
    if (!key) return;
    parts.push_back("Tag: " + *key + "=" + aws::textOr(tag, "Value", ""));
}

void addPrefixPart(std::vector<std::string>& parts, const aws::XmlNode& record) {
    const auto prefix = aws::optionalText(record, "Prefix");
    // An empty prefix matches the whole bucket, so it adds no part and the filter can still read
    // "All objects".
    if (prefix && !prefix->empty()) parts.push_back("Prefix: " + *prefix);
}

std::string filterDescription(const aws::XmlNode& rule) {
    const aws::XmlNode filter = rule.child("Filter");
    if (!filter) return "All objects";
    std::vector<std::string> parts;
    addPrefixPart(parts, filter);
    addTagPart(parts, filter.child("Tag"));
    if (const auto above = aws::optionalInt(filter, "ObjectSizeGreaterThan")) parts.push_back("Size > " + byteCountText(*above));
    if (const auto below = aws::optionalInt(filter, "ObjectSizeLessThan")) parts.push_back("Size < " + byteCountText(*below));
    if (const aws::XmlNode both = filter.child("And")) {
        addPrefixPart(parts, both);
        // S3 sends the operator's tags as flattened <Tag> elements; a wrapped <Tag><Tag>... form is
        // read too.
        for (const aws::XmlNode& tag : both.children("Tag")) {
            // A Key directly below marks a real tag; otherwise the element is taken as a wrapper
            // and its inner Tag elements are read.
            if (tag.child("Key")) {
                addTagPart(parts, tag);
            } else {
                for (const aws::XmlNode& inner : tag.children("Tag")) addTagPart(parts, inner);
            }
        }
    }
    // A Filter that is present but yields no part, such as one with just an empty Prefix, reads
    // the same as no Filter.
    return parts.empty() ? "All objects" : joined(parts, ", ");
}

std::optional<std::string> expirationDescription(const aws::XmlNode& rule) {
    const aws::XmlNode expiration = rule.child("Expiration");
    if (!expiration) return std::nullopt;
    // The first value present decides: with Days 30 and a Date together the text is "After 30
    // days". An Expiration with no usable value gives no text, like a rule without one.
    if (const auto days = aws::optionalInt(expiration, "Days")) return dayPhrase(*days);
    if (const auto date = aws::optionalTime(expiration, "Date")) return datePhrase(*date);
    if (aws::optionalBool(expiration, "ExpiredObjectDeleteMarker").value_or(false)) return "Remove expired delete markers";
    return std::nullopt;
}

LifecycleRuleDisplay::TransitionDisplay noncurrentTransitionDisplay(const aws::XmlNode& transition) {
    const auto days = aws::optionalInt(transition, "NoncurrentDays");
    return {UUID::random().uuidString(), aws::textOr(transition, "StorageClass", "Unknown"),
            days ? dayPhrase(*days) : std::string()};
}

}  // namespace

std::string dayPhrase(std::int64_t days) {
    // The singular is for 1 alone: 0 gives "After 0 days".
    return "After " + std::to_string(days) + " day" + (days == 1 ? "" : "s");
}

std::string datePhrase(aws::TimePoint date) {
    static constexpr std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // floor rounds towards the past, so a time before 1970 keeps its own day, where a truncating
    // cast would move it to the next.
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(date)};
    // Months count from 1 and the array from 0: month 5 reads index 4, "May".
    return std::string("On ") + months[static_cast<unsigned>(day.month()) - 1] + " " +
           std::to_string(static_cast<unsigned>(day.day())) + ", " + std::to_string(static_cast<int>(day.year()));
}

LifecycleRuleDisplay::TransitionDisplay makeTransitionDisplay(const aws::XmlNode& transition) {
    LifecycleRuleDisplay::TransitionDisplay display;
    display.id = UUID::random().uuidString();
    display.storageClass = aws::textOr(transition, "StorageClass", "Unknown");
    if (const auto days = aws::optionalInt(transition, "Days")) {
        display.timing = dayPhrase(*days);
    } else if (const auto date = aws::optionalTime(transition, "Date")) {
        display.timing = datePhrase(*date);
    }
    return display;
}

LifecycleRuleDisplay makeLifecycleRuleDisplay(const aws::XmlNode& rule) {
    LifecycleRuleDisplay display;
    display.id = aws::optionalText(rule, "ID").value_or(UUID::random().uuidString());
    display.status = aws::textOr(rule, "Status", "Unknown");
    display.filterDescription = filterDescription(rule);
    display.expirationDescription = expirationDescription(rule);
    for (const aws::XmlNode& t : aws::flattenedMembers(rule, "Transition")) display.transitions.push_back(makeTransitionDisplay(t));
    // Reading through an absent parent relies on that read giving nothing; noncurrentExpiration
    // then stays empty.
    if (const auto days = aws::optionalInt(rule.child("NoncurrentVersionExpiration"), "NoncurrentDays")) {
        display.noncurrentExpiration = dayPhrase(*days);
    }
    for (const aws::XmlNode& t : aws::flattenedMembers(rule, "NoncurrentVersionTransition")) {
        display.noncurrentTransitions.push_back(noncurrentTransitionDisplay(t));
    }
    display.abortIncompleteMultipartDays =
        aws::optionalInt(rule.child("AbortIncompleteMultipartUpload"), "DaysAfterInitiation");
    return display;
}

}  // namespace pelko
