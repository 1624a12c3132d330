#include "Pelko/services/ReadBack.h"

#include "Pelko/aws/DateTime.h"

namespace pelko {

std::string resourceLabel(std::string_view kind, std::string_view name) {
    return "The " + std::string(kind) + " '" + std::string(name) + "'";
}

bool thereBefore(const aws::ReadBackContext& context, std::optional<aws::TimePoint> created) {
    return created && context.whenCreated(*created) == aws::CreatedWhen::before;
}

namespace {

// The finding of a create by name, from what the read before the first attempt found (whether the
// name was taken; none when that read failed) and what the read after finds.
aws::ReadBackFinding createdByName(const aws::ReadBackContext& context, std::string_view kind, std::string_view name,
                                   const std::optional<bool>& takenBefore, const std::optional<FoundByName>& found) {
    if (!found) return notMade(kind, name);
    const std::string label = resourceLabel(kind, name);
    const std::optional<aws::TimePoint>& created = found->created;
    const aws::CreatedWhen when = created ? context.whenCreated(*created) : aws::CreatedWhen::about;
    if (created && when == aws::CreatedWhen::before) {
        return aws::ReadBackFinding::notDone(label + " exists, created on " + aws::formatRfc3339(*created) +
                                             ", before this action.");
    }
    if (takenBefore.value_or(false)) return aws::ReadBackFinding::notDone(label + " was there before this action.");
    if (found->asSent && !found->asSent()) {
        const bool madeNow = takenBefore.has_value() || created.has_value();
        return aws::ReadBackFinding::notDone(
            label + (madeNow ? " was created just now, but " : " exists, but ") +
            (found->otherwise.empty() ? std::string("not as this action asked") : found->otherwise) + ".");
    }
    // Where no answer bounded the service's clock, nothing shows the resource made since the action
    // began: another's, made a moment before, may not have shown yet to the read before (IAM shows a
    // new one only after a few seconds), whatever that read found.
    const bool clockKnown = context.serviceClock.at(context.began).has_value();
    const std::string exists = label + " exists" + (created ? ", created at " + aws::formatRfc3339(*created) : "");
    if (!clockKnown && (takenBefore || created)) {
        return aws::ReadBackFinding::undecidedBy(
            exists + (context.serviceClock.told() ? "; the answers disagree on the service's time"
                                                  : "; no answer told the service's time") +
            ", so it may have been made by someone else.");
    }
    // Free before, and as sent now: this call's, unless it was surely made before the action.
    if (takenBefore) return aws::ReadBackFinding::madeByThisCall();
    if (!created) return aws::ReadBackFinding::undecidedBy(label + " exists; its creation time is not known.");
    // Made by someone else a moment before this action, or by it: the clocks cannot tell.
    if (when == aws::CreatedWhen::about) {
        return aws::ReadBackFinding::undecidedBy(exists + ", about when this action began: it may have been made by someone else.");
    }
    return aws::ReadBackFinding::madeByThisCall();
}

}  // namespace

aws::CallOptions creatingByName(aws::CallOptions options, std::string kind, std::string name, ReadByName read) {
    return readingBefore<bool>(
        std::move(options), [read](aws::AwsClient& client) { return read(client).has_value(); },
        [kind = std::move(kind), name = std::move(name), read](const aws::ReadBackContext& context,
                                                               const std::optional<bool>& takenBefore) {
            return createdByName(context, kind, name, takenBefore, read(context.client));
        });
}

std::string findsNoneYet(std::string_view what) {
    return "Reading it back finds no " + std::string(what) + " yet; a new one may take a few seconds to show.";
}

aws::ReadBackFinding notMade(std::string_view kind, std::string_view name) {
    // What the read shows, no more: a create that arrived late, or that the service has not made
    // visible yet (IAM spreads its changes over a few seconds), may still show.
    return aws::ReadBackFinding::undecidedBy(findsNoneYet(std::string(kind) + " '" + std::string(name) + "'"));
}

aws::ReadBackFinding notCarriedOut(const aws::ReadBackContext& context, std::string shows, std::string yet) {
    if (!context.metCode.empty()) return aws::ReadBackFinding::notDone(std::move(shows));
    return aws::ReadBackFinding::undecidedBy(std::move(yet));
}

}  // namespace pelko
