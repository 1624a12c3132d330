#pragma once
// The controls of a list below a chosen parent: the parent picker bar above the table and the page
// bar under it (for a list read page by page, TokenPager).
//
//   auto* pages = new PageBar;
//   frame->setTableFooterWidget(pages);
//   pages->bind(vm->pager(), *vm);
//
// The page buttons show only an icon; their tooltips ("Previous page", "Next page") are also their
// accessible names.
//
// A screen whose rows are a chosen parent's children (a ChildListViewModel) wires its picker bar in
// one call:
//
//   auto* bar = new ParentPickerBar("Repository:", "Repository", "Select a repository...");
//   wireParentPicker(app_, *frame_, bar, vm_,
//                    {"shippingbox", "Select a Repository", "Choose a repository to browse its images."});
//
// The bar goes above the table (unless the screen has placed it already, beside another); the
// picker offers the parents and shows a spinner while they load, when Refresh waits too; while no
// parent is chosen the frame shows the placeholder, but a refused parent list shows AccessDeniedView
// with its "Retry" and a failed one the banner with its retry (the frame's rule), so an empty picker
// never reads as a region without any; picking a parent loads its rows and shows the inspector
// again; Refresh loads the parents, then the chosen parent's rows. The parents load now and on every
// change of profile or region (of profile alone for a global service); a screen with more to do on
// that change (closing what was opened for the old account) passes it as `onContextChange`.
// A paged child list binds its page bar with bindPageBar(pageBar, vm_).

#include "Pelko/views/frame/SelectedContext.h"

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

class AppViewModel;
class BusyIndicator;
class ListScreenFrame;
class ListViewModelBase;
class ParentChoices;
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

// The frame's placeholder while no parent is chosen.
struct ParentPlaceholder {
    QString symbol;
    QString title;
    QString description;
};

struct ParentPickerOptions {
    ContextScope scope = ContextScope::regional;
    // Runs on a change of the selected context, before the parents load again.
    std::function<void()> onContextChange = {};
};

// What the wiring asks of the view model beside its parent choices.
struct ParentPickerSource {
    ListViewModelBase* list;
    const ParentChoices* choices;
    std::function<QString()> chosen;
    // The user picked a parent (empty: the placeholder entry).
    std::function<void(const QString& id)> choose;
    // Another parent is chosen: its rows.
    std::function<void()> loadChosen;
    // Refresh, after the parents have loaded.
    std::function<void()> refreshChildren;
};

// The wiring itself (made by wireParentPicker, owned by the bar): each function follows one change
// of the view model.
class ParentPickerWiring : public QObject {
    Q_OBJECT
public:
    ParentPickerWiring(AppViewModel& app, ListScreenFrame& frame, ParentPickerBar* bar, ParentPickerSource source,
                       ParentPlaceholder placeholder, ParentPickerOptions options);

    void choicesChanged();
    void loadingChanged();
    // Also: a chosen parent shows the inspector again and loads its rows.
    void chosenChanged();
    // The parents, now.
    void loadParents();
    // Refresh: the parents, then the rows of the parent chosen by then.
    void reload();

private:
    void refreshPlaceholder();

    AppViewModel& app_;
    ListScreenFrame& frame_;
    ParentPickerBar* bar_;
    ParentPickerSource source_;
    ParentPlaceholder placeholder_;
    ParentPickerOptions options_;
};

template <typename ViewModel>
ParentPickerWiring* wireParentPicker(AppViewModel& app, ListScreenFrame& frame, ParentPickerBar* bar, ViewModel* vm,
                                     ParentPlaceholder placeholder, ParentPickerOptions options = {}) {
    return new ParentPickerWiring(app, frame, bar,
                                  {.list = vm,
                                   .choices = &vm->parentChoices(),
                                   .chosen = [vm] { return vm->selectedParentId(); },
                                   .choose = [vm](const QString& id) { vm->selectParent(id); },
                                   .loadChosen = [vm] { vm->loadChosenParent(); },
                                   .refreshChildren = [vm] { vm->refreshChildren(); }},
                                  std::move(placeholder), std::move(options));
}

// Binds a page bar to a paged child list: its pages, and its buttons to the list's steps.
template <typename ViewModel>
void bindPageBar(PageBar* bar, ViewModel* vm) {
    bar->bind(vm->pager(), *vm);
    QObject::connect(bar, &PageBar::previousRequested, vm, [vm] { vm->previousPage(); });
    QObject::connect(bar, &PageBar::nextRequested, vm, [vm] { vm->nextPage(); });
}

}  // namespace pelko
