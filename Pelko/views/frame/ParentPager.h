#pragma once
// The controls of a list read page by page below a chosen parent (TokenPager): the parent picker
// bar above the table and the page bar under it.
//
//   auto* groups = new ParentPickerBar("Log Group:", "Log Group", "Select a log group...");
//   frame->addHeaderWidget(groups);
//   auto* pages = new PageBar;
//   pages->bind(vm->pager(), *vm);
//   frame->setTableFooterWidget(pages);
//
// The page buttons show only an icon; their tooltips ("Previous page", "Next page") are also their
// accessible names.
//
// A screen whose rows are a chosen parent's children wires the picker bar to its frame in one call:
//
//   auto* bar = new ParentPickerBar("Repository:", "Repository", "Select a repository...");
//   wireParentPicker(*frame_, bar, vm_,
//                    {.choices = ..., .chosen = ..., .isLoading = ..., .choose = ...,
//                     .loadParents = ..., .loadChildren = ...},
//                    {"shippingbox", "Select a Repository", "Choose a repository to browse its images."},
//                    &VM::repositoryNamesChanged, &VM::isLoadingRepositoryNamesChanged,
//                    &VM::selectedRepositoryNameChanged);
//
// The bar goes above the table; the picker offers the parents and shows a spinner while they load,
// when Refresh waits too; while no parent is chosen the frame shows the placeholder, but a refused
// parent list shows AccessDeniedView with its "Retry" and a failed one the banner with its retry
// (the frame's rule), so an empty picker never reads as a region without any; choosing a parent
// shows the inspector again and loads the parent's rows; Refresh loads the parents, then the chosen
// parent's rows. The screen itself loads the parents when it appears and when the account context
// changes.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QToolButton;

namespace pelko {

class BusyIndicator;
class ListScreenFrame;
class ListViewModelBase;
class TokenPager;

// A label, a picker of the parents on offer (first a placeholder entry that stands for none) and a
// spinner that replaces the picker while the parents load, with a divider under it.
class ParentPickerBar : public QWidget {
    Q_OBJECT
public:
    ParentPickerBar(const QString& label, const QString& accessibleName, const QString& placeholder,
                    QWidget* parent = nullptr);

    QComboBox* picker() const { return picker_; }
    BusyIndicator* spinner() const { return spinner_; }

    // Offers `parents` (ids, shown as they are) with `chosen` current. A chosen parent that is not
    // on offer (a reload no longer lists it) stays chosen, as the last entry.
    void setChoices(const QStringList& parents, const QString& chosen);
    // The same with each parent shown by its own label: (label, id) pairs.
    void setLabelledChoices(const QList<QPair<QString, QString>>& labelledParents, const QString& chosen);
    void setLoading(bool loading);

signals:
    // The user picked a parent; empty for the placeholder.
    void parentChosen(const QString& id);

private:
    QString placeholder_;
    QComboBox* picker_;
    BusyIndicator* spinner_;
};

// "Page N" between back and forward buttons, under a divider. Shown only when there is more than
// one page; the buttons wait while a page loads.
class PageBar : public QWidget {
    Q_OBJECT
public:
    explicit PageBar(QWidget* parent = nullptr);

    QToolButton* previousButton() const { return previous_; }
    QToolButton* nextButton() const { return next_; }
    QLabel* pageLabel() const { return label_; }

    // Follows `pager`'s pages and `list`'s loading (the list whose rows are the page on screen).
    // Call it once the bar has its place in the screen: a bar without a parent that shows itself
    // would open as a window of its own.
    void bind(const TokenPager& pager, const ListViewModelBase& list);

signals:
    void previousRequested();
    void nextRequested();

private:
    void refresh();

    const TokenPager* pager_ = nullptr;
    const ListViewModelBase* list_ = nullptr;
    QToolButton* previous_;
    QLabel* label_;
    QToolButton* next_;
};

// What a screen's rows hang off, for wireParentPicker.
struct ParentPickerSource {
    // The parents on offer as (label, id) pairs, and the chosen parent's id (empty: none).
    std::function<QList<QPair<QString, QString>>()> choices;
    std::function<QString()> chosen;
    // Whether the parents load.
    std::function<bool()> isLoading;
    // The user picked a parent (empty: the placeholder entry).
    std::function<void(const QString& id)> choose;
    // Loads the parents; `then` runs once that load has ended, however it ended.
    std::function<void(std::function<void()> then)> loadParents;
    // Loads the chosen parent's rows.
    std::function<void()> loadChildren;
};

// The frame's placeholder while no parent is chosen.
struct ParentPlaceholder {
    QString symbol;
    QString title;
    QString description;
};

// The wiring itself (made by wireParentPicker, owned by the bar): each function follows one change
// of the view model.
class ParentPickerWiring : public QObject {
    Q_OBJECT
public:
    ParentPickerWiring(ListScreenFrame& frame, ParentPickerBar* bar, ParentPickerSource source,
                       ParentPlaceholder placeholder);

    void choicesChanged();
    void loadingChanged();
    // Also: a chosen parent shows the inspector again and loads its rows.
    void chosenChanged();
    // Refresh: the parents, then the rows of the parent chosen by then.
    void reload();

private:
    void refreshPlaceholder();

    ListScreenFrame& frame_;
    ParentPickerBar* bar_;
    ParentPickerSource source_;
    ParentPlaceholder placeholder_;
};

template <typename ViewModel, typename ChoicesSignal, typename LoadingSignal, typename ChosenSignal>
ParentPickerWiring* wireParentPicker(ListScreenFrame& frame, ParentPickerBar* bar, ViewModel* vm,
                                     ParentPickerSource source, ParentPlaceholder placeholder,
                                     ChoicesSignal choicesChanged, LoadingSignal loadingChanged,
                                     ChosenSignal chosenChanged) {
    auto* wiring = new ParentPickerWiring(frame, bar, std::move(source), std::move(placeholder));
    QObject::connect(vm, choicesChanged, wiring, &ParentPickerWiring::choicesChanged);
    QObject::connect(vm, loadingChanged, wiring, &ParentPickerWiring::loadingChanged);
    QObject::connect(vm, chosenChanged, wiring, &ParentPickerWiring::chosenChanged);
    return wiring;
}

}  // namespace pelko
