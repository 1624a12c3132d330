#pragma once
// The read-backs the services share (see aws::CallOptions::readBack): a create by name reads the
// name before its first attempt and again after an uncertain one, and is done when the name was
// free before and is taken after by a resource that holds what was sent; a delete is done when the
// resource is gone (or going). Otherwise the finding says what the read shows, and whether the write
// may have been carried out all the same.

#include "Pelko/aws/AwsClient.h"
#include "Pelko/aws/AwsError.h"
#include "Pelko/services/CancellationToken.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko {

// "The user 'alice'": what the texts call a resource.
std::string resourceLabel(std::string_view kind, std::string_view name);

// `options` with a read-back that first reads what the write acts on as it stands before the first
// attempt (`before`), and after an uncertain attempt judges with what that read found (`after`;
// none when the read failed, or was refused: the read-back then judges without it). The action's
// cancellation during the read ends the action, and so do credentials that cannot be had (the user
// declined an MFA code): the write would need the same, and ask again. `codes`: as
// aws::readingBack's.
template <typename Before>
aws::CallOptions readingBefore(
    aws::CallOptions options, std::function<Before(aws::AwsClient&)> before,
    std::function<aws::ReadBackFinding(const aws::ReadBackContext&, const std::optional<Before>&)> after,
    std::vector<std::string> codes = {}) {
    options.readBack = nullptr;
    options.readBackCodes = std::move(codes);
    options.readBefore = [before = std::move(before), after = std::move(after)](aws::AwsClient& client) -> aws::ReadBack {
        std::optional<Before> found;
        try {
            found = before(client);
        } catch (const OperationCancelled&) {
            throw;
        } catch (const aws::AwsClientError& e) {
            if (e.kind() == aws::AwsClientError::Kind::credentials) throw;
        } catch (const std::exception&) {
            // Not known: what was there before is left to the clocks.
        }
        return [after, found = std::move(found)](const aws::ReadBackContext& context) { return after(context, found); };
    };
    return options;
}

// What a read of a resource by its name found of it.
struct FoundByName {
    // Its creation time; none when the read gives none (which proves nothing).
    std::optional<aws::TimePoint> created = std::nullopt;
    // Whether the rest of what the resource holds is what the create sent: asked only after the
    // write, and only when it decides (it may read more). Null: there is nothing more to compare.
    std::function<bool()> asSent = nullptr;
    // How it differs when it is not as sent ("with another value").
    std::string otherwise = {};
};

// Reads the resource of one name through the client: none when there is none; throws when it
// cannot tell.
using ReadByName = std::function<std::optional<FoundByName>(aws::AwsClient&)>;

// `options` with the read-back of a create by name, `read` running before the first attempt and
// after an uncertain one. The create is done when the name was free before and is taken after by a
// resource as sent, unless the service's clock shows that resource surely created before the call
// (a read before that did not see it yet), and only where the answers' Dates bound that clock: a
// read before may miss what another made a moment before, and without the clock nothing shows the
// resource newer than the action. It is not done when the name was taken before. When the
// read before failed, the clocks alone judge: done only for a resource as sent that was surely
// created since the call began.
aws::CallOptions creatingByName(aws::CallOptions options, std::string kind, std::string name, ReadByName read);

// Whether a resource created at `created` (none: not known) was surely there before the call began.
bool thereBefore(const aws::ReadBackContext& context, std::optional<aws::TimePoint> created);

// The finding of a create whose resource the read did not find: the create may still show.
aws::ReadBackFinding notMade(std::string_view kind, std::string_view name);

// "Reading it back finds no user 'alice' yet; ...": what notMade says of `what`.
std::string findsNoneYet(std::string_view what);

// The finding of a write the read shows not carried out (a resource still there that the write
// deletes). After a refusal a retry met (ReadBackContext::metCode), the write was answered and is
// not done: `shows` says so. After an answer that was lost or a failure of the service, the last
// attempt may still be on its way: undecided, and `yet` says so ("... is not marked for deletion
// yet.").
aws::ReadBackFinding notCarriedOut(const aws::ReadBackContext& context, std::string shows, std::string yet);

}  // namespace pelko
