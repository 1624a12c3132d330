#pragma once
// The editor of a stored value that holds a JSON object, as key/value rows (KeyValueForm.h): a
// fixed 600 by 450 sheet with one line per row (the key, the value, a "Remove row" button), an
// "Add Row" button after them, red strips while a key is empty ("Keys cannot be empty.") or
// repeated ("Duplicate keys are not allowed."), and "Cancel" and "Save". Save is enabled only while
// the rows can be written (at least one, no empty or repeated key); it hands the written text to
// the save function given by the screen and stays open, busy, until that save has worked: a
// refused save shows AWS's text in the error line and keeps every row as typed.
//
//   auto* sheet = new KeyValueEditorSheet("Edit Secret Value", editableRows(rows), this);
//   sheet->setOnSave([vm, name](const QString& text, FormSheet::OperationDone done) { ... });
//   sheet->open();

#include "Pelko/viewmodels/shared/KeyValueForm.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace pelko {

class KeyValueEditorSheet : public FormSheet {
    Q_OBJECT
public:
    using Save = std::function<void(const QString& text, OperationDone done)>;

    KeyValueEditorSheet(const QString& title, std::vector<EditableKeyValue> rows, QWidget* parent = nullptr);

    void setOnSave(Save save) { save_ = std::move(save); }

    const std::vector<EditableKeyValue>& rows() const { return rows_; }
    KeyValueValidation validation() const { return validateKeyValues(rows_); }
    // An empty row at the end.
    void addRow();
    void removeRow(const QString& id);
    // Puts `rows` in place of every row (the stored value moved on and is offered instead).
    void replaceRows(std::vector<EditableKeyValue> rows);

    // ---- For tests and keyboard access (row in display order).
    QLineEdit* keyField(int row) const;
    QLineEdit* valueField(int row) const;
    QAbstractButton* removeButton(int row) const;
    QPushButton* addRowButton() const { return addRow_; }
    QWidget* emptyKeysStrip() const { return emptyKeys_; }
    QWidget* duplicateKeysStrip() const { return duplicateKeys_; }

private:
    struct RowWidgets {
        QLineEdit* key;
        QLineEdit* value;
        QAbstractButton* remove;
    };

    void rebuildRows();
    void refreshValidation();
    void save();

    std::vector<EditableKeyValue> rows_;
    std::vector<RowWidgets> rowWidgets_;
    QWidget* rowsHost_;
    QVBoxLayout* rowsLayout_;
    QPushButton* addRow_;
    QWidget* emptyKeys_;
    QWidget* duplicateKeys_;
    Save save_;
};

}  // namespace pelko
