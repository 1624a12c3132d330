#pragma once
// The editor of a stored value that holds a JSON object, as key/value rows (KeyValueForm.h): a
// fixed 600 by 450 sheet with one line per row (the key, the value, a "Remove row" button), an
// "Add Row" button after them, red strips while a key is empty ("Keys cannot be empty.") or
// repeated ("Duplicate keys are not allowed."), and "Cancel" and "Save". Return in a cell moves on
// to the next cell and never saves (RowCells.h): Save is its button or Ctrl+Return. Save is
// enabled only while the rows can be written (at least one, no empty or repeated key); it hands
// the written text to the save function given by the screen and stays open, busy, until that save
// has worked: a refused save shows AWS's text in the error line and keeps every row as typed.
//
//   auto* sheet = new KeyValueEditorSheet("Edit Secret Value", editableRows(rows), this);
//   sheet->setOnSave([vm, name](const QString& text, FormSheet::OperationDone done) { ... });
//   sheet->open();

#include "Pelko/viewmodels/shared/KeyValueForm.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace pelko {

class KeyValueEditorSheet : public FormSheet {
    Q_OBJECT
public:
    using Save = std::function<void(const QString& text, OperationDone done)>;

    KeyValueEditorSheet(const QString& title, std::vector<EditableKeyValue> rows, QWidget* parent = nullptr);

    void setOnSave(Save save) { save_ = std::move(save); }

    const std::vector<EditableKeyValue>& rows() const { return rows_; }
    KeyValueValidation validation() const { return validation_; }
    // An empty row at the end.
    void addRow();
    void removeRow(const QString& id);
    // Puts `rows` in place of every row (the stored value moved on and is offered instead).
    void replaceRows(std::vector<EditableKeyValue> rows);

    // ---- For tests and keyboard access (row in display order). The rows are a table whose line
    // edits exist only for the rows in view (and the one with the focus): asking for a row's field
    // scrolls it into view. A row keeps its widgets while it stays in view, whatever is added or
    // removed around it.
    QLineEdit* keyField(int row) const;
    QLineEdit* valueField(int row) const;
    QAbstractButton* removeButton(int row) const;
    QPushButton* addRowButton() const { return addRow_; }
    QWidget* emptyKeysStrip() const { return emptyKeys_; }
    QWidget* duplicateKeysStrip() const { return duplicateKeys_; }
    QTableView* rowsView() const { return view_; }

private:
    class RowsModel;
    friend class RowsModel;
    struct RowWidgets {
        QPersistentModelIndex index;
        QPointer<QLineEdit> key;
        QPointer<QLineEdit> value;
        QPointer<QAbstractButton> remove;
    };

    QWidget* makeEditor(const QModelIndex& index, QWidget* parent);
    // Opens the line edits of the rows in view and closes those of rows far out of it.
    void syncEditors();
    const RowWidgets* widgetsOf(int row);
    void refreshValidation();
    void save();

    std::vector<EditableKeyValue> rows_;
    // The rows' validation as of their last change: the Save button and the messages read it, so
    // that a change checks the rows once.
    KeyValueValidation validation_;
    RowsModel* model_;
    QTableView* view_;
    // The rows whose widgets are open, by row id.
    QHash<QString, RowWidgets> open_;
    QPushButton* addRow_;
    QWidget* emptyKeys_;
    QWidget* duplicateKeys_;
    Save save_;
};

}  // namespace pelko
