#pragma once
// The state of the Lambda function screen: the functions of one region in the service's order, the
// search over name, runtime, state label and description, the selected function and its tags as
// AWS has them, the output of the newest invocation, and the function's actions.
//
// Every load builds a new Lambda client. The actions run in the newest load's account and region
// (before any load they fail with "Lambda service is not configured. Please select a profile and
// region." and send nothing). A deletion and a configuration change keep the row as it is until the
// next load; a tag change edits the row's tags and reads the function's tags again, so what the
// inspector shows is AWS's, also for tags added elsewhere. Follow-ups go by the action's own outcome.
//
// The selected function's tags and the invocation are side fetches: only the newest answer lands,
// and a change of profile or region drops both (and tells the open sheets to close, contextChanged).
// Payloads, responses, log tails and environment values are never written to a log.

#include "Pelko/models/TagMap.h"
#include "Pelko/models/lambda/LambdaFunction.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"
#include "Pelko/viewmodels/shared/SideFetch.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace pelko {

class LambdaService;

class LambdaViewModel : public ListViewModel<LambdaFunction> {
    Q_OBJECT
public:
    // What one invocation brought: "Status: <code>\n\n<payload>" and the decoded log tail.
    struct Invocation {
        QString result;
        QString logs;
    };
    // Tags as ListTags gave them, with the function they belong to.
    struct FunctionTags {
        QString functionArn;
        TagMap tags;
    };

    explicit LambdaViewModel(QObject* parent = nullptr);
    ~LambdaViewModel() override;

    const std::vector<LambdaFunction>& functions() const { return items(); }
    std::vector<LambdaFunction> filteredFunctions() const { return filteredItems(); }
    // The selected function among all functions (also one the search hides); nullptr when none.
    const LambdaFunction* selectedFunction() const { return selectedItem(); }

    QString notConfiguredText() const override;

    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    // --- Invocation. `done` hears the call's own outcome (unless a newer invocation superseded it).
    void invokeFunction(const QString& functionName, const QString& payload,
                        std::function<void(AsyncResult<Invocation>)> done = {});
    bool isInvoking() const { return invocation_.isLoading(); }
    const std::optional<Invocation>& invocation() const { return invocation_.value(); }
    const SideFetchBase& invocationFetch() const { return invocation_; }

    // --- Actions.
    void deleteFunction(const QString& functionName, ActionDone<void> done = {});
    void updateConfiguration(const QString& functionName, std::optional<std::int64_t> memorySize,
                             std::optional<std::int64_t> timeout, ActionDone<void> done = {});
    // A function's tags are addressed by its ARN (bindResourceTags).
    QString tagTarget(const LambdaFunction& function) const { return QString::fromStdString(function.functionArn); }
    void addTag(const QString& functionArn, const QString& key, const QString& value, ActionDone<void> done = {});
    void removeTag(const QString& functionArn, const QString& key, ActionDone<void> done = {});

    // --- The selected function's tags: nullptr until ListTags answered for it.
    const TagMap* selectedFunctionTags() const;
    bool isLoadingTags() const { return tags_.isLoading(); }
    const SideFetchBase& tagsFetch() const { return tags_; }
    // Reads the selected function's tags again (none selected: forgets them).
    void refreshSelectedTags();

signals:
    // The profile or region changed: what was open for the old one (sheets, confirmations) closes.
    void contextChanged();

protected:
    void clearForContextChange() override;

private:
    void onSelectionChanged();
    void applyFetchedTags();
    // After a tag change AWS accepted: the row and the shown tags change at once, then are read again.
    void afterTagChange(const QString& functionArn, const std::function<void(TagMap&)>& change);

    std::shared_ptr<LambdaService> service_;
    SideFetch<std::optional<FunctionTags>> tags_{this, {.clearOnFailure = true}};
    SideFetch<std::optional<Invocation>> invocation_{this, {.clearOnStart = true, .clearOnFailure = true}};
    QString tagsArn_;
};

}  // namespace pelko
