#pragma once
// A sheet that applies one action to several items the user ticks among choices loaded each time
// it opens (policies to attach, groups to join): a search row, a table of checkboxes and names,
// texts in the table's place while the choices load or when none are left, the number of ticked
// items beside the default button, and the error line. The ticks survive a search that hides them.
//
//   AttachX::AttachX(XViewModel* vm, QWidget* parent)
//       : MultiPickSheet({.title = "Attach Policies", .submitTitle = "Attach Policies",
//                         .searchPlaceholder = "Search policies...", .columnTitle = "Policy Name",
//                         .loadingText = "Loading policies...", .noneText = "No policies available to attach.",
//                         .noMatchText = "No policies matching \"%1\"."}, parent) {
//       followBusyOf(vm->list());
//       connect(&vm->choicesFetch(), &SideFetchBase::changed, this, [this] { showChoices(choices(), loading()); });
//   }
//   void AttachX::loadChoices() { vm->loadChoices(); }
//   MultiPickSheet::ApplyItem AttachX::applyItem() const {   // must not need the sheet: it may close
//       return [vm = QPointer(vm_), user = user_](const QString& key, ItemDone done) { ... };
//   }
//
// "Submit" applies the ticked items one after another, in the order they were ticked, each only
// after the one before succeeded: the first failure ends the run with its text in the error line
// (what was applied stays applied, the ticks stay for another try); when all went through, the
// sheet closes. Each item goes by its own outcome. "Cancel" closes the sheet at any time; a run
// under way goes on with the remaining items, and a failure after that is no longer the sheet's to
// show: ItemDone says so, and the screen's banner shows it.

#include "Pelko/views/frame/FormSheet.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;
class QToolButton;

namespace pelko {

class LoadingView;

class MultiPickSheet : public FormSheet {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString submitTitle;
        QString searchPlaceholder;
        QString columnTitle;
        QString loadingText;
        QString noneText;     // when nothing is left to pick and no search is typed
        QString noMatchText;  // when the search hides every choice: %1 is the search text
    };
    // One choice: what the action is given (an ARN, a name) and what the table shows.
    struct Choice {
        QString key;
        QString label;
    };
    // The outcome of one item: none for success, else the error's text. Returns whether the sheet
    // showed that failure in its error line: false for a success, and false once the sheet was
    // closed, when the failure is for the screen to report.
    using ItemDone = std::function<bool(const std::optional<QString>& error)>;
    using ApplyItem = std::function<void(const QString& key, ItemDone done)>;

    // The ticked keys, in the order they were ticked.
    const QStringList& selectedKeys() const { return selected_; }
    void setChecked(const QString& key, bool checked);
    // The keys of the rows the table shows, in order.
    QStringList shownKeys() const;

    QLineEdit* searchField() const { return search_; }
    QToolButton* clearSearchButton() const { return clear_; }
    QTableWidget* table() const { return table_; }
    QLabel* messageLabel() const { return message_; }
    LoadingView* loadingView() const { return loading_; }
    QLabel* countLabel() const { return count_; }

protected:
    MultiPickSheet(const Texts& texts, QWidget* parent);

    // Starts loading the choices; called each time the sheet is shown.
    virtual void loadChoices() = 0;
    // What applies the action to one item and calls `done` once with its outcome. It is taken when
    // a run starts and serves the whole run, also after the sheet closed, so it holds nothing of
    // the sheet.
    virtual ApplyItem applyItem() const = 0;

    // Offers `choices` (those left to pick, in order); the search narrows them by label. While
    // `loading`, the loading text stands in for the table.
    void showChoices(std::vector<Choice> choices, bool loading);

    void showEvent(QShowEvent* event) override;

private:
    void refreshTable();
    void refreshCount();
    void run();

    Texts texts_;
    std::vector<Choice> choices_;
    bool loadingChoices_ = false;
    QStringList selected_;
    QLineEdit* search_;
    QToolButton* clear_;
    QStackedWidget* pages_;
    QTableWidget* table_;
    QLabel* message_;
    LoadingView* loading_;
    QLabel* count_;
};

}  // namespace pelko
