#include "Pelko/services/ReadBack.h"

#include "Pelko/aws/DateTime.h"

namespace pelko {

std::string resourceLabel(std::string_view kind, std::string_view name) {
    return "The " + std::string(kind) + " '" + std::string(name) + "'";
}

aws::ReadBackFinding createdByName(const aws::ReadBackContext& context, std::string_view kind, std::string_view name,
                                   std::optional<aws::TimePoint> created, bool asSent, std::string_view otherwise) {
    const std::string label = resourceLabel(kind, name);
    if (!created) return aws::ReadBackFinding::notDone(label + " exists; its creation time is not known.");
    if (!context.createdSinceTheCallBegan(*created)) {
        return aws::ReadBackFinding::notDone(label + " exists, created on " + aws::formatRfc3339(*created) +
                                             ", before this action.");
    }
    if (!asSent) {
        return aws::ReadBackFinding::notDone(label + " was created just now, but " +
                                             std::string(otherwise.empty() ? "not as this action asked" : otherwise) + ".");
    }
    return aws::ReadBackFinding::madeByThisCall();
}

aws::ReadBackFinding notMade(std::string_view kind, std::string_view name) {
    // What the read shows, no more: a create that arrived late, or that the service has not made
    // visible yet (IAM spreads its changes over a few seconds), may still show.
    return aws::ReadBackFinding::notDone("Reading it back finds no " + std::string(kind) + " '" + std::string(name) + "'.");
}

}  // namespace pelko
