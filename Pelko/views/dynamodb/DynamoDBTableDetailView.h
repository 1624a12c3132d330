#pragma once
// The inspector of the DynamoDB table screen: the table's name and status, "Export to S3" and
// "Delete Table", its properties with a copyable ARN, its key schema, its global and local secondary
// indexes, its time to live ("Enable" with an attribute name, "Disable" after "Disable TTL?") and its
// tags (TagSection). It starts no load of its own: the screen's view model reads a selected table's
// description, tags and TTL, and the inspector redraws from them.

#include "Pelko/models/dynamodb/DynamoDBTable.h"

#include "Pelko/views/frame/ResourceInspector.h"

#include <QPointer>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QVBoxLayout;

namespace pelko {

class AppViewModel;
class BusyIndicator;
class CapsuleBadge;
class DynamoDBTableViewModel;
class ExportDynamoDBTableSheet;
class TagSection;

class DynamoDBTableDetailView : public ResourceInspector {
    Q_OBJECT
public:
    DynamoDBTableDetailView(AppViewModel& app, DynamoDBTableViewModel* viewModel, QWidget* parent = nullptr);

    // The table shown; none while its description is not (yet) at hand.
    void setTable(const std::optional<DynamoDBTable>& table);
    // While the description is being read (and none is shown): a spinner in place of the sections.
    void setLoading(bool loading);
    const std::optional<DynamoDBTable>& table() const { return table_; }
    // "Delete Table" calls this (the screen asks for confirmation).
    void setOnDelete(std::function<void()> onDelete) { onDelete_ = std::move(onDelete); }

    void openExportSheet();
    void confirmDisableTtl();
    void enableTtl();

    QPushButton* exportButton() const { return export_; }
    QPushButton* ttlToggleButton() const { return ttlToggle_; }
    QPushButton* enableTtlButton() const { return enableTtl_; }
    QLineEdit* ttlAttributeField() const { return ttlInput_; }
    // The status text shown: "Enabled", or "Disabled" in the secondary colour.
    QLabel* ttlStatusLabel() const;
    QWidget* ttlInputRow() const { return ttlInputRow_; }
    ExportDynamoDBTableSheet* exportSheet() const;
    // The text of the property row `label` in the rebuilt part, or none.
    std::optional<QString> propertyValue(const QString& label) const;

private:
    void rebuild();
    void refreshTtl();
    void refreshTags();
    void refreshBusy();

    AppViewModel& app_;
    DynamoDBTableViewModel* vm_;
    std::optional<DynamoDBTable> table_;
    std::function<void()> onDelete_;

    BusyIndicator* loading_;
    QWidget* page_;
    CapsuleBadge* badge_;
    QPushButton* export_;
    QPushButton* delete_;
    QVBoxLayout* host_;
    QWidget* content_ = nullptr;
    QWidget* body_;

    BusyIndicator* ttlSpinner_;
    QWidget* ttlState_;
    QLabel* ttlStatus_;
    QLabel* ttlDisabled_;
    QLabel* ttlDot_;
    QPushButton* ttlToggle_;
    QWidget* ttlAttributeRow_;
    QLabel* ttlAttributeValue_;
    QWidget* ttlInputRow_;
    QLineEdit* ttlInput_;
    QPushButton* enableTtl_;
    QLabel* ttlNote_;

    QPointer<ExportDynamoDBTableSheet> exportSheet_;
};

}  // namespace pelko
