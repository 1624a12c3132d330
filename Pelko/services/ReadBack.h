#pragma once
// The findings the services' read-backs share (see aws::CallOptions::readBack): a create by name is
// done when the resource of that name was surely created since the call began and holds what was
// sent; otherwise the finding says what the read shows, and whether the write may have been carried
// out all the same.

#include "Pelko/aws/AwsClient.h"

#include <optional>
#include <string>
#include <string_view>

namespace pelko {

// "The user 'alice'": what the texts call a resource.
std::string resourceLabel(std::string_view kind, std::string_view name);

// The finding of a create by name whose resource was read back. `created`: its creation time (none
// when the answer gave none, which proves nothing). `asSent`: whether the rest of what the read
// shows is what the call sent; `otherwise` says how it differs when not ("with another value").
aws::ReadBackFinding createdByName(const aws::ReadBackContext& context, std::string_view kind, std::string_view name,
                                   std::optional<aws::TimePoint> created, bool asSent = true,
                                   std::string_view otherwise = {});

// Whether a resource created at `created` (none: not known) was surely there before the call began.
bool thereBefore(const aws::ReadBackContext& context, std::optional<aws::TimePoint> created);

// The finding of a create whose resource the read did not find: the create may still show.
aws::ReadBackFinding notMade(std::string_view kind, std::string_view name);

// "Reading it back finds no user 'alice' yet; ...": what notMade says of `what`.
std::string findsNoneYet(std::string_view what);

}  // namespace pelko
