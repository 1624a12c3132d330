/*
 * Joins the Lambda function rows to two side fetches, one for the selected function's tags and one
 * for the newest invocation. A selection change or a load starts a tag read for the ARN noted in
 * tagsArn_, and applyFetchedTags writes the answer into the row so that list and fetch agree. A
 * tag edit changes the row first, then takes the same path. Requests capture their service context
 * and UTF-8 copies of their arguments when they are started, not when they run.
 */
#include "Pelko/viewmodels/lambda/LambdaViewModel.h"

#include "Pelko/services/LambdaService.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

// Rows are identified by ARN, so selectedId, itemWithId and editItem deal in ARNs, while invoking,
// deleting and configuring take the function name.
LambdaViewModel::LambdaViewModel(QObject* parent)
    : ListViewModel([](const LambdaFunction& f) { return qs(f.functionArn); }, parent),
      service_(std::make_shared<LambdaService>()) {
    // The search text, lower-cased and not trimmed, in the name, runtime, state label or description.
    searchRowsBy([](const LambdaFunction& f, SearchFields& fields) {
        fields.add(f.functionName);
        fields.add(f.runtime);
        fields.add(f.state.label());
        fields.add(f.description);
    });
    connect(this, &ListViewModelBase::selectedIdsChanged, this, &LambdaViewModel::onSelectionChanged);
    // A load brings rows without tags: the selected function's are read again.
    connect(this, &ListViewModelBase::itemsChanged, this, [this] {
        // applyFetchedTags edits a row itself; without the edit check that write would start
        // another tag read.
        if (!lastChangeWasEdit() && selectedItem()) refreshSelectedTags();
    });
    connect(&tags_, &SideFetchBase::changed, this, &LambdaViewModel::applyFetchedTags);
    const auto showFailure = [this](const std::exception_ptr& error) { setErrorMessage(userFacingMessage(error)); };
    tags_.setFailureHandler(showFailure);
    invocation_.setFailureHandler(showFailure);
}

LambdaViewModel::~LambdaViewModel() = default;

QString LambdaViewModel::notConfiguredText() const {
    return notConfiguredTextOf(service_);
}

void LambdaViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &LambdaService::listFunctions, std::move(finished));
}

void LambdaViewModel::clearForContextChange() {
    ListViewModel::clearForContextChange();
    // If the old ARN stayed here, onSelectionChanged would take the same ARN, selected again
    // later, as already handled and read no tags.
    tagsArn_.clear();
    tags_.reset();
    invocation_.reset();
    emit contextChanged();
}

// ---- Invocation

void LambdaViewModel::invokeFunction(const QString& functionName, const QString& payload,
                                     std::function<void(AsyncResult<Invocation>)> done) {
    setErrorMessage(std::nullopt);
    invocation_.fetch(
        [service = inContext(service_), name = utf8(functionName), body = utf8(payload)] {
            const LambdaService::InvokeResult result = service()->invoke(name, body);
            // The response is appended after arg() has run, so a "%1" inside it stays untouched. A
            // code of 200 gives "Status: 200", an empty line, then the response.
            return std::optional<Invocation>(Invocation{
                QStringLiteral("Status: %1\n\n").arg(result.statusCode) + qs(result.responseText), qs(result.logText)});
        },
        [done = std::move(done)](AsyncResult<std::optional<Invocation>> result) {
            if (!done) return;
            // The worker returns a filled optional whenever it succeeds, so the dereference holds.
            if (result.ok()) done(AsyncResult<Invocation>::success(*result.value()));
            else done(AsyncResult<Invocation>::failure(result.error()));
        });
}

// ---- Actions

void LambdaViewModel::deleteFunction(const QString& functionName, ActionDone<void> done) {
    // The row stays until the next load.
    performAction([service = inContext(service_), name = utf8(functionName)] { service()->deleteFunction(name); },
                  std::move(done));
}

void LambdaViewModel::updateConfiguration(const QString& functionName, std::optional<std::int64_t> memorySize,
                                          std::optional<std::int64_t> timeout, ActionDone<void> done) {
    // The row keeps its old values until the next load.
    performAction([service = inContext(service_), name = utf8(functionName), memorySize, timeout] {
        service()->updateFunctionConfiguration(name, memorySize, timeout, std::nullopt);
    },
                  std::move(done));
}

void LambdaViewModel::addTag(const QString& functionArn, const QString& key, const QString& value,
                             ActionDone<void> done) {
    performAction([service = inContext(service_), arn = utf8(functionArn), k = utf8(key), v = utf8(value)] {
        service()->tagResource(arn, {{k, v}});
    },
                  std::move(done), [this, functionArn, k = utf8(key), v = utf8(value)](Finished finish) {
                      // Replaces the value of an existing key or adds a new one; the row's other
                      // tags stay.
                      afterTagChange(functionArn, [&](TagMap& tags) { tags[k] = v; });
                      finish();
                  });
}

void LambdaViewModel::removeTag(const QString& functionArn, const QString& key, ActionDone<void> done) {
    performAction([service = inContext(service_), arn = utf8(functionArn), k = utf8(key)] {
        service()->untagResource(arn, {k});
    },
                  std::move(done), [this, functionArn, k = utf8(key)](Finished finish) {
                      afterTagChange(functionArn, [&](TagMap& tags) { tags.erase(k); });
                      finish();
                  });
}

void LambdaViewModel::afterTagChange(const QString& functionArn, const std::function<void(TagMap&)>& change) {
    editItem(functionArn, [&](LambdaFunction& f) { change(f.tags); });
    // Another function may have been selected while the request ran; then only the row changes,
    // not the held tags.
    if (functionArn != tagsArn_) return;
    if (const LambdaFunction* f = itemWithId(functionArn)) tags_.setValue(FunctionTags{functionArn, f->tags});
    refreshSelectedTags();
}

// ---- Tags of the selected function

void LambdaViewModel::onSelectionChanged() {
    if (selectedId() == tagsArn_) return;
    refreshSelectedTags();
}

void LambdaViewModel::refreshSelectedTags() {
    // An id whose row is not in the list counts as no selection.
    tagsArn_ = selectedItem() ? selectedId() : QString();
    if (tagsArn_.isEmpty()) {
        // Also drops an answer still on its way for the function selected before.
        tags_.setValue(std::nullopt);
        return;
    }
    tags_.fetch([service = inContext(service_), arn = tagsArn_] {
        return std::optional<FunctionTags>(FunctionTags{arn, service()->listTags(utf8(arn))});
    });
}

const TagMap* LambdaViewModel::selectedFunctionTags() const {
    const auto& held = tags_.value();
    // The previous function's tags stay held while the next read runs, so the ARNs are compared;
    // on a mismatch the caller gets nullptr, not another function's tags.
    if (!held || held->functionArn.isEmpty() || held->functionArn != selectedId()) return nullptr;
    return &held->tags;
}

void LambdaViewModel::applyFetchedTags() {
    const auto& held = tags_.value();
    // During a read the held value is older than the answer awaited, so it is not written to the
    // row.
    if (!held || tags_.isLoading()) return;
    const LambdaFunction* row = itemWithId(held->functionArn);
    // Equal tags end the chain: after afterTagChange the row already has them and needs no second
    // edit.
    if (!row || row->tags == held->tags) return;
    // held refers into tags_, so the edit works from a copy.
    const TagMap tags = held->tags;
    editItem(held->functionArn, [&](LambdaFunction& f) { f.tags = tags; });
}

}  // namespace pelko

#include "moc_LambdaViewModel.cpp"
