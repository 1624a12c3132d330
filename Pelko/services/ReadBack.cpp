#include "Pelko/services/ReadBack.h"

#include "Pelko/aws/DateTime.h"

namespace pelko {

std::string resourceLabel(std::string_view kind, std::string_view name) {
    return "The " + std::string(kind) + " '" + std::string(name) + "'";
}

bool thereBefore(const aws::ReadBackContext& context, std::optional<aws::TimePoint> created) {
    return created && context.whenCreated(*created) == aws::CreatedWhen::before;
}

aws::ReadBackFinding createdByName(const aws::ReadBackContext& context, std::string_view kind, std::string_view name,
                                   std::optional<aws::TimePoint> created, bool asSent, std::string_view otherwise) {
    const std::string label = resourceLabel(kind, name);
    const aws::CreatedWhen when = created ? context.whenCreated(*created) : aws::CreatedWhen::about;
    if (created && when == aws::CreatedWhen::before) {
        return aws::ReadBackFinding::notDone(label + " exists, created on " + aws::formatRfc3339(*created) +
                                             ", before this action.");
    }
    if (!asSent) {
        return aws::ReadBackFinding::notDone(label + (created ? " was created just now, but " : " exists, but ") +
                                             std::string(otherwise.empty() ? "not as this action asked" : otherwise) + ".");
    }
    if (!created) return aws::ReadBackFinding::undecidedBy(label + " exists; its creation time is not known.");
    // Made by someone else a moment before this action, or by it: the clocks cannot tell.
    if (when == aws::CreatedWhen::about) {
        return aws::ReadBackFinding::undecidedBy(label + " exists, created at " + aws::formatRfc3339(*created).substr(11, 8) +
                                                 ", about when this action began: it may have been made by someone else.");
    }
    return aws::ReadBackFinding::madeByThisCall();
}

std::string findsNoneYet(std::string_view what) {
    return "Reading it back finds no " + std::string(what) + " yet; a new one may take a few seconds to show.";
}

aws::ReadBackFinding notMade(std::string_view kind, std::string_view name) {
    // What the read shows, no more: a create that arrived late, or that the service has not made
    // visible yet (IAM spreads its changes over a few seconds), may still show.
    return aws::ReadBackFinding::undecidedBy(findsNoneYet(std::string(kind) + " '" + std::string(name) + "'"));
}

}  // namespace pelko
