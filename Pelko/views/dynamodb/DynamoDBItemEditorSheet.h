#pragma once
// The sheet in which an item is written as a plain JSON object: "Create Item" starts from the
// table's key names holding "", "Edit Item" from the item's JSON. Saving checks the JSON, the
// key attributes (present, not "") and, in an edit, that each stored set or binary was given what
// can be of its type, before anything is sent, then creates the item (never over one
// of the same key) or saves the edit's changes through the browser's view model; the sheet closes
// once the write succeeded (the first page reloads behind it) and otherwise shows the failure
// ("An item with this key already exists.") and keeps the text.

#include "Pelko/models/dynamodb/DynamoDBItem.h"
#include "Pelko/models/dynamodb/DynamoDBTable.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/FormSheet.h"

#include <optional>

class QLabel;
class QPlainTextEdit;

namespace pelko {

class DynamoDBItemViewModel;

class DynamoDBItemEditorSheet : public FormSheet {
    Q_OBJECT
public:
    // Edits `editingItem`, or creates an item when none is given.
    DynamoDBItemEditorSheet(DynamoDBItemViewModel* viewModel, const DynamoDBTable& table,
                            std::optional<DynamoDBItem> editingItem, QWidget* parent = nullptr);

    QPlainTextEdit* jsonEditor() const { return json_; }
    QLabel* tableLabel() const { return tableLabel_; }
    // True while the text of a large item is being written out on a worker.
    bool isLoadingText() const { return loading_; }
    void save();

    // Items whose texts hold more than this many bytes are written out off the UI thread.
    static constexpr size_t kOffThreadBytes = 64 * 1024;

signals:
    void editorTextLoaded();

private:
    DynamoDBItemViewModel* vm_;
    DynamoDBTable table_;
    std::optional<DynamoDBItem> editingItem_;
    LargeTextEditor* json_;
    QLabel* tableLabel_;
    bool loading_ = false;
};

}  // namespace pelko
