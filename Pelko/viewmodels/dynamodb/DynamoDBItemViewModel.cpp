#include "Pelko/viewmodels/dynamodb/DynamoDBItemViewModel.h"

#include "Pelko/aws/JsonDocument.h"
#include "Pelko/services/DynamoDBService.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace pelko {

namespace {

// Where the page after one ending with `lastEvaluatedKey` starts, as the pager keeps it.
PageToken startKeyToken(const aws::AttributeMap& lastEvaluatedKey) {
    if (lastEvaluatedKey.empty()) return {};
    return PageToken(aws::toWire(lastEvaluatedKey).dump());
}

aws::AttributeMap startKeyOf(const PageToken& token) {
    if (!token) return {};
    return aws::fromWireMap(nlohmann::json::parse(*token));
}

}  // namespace

const QStringList& DynamoDBItemViewModel::sortKeyConditions() {
    static const QStringList conditions{"=", "<", "<=", ">", ">=", "begins_with", "between"};
    return conditions;
}

QStringList DynamoDBItemViewModel::sortKeyConditionsFor(const std::optional<std::string>& keyType) {
    QStringList conditions = sortKeyConditions();
    if (keyType && *keyType != "S" && *keyType != "B") conditions.removeAll(QStringLiteral("begins_with"));
    return conditions;
}

QStringList DynamoDBItemViewModel::offeredSortKeyConditions() const {
    const DynamoDBTable* table = describedTable();
    const auto sortKey = table ? table->sortKeyName() : std::nullopt;
    if (!sortKey) return sortKeyConditions();
    return sortKeyConditionsFor(table->attributeType(*sortKey));
}

DynamoDBItemViewModel::DynamoDBItemViewModel(QObject* parent)
    : ChildListViewModel([this](const DynamoDBItem& item) { return rowIdOf(item); }, nameChoice, parent),
      service_(std::make_shared<DynamoDBService>()) {
    // Every attribute's name and the value as the table shows it.
    searchRowsBy([](const DynamoDBItem& item, SearchFields& fields) {
        for (const aws::AttributeMap::Entry& entry : item.attributes) {
            fields.add(entry.first);
            fields.add(dynamoDBDisplayValue(entry.second));
        }
    });
}

DynamoDBItemViewModel::~DynamoDBItemViewModel() = default;

QString DynamoDBItemViewModel::rowIdOf(const DynamoDBItem& item) const {
    const DynamoDBTable* table = describedTable();
    if (!table || table->keySchema.empty()) return qs(item.id());
    std::vector<std::string> keyNames;
    for (const DynamoDBKeySchemaElement& key : table->keySchema) keyNames.push_back(key.attributeName);
    return qs(dynamoDBKeyId(item.attributes, keyNames));
}

QString DynamoDBItemViewModel::notConfiguredText() const {
    return notConfiguredTextOf(service_);
}

// --- State setters (equal values notify nobody; the description always notifies).

void DynamoDBItemViewModel::setSelectedTable(std::optional<DynamoDBTable> table) {
    selectedTable_ = std::move(table);
    // The condition kept from another table may be one this table's sort key does not take.
    const bool conditionDropped = !offeredSortKeyConditions().contains(querySortKeyCondition_);
    if (conditionDropped) querySortKeyCondition_ = QStringLiteral("=");
    emit selectedTableChanged();
    if (conditionDropped) emit queryChanged();
}

const DynamoDBTable* DynamoDBItemViewModel::describedTable() const {
    if (!selectedTable_ || selectedTableName().isEmpty() || qs(selectedTable_->tableName) != selectedTableName())
        return nullptr;
    return &*selectedTable_;
}

void DynamoDBItemViewModel::setQueryMode(bool on) {
    if (on == queryMode_) return;
    queryMode_ = on;
    emit queryChanged();
}

void DynamoDBItemViewModel::setQueryPartitionKeyValue(const QString& value) {
    if (value == queryPartitionKeyValue_) return;
    queryPartitionKeyValue_ = value;
    emit queryChanged();
}

void DynamoDBItemViewModel::setQuerySortKeyCondition(const QString& condition) {
    if (condition == querySortKeyCondition_) return;
    querySortKeyCondition_ = condition;
    emit queryChanged();
}

void DynamoDBItemViewModel::setQuerySortKeyValue(const QString& value) {
    if (value == querySortKeyValue_) return;
    querySortKeyValue_ = value;
    emit queryChanged();
}

void DynamoDBItemViewModel::setQuerySortKeyValue2(const QString& value) {
    if (value == querySortKeyValue2_) return;
    querySortKeyValue2_ = value;
    emit queryChanged();
}

void DynamoDBItemViewModel::parentChanged() {
    listing_.reset();
    const bool queryWasShown = queryMode_ || !queryPartitionKeyValue_.isEmpty() || !querySortKeyValue_.isEmpty() ||
                               !querySortKeyValue2_.isEmpty();
    queryMode_ = false;
    queryPartitionKeyValue_.clear();
    querySortKeyValue_.clear();
    querySortKeyValue2_.clear();
    if (queryWasShown) emit queryChanged();
}

void DynamoDBItemViewModel::clearForContextChange() {
    ChildListViewModel::clearForContextChange();
    listing_.reset();
    if (selectedTable_) setSelectedTable(std::nullopt);
}

std::function<std::vector<std::string>()> DynamoDBItemViewModel::parentsWork(const QString& profile,
                                                                            const QString& region) {
    return onNewClient(service_, profile, region, &DynamoDBService::listTables);
}

// --- Pages

void DynamoDBItemViewModel::loadItems(Finished finished) {
    if (selectedTableName().isEmpty()) {
        if (finished) finished();
        return;
    }
    startListing(std::nullopt, std::move(finished));
}

bool DynamoDBItemViewModel::canRunQuery() const {
    const DynamoDBTable* table = describedTable();
    return table && table->partitionKeyName() && !queryPartitionKeyValue_.trimmed().isEmpty();
}

void DynamoDBItemViewModel::runQuery() {
    if (!canRunQuery()) return;
    const DynamoDBTable& table = *describedTable();
    QuerySpec query;
    try {
        // Each value with its key's own type: DynamoDB compares a key only with a value of that type.
        auto typed = [&table](const std::string& name, const QString& text) {
            return dynamoDBKeyValue(name, table.attributeType(name), utf8(text));
        };
        query.partitionKeyName = *table.partitionKeyName();
        query.partitionKeyValue = typed(query.partitionKeyName, queryPartitionKeyValue_.trimmed());
        const QString sortValue = querySortKeyValue_.trimmed();
        if (table.sortKeyName() && !sortValue.isEmpty()) {
            query.sortKeyName = table.sortKeyName();
            query.condition = utf8(querySortKeyCondition_);
            query.sortKeyValue = typed(*query.sortKeyName, sortValue);
            const QString upper = querySortKeyValue2_.trimmed();
            if (querySortKeyCondition_ == QLatin1String("between") && !upper.isEmpty())
                query.sortKeyValue2 = typed(*query.sortKeyName, upper);
        }
    } catch (const std::invalid_argument& error) {
        setErrorMessage(qs(error.what()));
        return;
    }
    startListing(std::move(query), {});
}

void DynamoDBItemViewModel::startListing(std::optional<QuerySpec> query, Finished finished) {
    listing_ = std::move(query);
    loadChildren(std::move(finished));
}

DynamoDBItemViewModel::ChildPage DynamoDBItemViewModel::childPage(const QString& tableName) {
    // The description the first page needs, when the chosen table has none yet; the worker fills it
    // before the page is handed back.
    const bool describe = !selectedTable_ || qs(selectedTable_->tableName) != tableName;
    described_ = std::make_shared<std::optional<DynamoDBTable>>();
    return [service = inContext(service_), table = utf8(tableName), query = listing_, describe,
            described = described_](const PageToken& page) {
        // The profile and region the table was listed in.
        auto bound = service();
        if (describe) *described = bound->describeTable(table);
        const aws::AttributeMap startKey = startKeyOf(page);
        DynamoDBService::ItemPage items;
        if (query) {
            std::optional<DynamoDBService::SortKeyCondition> sortKey;
            if (query->sortKeyName)
                sortKey = DynamoDBService::SortKeyCondition{*query->sortKeyName, query->condition,
                                                            query->sortKeyValue, query->sortKeyValue2};
            items = bound->query(table, query->partitionKeyName, query->partitionKeyValue, sortKey, kPageSize,
                                 startKey);
        } else {
            items = bound->scan(table, kPageSize, startKey);
        }
        return Page<DynamoDBItem>{std::move(items.items), startKeyToken(items.lastEvaluatedKey)};
    };
}

void DynamoDBItemViewModel::pageSettled() {
    // Only the newest page lands, and described_ is its request's.
    if (described_ && *described_) setSelectedTable(std::move(**described_));
    described_.reset();
}

// --- The item editor

QString DynamoDBItemViewModel::editorText(const DynamoDBTable& table, const DynamoDBItem* editing) {
    if (editing) return qs(DynamoDBItemJSONConverter::toJSON(editing->attributes));
    // Each key as its type is written: a number key as a number, a string or binary one (Base64
    // text) as an empty string to fill in.
    aws::AttributeMap keys;
    auto blank = [&table](const std::string& name) {
        return table.attributeType(name) == "N" ? aws::AttributeValue::N("0") : aws::AttributeValue::S("");
    };
    if (const auto name = table.partitionKeyName()) keys.set(*name, blank(*name));
    if (const auto name = table.sortKeyName()) keys.set(*name, blank(*name));
    return qs(DynamoDBItemJSONConverter::toJSON(keys));
}

namespace {

// The text of a key check that fails, or none: `kind` is "partition", "sort" or "index". A table
// key must be there; an index key may be left out (the item is then in no index of it). A key that
// is there is not empty and takes its type from the table's AttributeDefinitions
// (dynamoDBTypedKey), as the service compares a key only with a value of its own type and refuses
// an item whose index key is of another.
std::optional<QString> keyCheck(aws::AttributeMap& item, const DynamoDBTable& table, const std::string& keyName,
                                const QString& kind, bool required) {
    const QString quoted = QLatin1Char('"') + qs(keyName) + QLatin1Char('"');
    aws::AttributeValue* value = item.find(keyName);
    if (!value) {
        if (!required) return std::nullopt;
        return QStringLiteral("Missing required %1 key %2").arg(kind, quoted);
    }
    // Empty binary too: an edit keeps "" of a stored binary as one.
    using Type = aws::AttributeValue::Type;
    if ((value->type() == Type::S || value->type() == Type::B) && value->text().empty()) {
        QString title = kind;
        title[0] = title[0].toUpper();
        return QStringLiteral("%1 key %2 cannot be empty").arg(title, quoted);
    }
    try {
        *value = dynamoDBTypedKey(keyName, table.attributeType(keyName), std::move(*value));
    } catch (const std::invalid_argument& error) {
        return qs(error.what());
    }
    return std::nullopt;
}

// Whether `edited` is another item than `stored`: a key attribute missing from either or not the
// same value.
bool keyChanged(const aws::AttributeMap& edited, const aws::AttributeMap& stored, const std::vector<std::string>& keyNames) {
    return std::any_of(keyNames.begin(), keyNames.end(), [&](const std::string& name) {
        const aws::AttributeValue* before = stored.find(name);
        const aws::AttributeValue* after = edited.find(name);
        return !before || !after || !(*before == *after);
    });
}

}  // namespace

DynamoDBItemViewModel::ItemDraft DynamoDBItemViewModel::itemFromEditorText(const QString& text,
                                                                           const DynamoDBTable& table,
                                                                           const DynamoDBItem* editing) {
    ItemDraft draft;
    try {
        draft.item = DynamoDBItemJSONConverter::parse(utf8(text));
    } catch (const std::exception& error) {
        draft.error = qs(error.what());
        return draft;
    }
    const std::optional<std::string> partitionKey = table.partitionKeyName();
    const std::optional<std::string> sortKey = table.sortKeyName();
    if (partitionKey && (draft.error = keyCheck(draft.item, table, *partitionKey, QStringLiteral("partition"), true)))
        return draft;
    if (sortKey && (draft.error = keyCheck(draft.item, table, *sortKey, QStringLiteral("sort"), true))) return draft;
    const std::vector<std::string> keyNames = table.keyNames();
    if (editing) {
        // A stored binary that keys an index, given text, is judged by its key check, whose words
        // name the key; every other value by what it was stored as, below.
        for (const DynamoDBAttributeDefinition& definition : table.attributeDefinitions) {
            const std::string& name = definition.attributeName;
            if (definition.attributeType != "B" || std::find(keyNames.begin(), keyNames.end(), name) != keyNames.end())
                continue;
            const aws::AttributeValue* before = editing->attributes.find(name);
            const aws::AttributeValue* after = draft.item.find(name);
            if (before && after && before->type() == aws::AttributeValue::Type::B &&
                after->type() == aws::AttributeValue::Type::S &&
                (draft.error = keyCheck(draft.item, table, name, QStringLiteral("index"), false)))
                return draft;
        }
        // A stored set or binary given what cannot be of its type, a set emptied or given a member
        // twice is refused here, and nothing is sent.
        try {
            draft.item = DynamoDBItemJSONConverter::keepingStoredValues(std::move(draft.item), editing->attributes);
        } catch (const std::invalid_argument& error) {
            draft.error = qs(error.what());
            return draft;
        }
    }

    // Every other attribute the definitions name keys an index. An edit of the same item leaves a
    // value it did not change as stored, though of another type than the index's (an index made
    // after the item was written): only what the user changed is sent.
    const aws::AttributeMap* kept =
        editing && !keyChanged(draft.item, editing->attributes, keyNames) ? &editing->attributes : nullptr;
    for (const DynamoDBAttributeDefinition& definition : table.attributeDefinitions) {
        const std::string& name = definition.attributeName;
        if (std::find(keyNames.begin(), keyNames.end(), name) != keyNames.end()) continue;
        if (kept) {
            const aws::AttributeValue* before = kept->find(name);
            const aws::AttributeValue* after = draft.item.find(name);
            if (before && after && *before == *after) continue;
        }
        if ((draft.error = keyCheck(draft.item, table, name, QStringLiteral("index"), false))) return draft;
    }
    return draft;
}

// --- Actions

namespace {

// An action without a table to act on sends nothing; before any load that is the "not configured"
// failure like every other action's.
[[noreturn]] void refuseWithoutTable(bool configured) {
    if (!configured) throw DynamoDBServiceError::notConfigured();
    throw std::runtime_error("No table selected.");
}

}  // namespace

void DynamoDBItemViewModel::writeItem(std::function<void(const DynamoDBService&, const std::string&)> write,
                                      ActionDone<void> done) {
    // Only a described table is written to: the key names the write rests on are its.
    const DynamoDBTable* table = describedTable();
    performAction(
        [service = inContext(service_), table = table ? table->tableName : std::string(), write = std::move(write),
         configured = context().profile.has_value()] {
            if (table.empty()) refuseWithoutTable(configured);
            write(*service(), table);
        },
        std::move(done), [this](Finished finish) { loadItems(std::move(finish)); });
}

void DynamoDBItemViewModel::createItem(const aws::AttributeMap& item, ActionDone<void> done) {
    const DynamoDBTable* table = describedTable();
    std::vector<std::string> keyNames = table ? table->keyNames() : std::vector<std::string>();
    writeItem([item, keyNames](const DynamoDBService& service,
                               const std::string& tableName) { service.createItem(tableName, item, keyNames); },
              std::move(done));
}

void DynamoDBItemViewModel::saveItem(const DynamoDBItem& original, const aws::AttributeMap& edited,
                                     ActionDone<void> done) {
    const DynamoDBTable* table = describedTable();
    const std::vector<std::string> keyNames = table ? table->keyNames() : std::vector<std::string>();
    if (keyChanged(edited, original.attributes, keyNames)) {
        // Another key is another item: it is created, and the one edited stays as it was.
        createItem(edited, std::move(done));
        return;
    }
    aws::AttributeMap key;
    for (const std::string& name : keyNames) key.set(name, original.attributes.at(name));
    DynamoDBItemChanges changes = dynamoDBItemChanges(edited, original.attributes);
    writeItem(
        [key, changes = std::move(changes)](const DynamoDBService& service, const std::string& tableName) {
            if (changes.empty()) return;  // nothing to write
            service.updateItem(tableName, key, changes.set, changes.removed);
        },
        std::move(done));
}

void DynamoDBItemViewModel::deleteItem(const DynamoDBItem& item, ActionDone<void> done) {
    const DynamoDBTable* table = describedTable();
    aws::AttributeMap key;
    std::string tableName;
    if (table) {
        tableName = table->tableName;
        for (const DynamoDBKeySchemaElement& element : table->keySchema) {
            if (const aws::AttributeValue* value = item.attributes.find(element.attributeName))
                key.set(element.attributeName, *value);
        }
    }
    const QString rowId = rowIdOf(item);
    performAction(
        [service = inContext(service_), tableName, key, configured = context().profile.has_value()] {
            if (tableName.empty()) refuseWithoutTable(configured);
            service()->deleteItem(tableName, key);
        },
        std::move(done), [this, rowId, table = qs(tableName)](Finished finish) {
            // A row of the same key in a table chosen since is another item.
            if (selectedTableName() == table) {
                removeItem(rowId);
                if (selectedId() == rowId) clearSelection();
            }
            finish();
        });
}

}  // namespace pelko

#include "moc_DynamoDBItemViewModel.cpp"
