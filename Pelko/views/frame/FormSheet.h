#pragma once
// The frame of create and edit sheets: a window-modal dialog with a title row, the form, an inline
// error line, and a button row with "Cancel" (Escape) on the left and the default button (Return)
// on the right, with a small spinner before it while the work runs.
//
//   auto* sheet = new FormSheet("Create Volume", "Create", this);
//   auto* name = new QLineEdit;
//   sheet->formLayout()->addRow("Name", name);
//   sheet->setValidator([name] { return !trimmedText(name->text()).isEmpty(); });
//   sheet->watch(name);                                  // re-validate on every edit
//   connect(sheet, &FormSheet::submitted, sheet, [=] {
//       sheet->runOperation([=](FormSheet::OperationDone done) {
//           vm->createVolume(..., [done](AsyncResult<void> r) { done(FormSheet::failureText(r)); });
//       });
//   });
//   sheet->open();
//
// The default button is enabled only while the validator holds, the sheet is not busy and nothing
// blocks it (setSubmitBlocked, e.g. while the view model performs another action); Return then
// presses it (unless setReturnSubmits(false)) and Ctrl+Return always does, otherwise they do nothing. The error line shows plain text, at most three lines.
// The sheet opens with the keyboard focus in its first field that takes text (giveFirstFocusToFields),
// so a name typed at once lands in it and Return then presses the default button.
// The sheet deletes itself when closed.

#include "Pelko/viewmodels/shared/Async.h"
#include "Pelko/viewmodels/shared/ErrorHelpers.h"
#include "Pelko/viewmodels/shared/TextTrimming.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace pelko {

class BusyIndicator;
class ElidedLabel;
class ListViewModelBase;

// The title row every sheet starts with: the title in the headline font on the left, then a
// divider below the row. Returns the row, so a sheet can add buttons after the stretch.
QHBoxLayout* addSheetHeader(QVBoxLayout* column, QLabel* title);

// A whole decimal number (an optional sign, then digits, nothing else) within 64 bits, or none.
std::optional<qint64> wholeNumber(const QString& text);

// A red, wrapping label for why a field's text cannot be sent, under the field; hidden until it has
// one.
QLabel* fieldProblemLabel(const QString& objectName);

// A fixed value a sheet acts on (an identifier, an engine), in a form row: plain text,
// monospaced, secondary.
QLabel* sheetValueLabel(const QString& text);

// Refills a sheet's picker with "— Select —" (value "") and then `choices` (label, value), keeping
// the current choice while it is still offered, else "— Select —"; no change signal fires.
void refillSelectPicker(QComboBox* picker, const QList<QPair<QString, QString>>& choices);

// Whether `widget` takes typed text: a line edit that is not read-only, a text editor, an editable
// picker, a number field.
bool takesText(const QWidget* widget);

// Gives `sheet` its first keyboard focus as every sheet takes it: as it first shows, its first field
// (in the order the fields stand) that takes text gets it, else its first other field (a picker,
// a list, a check box); never a button. A sheet whose fields are still on their way when it shows
// (a loading placeholder in their place) gets it as they show, unless a field has the focus by
// then. FormSheet does this itself; a dialog of a frame of its own with fields calls it once.
void giveFirstFocusToFields(QDialog* sheet);

class FormSheet : public QDialog {
    Q_OBJECT
public:
    FormSheet(const QString& title, const QString& defaultButtonTitle, QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);

    // The form's rows (label, field). Use contentLayout() for anything that is not a form row.
    QFormLayout* formLayout() const { return form_; }
    QVBoxLayout* contentLayout() const { return content_; }

    // --- Validation.
    void setValidator(std::function<bool()> validator);
    void revalidate();
    // Re-validates whenever the widget's input changes (QLineEdit, QPlainTextEdit, QTextEdit,
    // QComboBox, QAbstractButton, QSpinBox, StepperField).
    void watch(QWidget* input);
    bool isInputValid() const;
    void setSubmitBlocked(bool blocked);

    // --- Error line (std::nullopt hides it).
    void setErrorText(const std::optional<QString>& text);
    std::optional<QString> errorText() const;
    // What is wrong with the input as typed (std::nullopt: nothing), told in the error line: it
    // takes the place of whatever the line showed (the failure of an earlier attempt is stale once
    // the input changed), and once the input is right again its text goes, and only its own.
    void setInputProblem(const std::optional<QString>& problem);

    // --- Busy state: the spinner shows and the default button is disabled. The sheet is busy
    // while setBusy(true) holds (work it did not start, such as another action of the view model)
    // and while its own operation runs.
    void setBusy(bool busy);
    // Busy while the screen's view model performs an action (any of them), now and from now on.
    void followBusyOf(ListViewModelBase* viewModel);
    bool isBusy() const { return busy_ || operationRunning_; }

    // Ends a submission: clears busy, then closes the sheet (no error) or shows the error and
    // stays open.
    void finishSubmission(const std::optional<QString>& error);

    // --- The sheet's own operation.
    // Receives the operation's outcome: std::nullopt for success, else the error's text.
    using OperationDone = std::function<void(const std::optional<QString>& error)>;
    // Runs the operation `start` begins; `start` gets `done` and has it called once with the
    // outcome. The error line of an earlier attempt hides as it starts. Until then the sheet is busy, so the default button stays disabled and a second
    // press cannot start the operation again (nor does a second runOperation). On success the sheet
    // closes; on failure it shows the error and stays open. A `done` that comes after the sheet is
    // gone does nothing.
    void runOperation(const std::function<void(OperationDone done)>& start);
    // The same, but a success runs `onSuccess` instead of closing the sheet: for a sheet that goes
    // on to show what the operation brought (a new private key). `onSuccess` closes it when it wants.
    void runOperation(const std::function<void(OperationDone done)>& start, std::function<void()> onSuccess);
    bool isRunningOperation() const { return operationRunning_; }

    // Keeps "Cancel", Escape and the window's close button from closing the sheet while its own
    // operation runs: for an operation whose outcome only this sheet can show (a private key that
    // AWS hands out once). Off by default.
    void setCancelBlockedWhileRunning(bool blocked);
    // Closes as "Cancel" does, unless the cancel is blocked.
    void reject() override;

    // The outcome of `result` as `done` takes it.
    template <typename T>
    static std::optional<QString> failureText(const AsyncResult<T>& result) {
        if (result.ok()) return std::nullopt;
        return userFacingMessage(result.error());
    }

    // Starts work whose outcome the screen reports (its error banner) and closes the sheet at once,
    // without waiting: the sheet shows no busy state and no error of its own.
    void runAndClose(const std::function<void()>& start);

    // Whether Return presses the default button (true unless set otherwise). Off, the button is
    // no default button at all, so Return in a field does nothing.
    void setReturnSubmits(bool submits);

    // Puts a widget into the button row, after the spinner and just before the default button (a
    // progress text, a second action such as "Copy").
    void addButtonRowWidget(QWidget* widget);

    QPushButton* defaultButton() const { return default_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void closeEvent(QCloseEvent* event) override;

signals:
    // The default button was pressed (or Return) while enabled.
    void submitted();
    // isBusy() changed (progress texts beside the spinner follow it).
    void busyChanged(bool busy);

private:
    void refreshBusyState();
    void refreshDefaultButton();
    bool isCancelBlocked() const { return cancelBlockedWhileRunning_ && operationRunning_; }

    QLabel* title_;
    QHBoxLayout* buttons_;
    QVBoxLayout* content_;
    QFormLayout* form_;
    QWidget* errorRow_;
    ElidedLabel* errorLabel_;
    BusyIndicator* spinner_;
    QPushButton* cancel_;
    QPushButton* default_;
    std::function<bool()> validator_;
    bool busy_ = false;
    bool operationRunning_ = false;
    bool shownBusy_ = false;
    bool blocked_ = false;
    bool cancelBlockedWhileRunning_ = false;
    bool showsInputProblem_ = false;
};

}  // namespace pelko
