#pragma once
// The inspector of the item browser: "Item Detail" with the item's summary id, "Edit" and "Delete",
// the key attributes (partition key tagged HASH, sort key RANGE) and every other attribute in name
// order, each with its type and its value drawn by kind (lists and maps one level deep).
//
// It loads nothing and asks nothing: the screen hands it the item, the chosen table's description
// (none until it has arrived) and whether an action runs, and decides what Edit and Delete do.

#include "Pelko/models/dynamodb/DynamoDBItem.h"
#include "Pelko/models/dynamodb/DynamoDBTable.h"

#include "Pelko/views/frame/ResourceInspector.h"

#include <optional>
#include <set>
#include <string>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace pelko {

class BusyIndicator;
class BoundedLabel;

class DynamoDBItemDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit DynamoDBItemDetailView(QWidget* parent = nullptr);

    void setItem(const DynamoDBItem& item, const std::optional<DynamoDBTable>& table);
    void setPerformingAction(bool busy);

    // The names of the table's own key schema (empty without a description).
    static std::set<std::string> keyAttributeNames(const std::optional<DynamoDBTable>& table);

    BoundedLabel* idLabel() const;
    QPushButton* editButton() const { return edit_; }
    BusyIndicator* busyIndicator() const { return busy_; }
    // The block of one attribute ("attribute:" + name), nullptr when not shown.
    QWidget* attributeBlock(const QString& name) const;
    // The attribute names in the order they are shown, key attributes first.
    QStringList shownAttributeNames() const;

signals:
    void editRequested();
    void deleteRequested();

private:
    QPushButton* edit_;
    QPushButton* delete_;
};

}  // namespace pelko
