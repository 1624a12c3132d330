/*
 * Runs the table screen's reads and writes and folds their answers into the name list, a cache of
 * descriptions and the data held for one shown table. A selection change starts a chain in which
 * each step begins from the answer to the one before: description, tags, exports, time to live.
 * Two pieces of state tie the steps together: generation_ goes up whenever the cache is emptied,
 * and shownTable_ names the table the chain works for, so a step can check both before it goes on.
 * Writes run as actions whose follow-up edits the held state and then calls finish.
 */
#include "Pelko/viewmodels/dynamodb/DynamoDBTableViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

#include <algorithm>

namespace pelko {

// A row's id is the table name itself, so selectedId(), the keys of tables_ and the name sent to
// the service are the same text in QString or UTF-8 form.
DynamoDBTableViewModel::DynamoDBTableViewModel(QObject* parent)
    : ListViewModel([](const std::string& name) { return qs(name); }, parent) {
    searchRowsBy([](const std::string& name, SearchFields& fields) {
        fields.add(name);
    });
    connect(this, &ListViewModelBase::selectedIdsChanged, this, &DynamoDBTableViewModel::onSelectionChanged);
    // A failed side read reports here through errorMessage, which lets the callbacks further down
    // look only at success or ignore the result.
    for (SideFetchBase* fetch : std::initializer_list<SideFetchBase*>{&detail_, &tags_, &ttl_, &exports_}) {
        fetch->setFailureHandler([this](const std::exception_ptr& error) { setErrorMessage(userFacingMessage(error)); });
    }
}

DynamoDBTableViewModel::~DynamoDBTableViewModel() = default;

QString DynamoDBTableViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

void DynamoDBTableViewModel::load(const QString& profile, const QString& region, Finished finished) {
    startLoad(
        profile, region,
        [service = service_, p = utf8(profile), r = utf8(region), prepare = preparer()] {
            service->resetConfiguration();
            return prepare(service->configure(p, r)->listTables());
        },
        [this](PreparedItems names) {
            // The counter moves together with the clearing: a description asked for at generation
            // 4 that arrives at 5 fails the comparison in loadTableDetail and stays out of the new
            // cache.
            ++generation_;
            tables_.clear();
            setPreparedItems(std::move(names));
            emit tablesChanged();
        },
        std::move(finished));
}

void DynamoDBTableViewModel::clearItems() {
    ++generation_;
    tables_.clear();
    ListViewModel::clearItems();
    emit tablesChanged();
}

void DynamoDBTableViewModel::clearForContextChange() {
    ListViewModel::clearForContextChange();
    shownTable_.clear();
    for (SideFetchBase* fetch : std::initializer_list<SideFetchBase*>{&detail_, &tags_, &ttl_, &exports_}) fetch->reset();
    // shownTable_ is already empty here, so a released waiter that belongs to the selection chain
    // fails its stillShowing check and starts no further read.
    releaseExportWaiters();
}

// ---- Descriptions

const DynamoDBTable* DynamoDBTableViewModel::table(const QString& name) const {
    // The result points into the hash and holds only until tables_ next changes, so copy what has
    // to outlast that, as the chain does with the ARN.
    const auto found = tables_.constFind(name);
    return found == tables_.constEnd() ? nullptr : &*found;
}

void DynamoDBTableViewModel::loadTableDetail(const QString& name, std::function<void(bool)> done) {
    // On a cache hit done runs before this method returns, so callers must have their own state
    // ready before they call.
    if (tables_.contains(name)) {
        if (done) done(true);
        return;
    }
    detail_.fetch([service = inContext(service_), n = utf8(name)] { return service()->describeTable(n); },
                  [this, name, generation = generation_, done = std::move(done)](AsyncResult<DynamoDBTable> result) {
                      // An answer from an earlier generation ends here without calling done.
                      if (generation != generation_) return;
                      if (result.ok()) {
                          tables_.insert(name, result.value());
                          // The row's status, item and size cells read the cache.
                          editItem(name, [](std::string&) {});
                          emit tablesChanged();
                      }
                      if (done) done(result.ok());
                  });
}

// ---- The selected table's data

void DynamoDBTableViewModel::onSelectionChanged() {
    const QString name = selectedId();
    // The signal can fire while the single selected id stays the same; the data already held or
    // being read is then kept.
    if (name == shownTable_) return;
    clearSelectedTableData();
    // This has to be set before the load: with a cached description the chain's first callback
    // runs inside the call and compares against shownTable_.
    shownTable_ = name;
    if (!name.isEmpty()) loadSelectedTableData(name);
}

// detail_ is left alone, since a description is cached under its own name whichever table is
// shown.
void DynamoDBTableViewModel::clearSelectedTableData() {
    // setValue drops the answers still on their way for the table shown before.
    tags_.setValue({});
    ttl_.setValue({});
    exports_.setValue({});
    releaseExportWaiters();
}

void DynamoDBTableViewModel::loadSelectedTableData(const QString& name) {
    const std::uint64_t generation = generation_;
    loadTableDetail(name, [this, name, generation](bool described) {
        if (!stillShowing(name, generation)) return;
        // Tags and exports are asked for by ARN, which only the description supplies. Time to live
        // needs just the name, so it is still read.
        if (!described) {
            loadTimeToLiveOf(name);
            return;
        }
        const std::string arn = tables_.value(name).tableArn;
        tags_.fetch([service = inContext(service_), arn] { return service()->listTagsOfResource(arn); },
                    [this, name, arn, generation](AsyncResult<TagMap>) {
                        if (!stillShowing(name, generation)) return;
                        loadExportsOf(arn, [this, name, generation] {
                            if (stillShowing(name, generation)) loadTimeToLiveOf(name);
                        });
                    });
    });
}

void DynamoDBTableViewModel::loadTimeToLiveOf(const QString& name) {
    ttl_.fetch([service = inContext(service_), n = utf8(name)] { return service()->describeTimeToLive(n); });
}

void DynamoDBTableViewModel::loadExports(Finished finished) {
    const DynamoDBTable* shown = table(shownTable_);
    // With no shown table or no description there is no ARN to ask with, so finished is called at
    // once.
    if (shownTable_.isEmpty() || !shown) {
        if (finished) finished();
        return;
    }
    loadExportsOf(shown->tableArn, std::move(finished));
}

void DynamoDBTableViewModel::loadExportsOf(const std::string& tableArn, Finished finished) {
    // Waiters share one list, and an answer releases all of them, whether it succeeded or not.
    // Being released means the wait is over, not that exports were read.
    if (finished) exportWaiters_.push_back(std::move(finished));
    exports_.fetch([service = inContext(service_), tableArn] { return service()->listExports(tableArn); },
                   [this](AsyncResult<std::vector<DynamoDBExport>>) { releaseExportWaiters(); });
}

void DynamoDBTableViewModel::releaseExportWaiters() {
    // The list is emptied before anyone is called, because a waiter may ask for exports again; its
    // push_back then goes to the fresh list and not into the vector being walked.
    std::vector<Finished> waiters = std::exchange(exportWaiters_, {});
    for (Finished& waiter : waiters) waiter();
}

bool DynamoDBTableViewModel::showsTableArn(const QString& tableArn) const {
    // Until the description is cached there is no ARN to compare, and the answer is false.
    const DynamoDBTable* shown = table(shownTable_);
    return !shownTable_.isEmpty() && shown && qs(shown->tableArn) == tableArn;
}

// ---- Actions

void DynamoDBTableViewModel::createTable(const DynamoDBCreateTableParams& params, ActionDone<void> done) {
    performAction([service = inContext(service_), params] { service()->createTable(params); }, std::move(done),
                  [this, name = params.tableName](Finished finish) {
                      // Set as a new list, so that the table shows the name at its sorted place.
                      std::vector<std::string> names = items();
                      // upper_bound relies on the names already being in std::string order, where
                      // capitals precede small letters: adding "beta" to "Zeta", "alpha" puts it
                      // last.
                      names.insert(std::upper_bound(names.begin(), names.end(), name), name);
                      setItems(std::move(names));
                      finish();
                  });
}

void DynamoDBTableViewModel::deleteTable(const QString& name, ActionDone<void> done) {
    performAction([service = inContext(service_), n = utf8(name)] { service()->deleteTable(n); }, std::move(done),
                  [this, name](Finished finish) {
                      removeItem(name);
                      // remove returns the number of entries taken out, so the signal is sent only
                      // when a description was really cached.
                      if (tables_.remove(name) > 0) emit tablesChanged();
                      if (selectedId() == name) clearSelection();
                      finish();
                  });
}

void DynamoDBTableViewModel::addTag(const QString& tableArn, const QString& key, const QString& value,
                                    ActionDone<void> done) {
    performAction([service = inContext(service_), arn = utf8(tableArn), k = utf8(key), v = utf8(value)] {
        service()->tagResource(arn, {{k, v}});
    },
                  std::move(done), [this, tableArn, key, value](Finished finish) {
                      // Into the tags of the table it was made for, also when they are still being
                      // read: the read goes on and gets the change on top.
                      if (showsTableArn(tableArn))
                          tags_.edit([k = utf8(key), v = utf8(value)](TagMap& tags) { tags[k] = v; });
                      finish();
                  });
}

void DynamoDBTableViewModel::removeTag(const QString& tableArn, const QString& key, ActionDone<void> done) {
    performAction([service = inContext(service_), arn = utf8(tableArn), k = utf8(key)] {
        service()->untagResource(arn, {k});
    },
                  std::move(done), [this, tableArn, key](Finished finish) {
                      // The table is checked when the action has ended, not when it was started,
                      // as the selection may have moved meanwhile. Erasing a key that is not held
                      // changes nothing.
                      if (showsTableArn(tableArn)) tags_.edit([k = utf8(key)](TagMap& tags) { tags.erase(k); });
                      finish();
                  });
}

void DynamoDBTableViewModel::updateTimeToLive(const QString& tableName, const QString& attributeName, bool enabled,
                                              ActionDone<void> done) {
    performAction([service = inContext(service_), t = utf8(tableName), a = utf8(attributeName), enabled] {
        service()->updateTimeToLive(t, a, enabled);
    },
                  std::move(done), [this, tableName, attributeName, enabled](Finished finish) {
                      if (shownTable_ == tableName) {
                          // The held setting drops the attribute name when disabled: enabled =
                          // false with "expires" is kept as false and no name, although the
                          // request carried "expires".
                          const TimeToLive now{enabled, enabled ? std::optional<std::string>(utf8(attributeName))
                                                                : std::nullopt};
                          ttl_.edit([now](TimeToLive& ttl) { ttl = now; });
                      }
                      finish();
                  });
}

void DynamoDBTableViewModel::exportTable(const QString& tableArn, const QString& s3Bucket,
                                         const std::optional<QString>& s3Prefix, const QString& exportFormat,
                                         ActionDone<void> done) {
    std::optional<std::string> prefix;
    // A prefix that was not given stays nullopt, which keeps it distinct from one that was given.
    if (s3Prefix) prefix = utf8(*s3Prefix);
    performAction([service = inContext(service_), arn = utf8(tableArn), bucket = utf8(s3Bucket), prefix,
                   format = utf8(exportFormat)] { service()->exportTableToPointInTime(arn, bucket, prefix, format); },
                  std::move(done), [this, tableArn](Finished finish) {
                      const DynamoDBTable* shown = selectedTable();
                      // finish is handed over as an export waiter, so the action ends only once
                      // the new read is over. If another table is selected by then, it ends at
                      // once and nothing is read.
                      if (shown && qs(shown->tableArn) == tableArn) loadExportsOf(shown->tableArn, std::move(finish));
                      else finish();
                  });
}

}  // namespace pelko

#include "moc_DynamoDBTableViewModel.cpp"
