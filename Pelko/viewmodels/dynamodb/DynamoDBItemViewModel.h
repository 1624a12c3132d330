#pragma once
// The state of the item browser: the table names of one profile and region for the table picker,
// the chosen table and its description, one page of its items (a Scan page of 50, or a page of a
// key-condition Query), the search over that page, the chosen item, and the puts and deletes.
//
// The rows (items(), selectedId()) are the page on screen. isLoading() is the load of an item page,
// which is what the screen's content shows; isLoadingTables() is the load of the names, which the
// table picker shows. Only the name load tests for access denial.
//
// Rows are told apart by their key values (binary ones as Base64), not by DynamoDBItem::id(), which
// only summarises: two items whose binary keys have the same length share one id() but never one
// row id, so selection, edit and delete act on the item clicked.
//
// Pages: tokens()[i] holds where page i + 1 starts, as the wire JSON of the LastEvaluatedKey that
// ended page i. The listing on screen is a Scan (loadItems) or a Query (runQuery); next and
// previous pages continue that same listing, so a query's keys never start a Scan.
//
// Late answers never land: a page or query answer for a table no longer chosen, or superseded by a
// newer request, is dropped; a change of profile or region drops the names, the chosen table, its
// description, the rows, the paging and the selection before the names load again. Writes and
// deletes run in the newest load's account and region (before any load they fail with the
// service's "not configured" text and send nothing); a write's follow-up is page 1 again, a
// delete's the removal of its row (the page number stays).
//
// Writes: a created item never replaces one of the same key (the create is refused, "An item with
// this key already exists."); a saved edit sends only the attributes it changed and removed, and
// only to the item it was made from while that still exists. An edit that changed the key is a new
// item, created as above.

#include "Pelko/models/dynamodb/DynamoDBItem.h"
#include "Pelko/models/dynamodb/DynamoDBTable.h"
#include "Pelko/viewmodels/shared/ChildListViewModel.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

class DynamoDBService;

class DynamoDBItemViewModel : public ChildListViewModel<DynamoDBItem, std::string> {
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;
    // The sort-key comparisons the query knows, in the order the picker shows them.
    static const QStringList& sortKeyConditions();
    // Those it offers for a sort key of `keyType` ("S", "N", "B"; none when the table does not
    // say): begins_with only for a string or binary key, as the service refuses it on a number.
    static QStringList sortKeyConditionsFor(const std::optional<std::string>& keyType);
    // Those of the described table's sort key; all of them while no table is described. When a
    // description arrives whose sort key is not offered the chosen condition, it goes back to "=".
    QStringList offeredSortKeyConditions() const;

    explicit DynamoDBItemViewModel(QObject* parent = nullptr);
    ~DynamoDBItemViewModel() override;

    // --- Table names.
    QStringList tableNames() const { return parentChoices().ids(); }
    bool isLoadingTables() const { return isLoadingParents(); }
    // Empty: no table chosen.
    const QString& selectedTableName() const { return selectedParentId(); }
    // Choosing another table (or none) drops the rows, the selection, the paging and every page
    // still on its way for the old one, and returns the query controls to a scan with empty values
    // (the sort-key condition stays while the new table's sort key takes it). The screen then calls
    // loadItems().
    void setSelectedTableName(const QString& name) { selectParent(name); }

    // The table described last (possibly of a table chosen before); describedTable() is it only
    // while it describes the chosen table, and is what the key names come from.
    const std::optional<DynamoDBTable>& selectedTable() const { return selectedTable_; }
    const DynamoDBTable* describedTable() const;

    // --- The page on screen.
    bool isLoadingItems() const { return isLoading(); }
    const std::vector<PageToken>& pageKeys() const { return pager().tokens(); }
    // The row id of an item: its key values by the chosen table's key schema (every attribute's
    // value before the description has arrived).
    QString rowIdOf(const DynamoDBItem& item) const;

    // --- Query fields.
    bool queryMode() const { return queryMode_; }
    void setQueryMode(bool on);
    const QString& queryPartitionKeyValue() const { return queryPartitionKeyValue_; }
    void setQueryPartitionKeyValue(const QString& value);
    const QString& querySortKeyCondition() const { return querySortKeyCondition_; }
    void setQuerySortKeyCondition(const QString& condition);
    const QString& querySortKeyValue() const { return querySortKeyValue_; }
    void setQuerySortKeyValue(const QString& value);
    const QString& querySortKeyValue2() const { return querySortKeyValue2_; }
    void setQuerySortKeyValue2(const QString& value);
    // Whether runQuery() would ask: a described table with a partition key and a partition value
    // that is not blank.
    bool canRunQuery() const;
    // The query sends each key value with its key's type from the table's AttributeDefinitions (a
    // binary key's value typed as Base64); a value that cannot be of that type is refused in
    // errorMessage before anything is sent.

    QString notConfiguredText() const override;

    // Page 1 of a Scan of the chosen table, after its description when it is not at hand.
    void loadItems(Finished finished = {});
    // Page 1 of the key-condition query; nothing while canRunQuery() is false.
    void runQuery();

    // --- The item editor.
    // The editor's first text: `editing` as JSON, or for a new item an object of the table's key
    // names (sorted), each holding 0 when its type is a number, else "".
    static QString editorText(const DynamoDBTable& table, const DynamoDBItem* editing);
    // The item an editor text stands for, or the text of the first check it fails: the JSON itself,
    // then the partition key present, not "" and of its type, then the sort key likewise, then each
    // index key (every other attribute the AttributeDefinitions name, in their order) not "" and of
    // its type where the item has it. Each key takes its type from the table's AttributeDefinitions
    // (dynamoDBTypedKey): a canonical Base64 string is a binary key's bytes, a number or number
    // text a number key's number; anything else is refused with the query's text for that type
    // ("Index key "gb" cannot be empty" for an empty one). An edited item keeps what the JSON form
    // cannot carry of every value, at every level, as far as the edit allows
    // (DynamoDBItemJSONConverter::keepingStoredValues): list elements the user did not change keep
    // their types wherever they now stand, and a stored set or binary given what cannot be of its
    // type, a set emptied or given a member twice, is refused with its text (a stored binary that
    // keys an index, given text that is no Base64, with its key's text); an edit of the same item
    // (its key unchanged) leaves an index key value it did not change as stored.
    struct ItemDraft {
        std::optional<QString> error;
        aws::AttributeMap item;
    };
    static ItemDraft itemFromEditorText(const QString& text, const DynamoDBTable& table, const DynamoDBItem* editing);

    // --- Actions.
    // Writes `item` as a new item of the chosen table, refused when one of its key exists, then
    // page 1 of a Scan again; `done` hears the write's own outcome once that reload has ended.
    void createItem(const aws::AttributeMap& item, ActionDone<void> done = {});
    // Saves the edit of `original` to `edited` (as itemFromEditorText gives it): an UpdateItem of
    // the changed and removed attributes alone, nothing when nothing changed, a create when the key
    // changed; then page 1 as after a create.
    void saveItem(const DynamoDBItem& original, const aws::AttributeMap& edited, ActionDone<void> done = {});
    // Deletes the item by its key-schema attributes; its row leaves the page.
    void deleteItem(const DynamoDBItem& item, ActionDone<void> done = {});

signals:
    void selectedTableChanged();
    void queryChanged();

protected:
    std::function<std::vector<std::string>()> parentsWork(const QString& profile, const QString& region) override;
    // A page of the listing on screen (a Scan or the Query), after the table's description when the
    // chosen table has none yet.
    ChildPage childPage(const QString& table) override;
    // The description read with a page, before its rows: their ids come from its key names.
    void pageSettled() override;
    // The listing and the query controls belonged to the old table.
    void parentChanged() override;
    void clearForContextChange() override;

private:
    // What the listing on screen is: a Scan, or a Query with these values.
    struct QuerySpec {
        std::string partitionKeyName;
        aws::AttributeValue partitionKeyValue;
        std::optional<std::string> sortKeyName;
        std::string condition;
        aws::AttributeValue sortKeyValue;
        std::optional<aws::AttributeValue> sortKeyValue2;
    };

    void setSelectedTable(std::optional<DynamoDBTable> table);
    void startListing(std::optional<QuerySpec> query, Finished finished);
    // Runs `write` on the chosen table's name, then page 1 again.
    void writeItem(std::function<void(const DynamoDBService&, const std::string& table)> write, ActionDone<void> done);

    std::shared_ptr<DynamoDBService> service_;
    std::optional<DynamoDBTable> selectedTable_;
    std::optional<QuerySpec> listing_;
    // Filled by the newest page request's worker when it described the table.
    std::shared_ptr<std::optional<DynamoDBTable>> described_;

    bool queryMode_ = false;
    QString queryPartitionKeyValue_;
    QString querySortKeyCondition_ = QStringLiteral("=");
    QString querySortKeyValue_;
    QString querySortKeyValue2_;
};

}  // namespace pelko
