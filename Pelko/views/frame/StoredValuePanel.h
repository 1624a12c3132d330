#pragma once
// The panel under a list of stored values (secrets, parameters): one tab showing the selected
// row's value only when the user asks for it.
//
//   hidden     "Reveal Value" (eye; a lock before it for an encrypted value), centred
//   loading    the tab's loading text
//   revealed   a JSON object as a two-column table of its members (KeyValueForm.h's reading rule),
//              each value with its own "Copy value" button; any other text as plain, selectable
//              text in a BoundedTextView (its copy, drag and screen reader give the value exactly as
//              stored, no-break spaces and all; a value's line breaks are LF there). Under it "Copy" / "Copied" (the value exactly as stored, JSON and all),
//              "Hide" and, for a JSON object only, "Edit" (disabled, with a spinner beside it, while
//              the screen runs an action).
//
// Edit opens the editor (KeyValueEditorSheet, titled texts.editorTitle) on the rows of the value
// revealed at that moment; its Save stores the text through the screen's save for the row selected
// when it opened (saveForSelected).
// The editor lives only as long as that value: when the value goes (a change of selection, profile
// or region) the editor closes. When hidden, the panel keeps none of the value's text. A save the
// view model refused because the stored value moved on (StoredValueChanged) keeps the editor open
// with its message and the newer value's rows in place of the old ones (saveOutcome), so the user
// redoes the change on what is stored now; a newer value that is no JSON object closes the editor
// and shows as text.

#include "Pelko/viewmodels/shared/Async.h"
#include "Pelko/viewmodels/shared/KeyValueForm.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/FormSheet.h"
#include "Pelko/views/frame/KeyValueEditorSheet.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace pelko {

class BusyIndicator;
class CopyButton;
class ListViewModelBase;
class RevealedValue;
class StoredValueSource;
class SubTable;
template <typename T>
class ListTableModel;

struct StoredValueTexts {
    QString tabTitle;     // "Secret Value"
    QString keyTitle;     // "Secret Key"
    QString valueTitle;   // "Secret Value"
    QString loadingText;  // "Loading secret value..."
    QString editorTitle;  // "Edit Secret Value"
};

class StoredValuePanel : public BottomTabPanel {
    Q_OBJECT
public:
    StoredValuePanel(ListViewModelBase* viewModel, StoredValueSource* source, const StoredValueTexts& texts,
                     QWidget* parent = nullptr);
    ~StoredValuePanel() override;

    // Shows the lock before "Reveal Value" (an encrypted value).
    void setRevealLocked(bool locked);
    // Whether the value is a secret (a secret's value, a SecureString): every copy of it, whole or
    // by member, carries the password-manager hint (SecretClipboard.h).
    void setValueSecret(bool secret);

    // The members of the shown value; none while hidden or when the value is no JSON object.
    std::optional<std::vector<KeyValueRow>> shownRows() const { return rows_; }
    // Opens the editor on the shown value's rows; nothing without a JSON object.
    void openEditor();

    // ---- For tests and keyboard access.
    QPushButton* revealButton() const { return reveal_; }
    QLabel* revealLockIcon() const { return lock_; }
    QPushButton* hideButton() const { return hide_; }
    QPushButton* editButton() const { return edit_; }
    CopyButton* copyButton() const { return copy_; }
    BusyIndicator* saveIndicator() const { return busy_; }
    SubTable* valueTable() const { return table_; }
    BoundedTextView* plainTextView() const { return plainText_; }
    KeyValueEditorSheet* editor() const { return editor_; }
    bool isShowingRevealed() const;

protected:
    // Stores `text` for one row and hands the outcome to `done`.
    using Save = std::function<void(const QString& text, std::function<void(AsyncResult<void>)> done)>;
    // The save for the row selected now, bound to it (a later selection or reload cannot change
    // what it saves); empty when no row is selected.
    virtual Save saveForSelected() = 0;

private:
    // The outcome handler of an editor's save: it hands the outcome to `done` (the sheet's) and,
    // when the stored value moved on, offers the newer value to the open editor.
    std::function<void(AsyncResult<void>)> saveOutcome(FormSheet::OperationDone done);
    void refresh();
    void refreshBusy();
    void showValue(const std::optional<QString>& value);
    void clearText();

    ListViewModelBase* vm_;
    StoredValueSource* source_;
    const RevealedValue* value_;
    QString editorTitle_;
    QStackedWidget* pages_;
    QWidget* hiddenPage_;
    QWidget* revealedPage_;
    QPushButton* reveal_;
    QLabel* lock_;
    QStackedWidget* valuePages_;
    ListTableModel<KeyValueRow>* rowsModel_;
    SubTable* table_;
    BoundedTextView* plainText_;
    // The text given to plainText_ (the value's own, shared): the view fills in steps.
    QString shownText_;
    CopyButton* copy_;
    QPushButton* hide_;
    QPushButton* edit_;
    BusyIndicator* busy_;
    // What is shown now: the value's text is not kept beyond the widgets that show it.
    std::optional<std::vector<KeyValueRow>> rows_;
    bool showing_ = false;
    bool secret_ = false;
    QPointer<KeyValueEditorSheet> editor_;
};

}  // namespace pelko
