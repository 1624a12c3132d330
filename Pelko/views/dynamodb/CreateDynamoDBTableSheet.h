#pragma once
// "Create Table": a table's name, its partition key and optional sort key (each String, Number or
// Binary), its billing mode (On-Demand, or Provisioned with read and write capacity units) and any
// number of global secondary indexes, each with its keys and projection. Names are sent trimmed;
// "Create" waits for a table name, a partition key name, a sort key name while "Add Sort Key" is on,
// and each index's name and keys; an index name the service would refuse (dynamoDBIndexNameProblem)
// keeps "Create" disabled and says why under the field; so does an attribute that keys the table
// and an index, or two indexes, as two types (dynamoDBKeyTypeConflict), in the sheet's error line
// above its buttons, wherever the form is scrolled. A capacity that is no whole number is left out
// (the service then takes 5). On success the new name takes its place in the screen's list and the
// sheet closes.

#include "Pelko/models/dynamodb/DynamoDBCreateTableParams.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace pelko {

class DynamoDBTableViewModel;
class SegmentedControl;

class CreateDynamoDBTableSheet : public FormSheet {
    Q_OBJECT
public:
    // The widgets of one index card.
    struct GSIEntry {
        QWidget* card = nullptr;
        QLineEdit* indexName = nullptr;
        QLabel* indexNameProblem = nullptr;  // why the name typed would be refused
        QLineEdit* partitionKeyName = nullptr;
        QComboBox* partitionKeyType = nullptr;
        QCheckBox* hasSortKey = nullptr;
        QWidget* sortKeyRow = nullptr;
        QLineEdit* sortKeyName = nullptr;
        QComboBox* sortKeyType = nullptr;
        QComboBox* projection = nullptr;
        QToolButton* remove = nullptr;
    };

    explicit CreateDynamoDBTableSheet(DynamoDBTableViewModel* viewModel, QWidget* parent = nullptr);

    // The request the form stands for now.
    DynamoDBCreateTableParams params() const;
    // A capacity field's text as a whole number: an optional sign and digits, nothing else.
    static std::optional<std::int64_t> capacityValue(const QString& text);

    QLineEdit* tableNameField() const { return tableName_; }
    QLineEdit* partitionKeyField() const { return partitionKey_; }
    QComboBox* partitionKeyTypePicker() const { return partitionKeyType_; }
    QCheckBox* sortKeyToggle() const { return hasSortKey_; }
    QLineEdit* sortKeyField() const { return sortKey_; }
    QComboBox* sortKeyTypePicker() const { return sortKeyType_; }
    SegmentedControl* billingModePicker() const { return billing_; }
    QLineEdit* readCapacityField() const { return readCapacity_; }
    QLineEdit* writeCapacityField() const { return writeCapacity_; }
    QPushButton* addIndexButton() const { return addIndex_; }
    const std::vector<GSIEntry>& indexEntries() const { return indexes_; }

    void addIndex();
    void removeIndex(QWidget* card);

private:
    void refreshVisibility();
    void create();

    QPointer<DynamoDBTableViewModel> vm_;
    QLineEdit* tableName_;
    QLineEdit* partitionKey_;
    QComboBox* partitionKeyType_;
    QCheckBox* hasSortKey_;
    QWidget* sortKeyRow_;
    QLineEdit* sortKey_;
    QComboBox* sortKeyType_;
    SegmentedControl* billing_;
    QWidget* capacityRows_;
    QLineEdit* readCapacity_;
    QLineEdit* writeCapacity_;
    QPushButton* addIndex_;
    QLabel* noIndexes_;
    QVBoxLayout* indexList_;
    std::vector<GSIEntry> indexes_;
};

}  // namespace pelko
