#pragma once
// The frame of every list screen: toolbar (search field, the screen's own buttons, inspector
// toggle, Refresh on Ctrl+R), the error banner, the content (loading spinner, AccessDeniedView,
// the table, or an empty / no-results placeholder), an optional inspector on the right with its
// toggle, an optional bottom panel under a draggable divider, and a busy veil while an action runs.
//
// A screen is mostly its columns, texts and actions:
//
//   CloudWatchAlarmListView::CloudWatchAlarmListView(AppViewModel& app, QWidget* parent)
//       : QWidget(parent), vm_(new CloudWatchAlarmViewModel(this)), frame_(new ListScreenFrame(this)) {
//       frame_->fillScreen(this, {.title = "Alarms", .searchPlaceholder = "Search alarms...",
//                                 .loadingText = "Loading alarms...", .refreshToolTip = "Refresh alarms",
//                                 .emptySymbol = "bell.badge", .emptyTitle = "No Alarms",
//                                 .emptyDescription = "No CloudWatch alarms found in this region."});
//       auto* model = new ListTableModel<CloudWatchAlarm>(vm_->idOf(), this);
//       model->setColumns({...});
//       model->setSort(0, Qt::AscendingOrder);
//       frame_->bind(vm_, model, new CloudWatchAlarmDetailView, &CloudWatchAlarmDetailView::setAlarm);
//       frame_->setContextMenuProvider([this](QMenu& menu, const QStringList& ids) { ... });
//       followSelectedContext(app, *frame_, *vm_);   // loads, reloads on Refresh and context changes
//   }
//
// bind() connects everything both ways: rows, filter (the view model's filters and search), search
// field, selection by id (kept across sorts, filters and reloads; rows hidden by the search stay
// selected in the view model), loading / error / access-denied / busy states, the banner's
// dismiss (the view model's dismissError), and the inspector and bottom panel, which show only
// while the view model's selectedItem() exists. Selecting a row shows a hidden inspector again,
// unless the screen keeps the user's choice (setSelectionShowsInspector(false)).
//
// A list that could not be read is not an empty one: while the banner shows, the content under it
// is blank rather than the empty state's "No ..." (Page::failed).
//
// Refresh (the button, Ctrl+R or F5, the banner's retry, AccessDeniedView's "Retry" and the empty
// state's "Refresh") all call the one onRefresh function. Ctrl+R and F5 are window shortcuts: the
// main window must not bind them itself.
//
// The keyboard, the same on every screen: Ctrl+F (a window shortcut) and "/" (with the focus in
// the screen) put the focus in the search field; in the table, Delete runs the screen's delete
// action (setOnDelete) with its confirmation, Menu and Shift+F10 open the row menu at the current
// row, Ctrl+C copies the selected rows (RowCopy.h), and Tab leaves the table. Tab and Shift+Tab go
// through the screen's parts in the order they stand: the toolbar left to right, the bars under it,
// the table (then the bottom panel), the inspector; within each part through its widgets as they
// stand on screen, top to bottom and, in a row, left to right (an inspector's header first, rows it
// made later in their place). The order is put right again whenever Tab is pressed in the screen.
//
// The layout the user gave a screen (column widths, the sort, the table / bottom panel split, the
// inspector's width) can be read as a value and put back (layoutState, restoreLayoutState): the
// window keeps it per screen between runs.

#include "Pelko/viewmodels/shared/ListViewModel.h"
#include "Pelko/views/frame/RatioSplitter.h"
#include "Pelko/views/frame/TableModel.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>
#include <type_traits>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace pelko {

class AccessDeniedView;
class BusyVeil;
class ErrorBannerView;
class FocusOrderWatch;
class InspectorFit;
class LoadingView;
class PlaceholderView;

// The texts of one list screen (the empty state with its "Refresh" button; for a screen with
// filters, the state in which they hide every row, with its "Clear Filters" button).
struct ListScreenTexts {
    QString title;
    QString searchPlaceholder;
    QString loadingText;
    QString refreshToolTip;
    QString emptySymbol;
    QString emptyTitle;
    QString emptyDescription;
    QString noMatchTitle{};
    QString noMatchDescription{};
};

class ListScreenFrame : public QWidget {
    Q_OBJECT
public:
    enum class Page { loading, notConfigured, accessDenied, table, noResults, empty, custom, failed };

    explicit ListScreenFrame(QWidget* parent = nullptr);
    ~ListScreenFrame() override;

    // --- Texts.
    // Makes this frame the whole of `screen` (edge to edge) and sets the texts; the title is the
    // screen's window title too.
    void fillScreen(QWidget* screen, const ListScreenTexts& texts);
    void setTitle(const QString& title);  // also the widget's window title
    QString title() const;
    void setSearchPlaceholder(const QString& text);
    void setLoadingText(const QString& text);
    void setRefreshToolTip(const QString& text);
    // Refresh (button and Ctrl+R) is disabled while the bound list loads and, besides, while this
    // is set: a screen with a second load (a parent picker's list) blocks it during that one too.
    void setRefreshBlocked(bool blocked);
    // The placeholder when there are no rows at all; with `refreshButton` a "Refresh" button that
    // calls onRefresh.
    void setEmptyState(const QString& symbol, const QString& title, const QString& description,
                       bool refreshButton = true);
    // The placeholder when rows exist but the bound view model's filters (not only its search) hide
    // them all: the filter symbol, the texts and a "Clear Filters" button.
    void setNoMatchState(const QString& title, const QString& description);
    // A placeholder that replaces table and empty state (not loading or access denied), such as
    // "Select a Log Group"; cleared with clearCustomPlaceholder(). AccessDeniedView wins over it: a
    // refused parent list says so, with its "Retry", instead of asking for a parent there is none
    // of on offer.
    void showCustomPlaceholder(const QString& symbol, const QString& title, const QString& description = {});
    void clearCustomPlaceholder();
    // With a text, the screen has no profile to show anything for: the placeholder says so with
    // that text (its service's "not configured" text) under the screen's symbol, with a "Manage
    // Profiles..." button when setOnManageProfiles gave it an action. It wins over every page but
    // loading. bind() sets it from the view model's isWithoutProfile.
    void setNotConfiguredText(const std::optional<QString>& text);

    // --- Actions.
    void setOnRefresh(std::function<void()> onRefresh);
    void setOnDismissError(std::function<void()> onDismiss);
    // What the not-configured placeholder's "Manage Profiles..." button does.
    void setOnManageProfiles(std::function<void()> onManageProfiles);
    // Fills the context menu for the clicked rows' ids (the selection when the clicked row is
    // selected, else the clicked row, else none). An empty menu is not shown.
    void setContextMenuProvider(std::function<void(QMenu& menu, const QStringList& ids)> provider);
    // What Delete in the table does for the selected rows' ids. Unless set, it is the row menu's
    // "Delete" entry for those rows (an entry named "deleteAction" or whose text is "Delete" or
    // begins with "Delete "), else, with one row selected, the inspector's enabled button named
    // "deleteButton" (else one whose text says so, else such an entry in one of its menus): what a
    // click there would do, with the same confirmation.
    void setOnDelete(std::function<void(const QStringList& ids)> onDelete);
    // Runs that delete action for the selected rows shown; false when the screen has none for them.
    bool triggerDelete();
    // Opens the row menu at the current row, as Menu / Shift+F10 in the table do.
    void openRowMenuAtCurrentRow();
    // Ctrl+F and "/": put the focus in the search field when it shows.
    QAction* searchAction() const { return searchAction_; }
    // Adds a control to the toolbar, before the inspector toggle and Refresh.
    void addToolbarWidget(QWidget* widget);
    QToolButton* addToolbarButton(const QString& symbol, const QString& toolTip, std::function<void()> action);
    // Adds a bar between the banner and the content (batch actions, filters).
    void addHeaderWidget(QWidget* widget);
    // Puts a bar right under the table, above the bottom panel's divider (a pager); it shows and
    // hides with the table.
    void setTableFooterWidget(QWidget* widget);

    // --- Table.
    void setModel(TableModelBase* model);
    TableModelBase* model() const { return model_; }
    void setMultiSelection(bool multi);
    QTableView* tableView() const { return table_; }
    QLineEdit* searchField() const { return search_; }
    QToolButton* refreshButton() const { return refresh_; }
    QAction* refreshAction() const { return refreshAction_; }
    QToolButton* inspectorToggle() const { return inspectorToggle_; }
    ErrorBannerView* errorBanner() const { return banner_; }
    AccessDeniedView* accessDeniedView() const { return accessDenied_; }
    PlaceholderView* placeholderView() const { return placeholder_; }
    LoadingView* loadingView() const { return loading_; }
    BusyVeil* busyVeil() const { return veil_; }

    // Selection by id (what the table shows; hidden ids stay remembered and come back with
    // their rows).
    const QStringList& selectedIds() const { return selectedIds_; }
    void setSelectedIds(const QStringList& ids);
    // The ids the context menu at a viewport position would get.
    QStringList contextMenuIdsAt(const QPoint& viewportPos) const;
    // Builds the context menu for ids (nullptr when the provider adds nothing). Caller owns it.
    QMenu* buildContextMenu(const QStringList& ids);

    // --- Inspector.
    void setInspectorWidget(QWidget* widget, bool scrollable = true);
    QWidget* inspectorWidget() const { return inspectorWidget_; }
    void setInspectorAvailable(bool available);
    // The inspector column's widths (280, 320 and 400 unless set): it never gets narrower or wider
    // than the bounds and opens at the ideal width when the window has room. Long texts do not widen
    // it: a label that cannot show its whole text is cut at the column's edge and shows the whole
    // text in its tooltip.
    void setInspectorWidths(int minimum, int ideal, int maximum);
    int inspectorIdealWidth() const { return inspectorIdealWidth_; }
    bool showInspector() const { return showInspector_; }
    void setShowInspector(bool show);
    // Whether a row becoming selected shows an inspector the user hid (true unless set): a screen
    // whose inspector stays hidden until the toggle or a new parent shows it sets false.
    void setSelectionShowsInspector(bool shows) { selectionShowsInspector_ = shows; }
    bool selectionShowsInspector() const { return selectionShowsInspector_; }
    bool isInspectorShown() const;

    // --- Bottom panel.
    void setBottomPanel(QWidget* panel);
    // A panel made only when it is first shown (the first time it is available): a screen opens
    // without building tabs no row has asked for yet. `bottomPanel()` is null until then.
    void setBottomPanel(std::function<QWidget*()> make);
    QWidget* bottomPanel() const { return bottomPanel_; }
    void setBottomPanelAvailable(bool available);
    bool isBottomPanelShown() const;
    double topRatio() const;
    void setTopRatio(double ratio);
    RatioSplitter* tableSplitter() const { return tableSplitter_; }

    // --- Layout kept between runs.
    // The widths of the columns (by title), the sort column (by title) and order once the rows were
    // put in it (not the header's initial arrow alone), the table's share
    // beside the bottom panel and the inspector's width the user gave it.
    QVariantMap layoutState() const;
    // Puts back what layoutState gave (columns that no longer exist are skipped, widths are kept
    // within the columns' bounds, a column that cannot sort is not sorted by). Held until a model is
    // set when none is yet. A restored sort orders the rows shown and those of the loads until one
    // has brought rows, as a sort the user chose just before them would.
    void restoreLayoutState(const QVariantMap& state);

    // --- State.
    void setLoading(bool loading);
    void setAccessDenied(bool denied);
    void setErrorMessage(const std::optional<QString>& message);
    void setPerformingAction(bool busy);
    Page currentPage() const { return page_; }
    // Re-decides the content page (bind() calls it whenever something changes).
    void updateContent();
    // Runs onRefresh when what is shown is a failed load: the banner or the access-denied page,
    // no load running (a sign-in that makes the failure moot calls it).
    void retryFailedLoad();

    template <typename T>
    void bind(ListViewModel<T>* vm, ListTableModel<T>* model,
              std::type_identity_t<std::function<void(const T*)>> onSelectedItem = {});
    // bind() with an inspector that shows the selected item: makes `inspector` the inspector widget
    // and hands it each item selected, `frame->bind(vm_, model_, detail_, &SubnetDetailView::setSubnet)`.
    template <typename T, typename Inspector>
    void bind(ListViewModel<T>* vm, ListTableModel<T>* model, Inspector* inspector,
              void (Inspector::*show)(const T&)) {
        setInspectorWidget(inspector);
        bind(vm, model, [inspector, show](const T* item) {
            if (item) (inspector->*show)(*item);
        });
    }

signals:
    void searchTextEdited(const QString& text);
    // The user changed the table's selection.
    void selectionChangedByUser(const QStringList& ids);

private:
    // The parts, as the constructor makes them.
    QWidget* makeToolbar();
    void addFindShortcuts();
    void makeTable();
    void makeContentColumn();
    void makeInspector();
    void connectParts();

    void onUserSelectionChanged();
    void reapplySelection(bool scroll);
    void onSortIndicatorChanged(int column, Qt::SortOrder order);
    void refreshInspector();
    void refreshBottomPanel();
    void triggerRefresh();
    void showContextMenu(const QPoint& pos);
    void focusSearch();
    void applyLayoutState(const QVariantMap& state);
    // Puts the frame's widgets into the focus chain in the order they stand (soon after a change).
    void scheduleFocusOrder();
    void orderFocusChain();

protected:
    void showEvent(QShowEvent* event) override;

private:

    TableModelBase* model_ = nullptr;
    QStringList selectedIds_;
    bool syncingSelection_ = false;
    int modelChangeDepth_ = 0;
    Page page_ = Page::empty;

    QLabel* title_;
    QLineEdit* search_;
    QHBoxLayout* toolbarLayout_;
    int toolbarInsertIndex_ = 0;
    QToolButton* inspectorToggle_;
    QToolButton* refresh_;
    QAction* refreshAction_;
    QAction* searchAction_;
    QAction* slashAction_;
    bool focusOrderScheduled_ = false;
    std::optional<QVariantMap> pendingLayout_;
    QWidget* toolbar_ = nullptr;

    QSplitter* horizontal_;
    QWidget* contentColumn_;
    QVBoxLayout* headerLayout_;
    ErrorBannerView* banner_;
    QStackedWidget* stack_;
    LoadingView* loading_;
    AccessDeniedView* accessDenied_;
    PlaceholderView* placeholder_;
    QWidget* failed_;
    RatioSplitter* tableSplitter_;
    QTableView* table_;
    QWidget* bottomPanel_ = nullptr;
    std::function<QWidget*()> makeBottomPanel_;
    QScrollArea* inspectorScroll_;
    QWidget* inspectorHost_;
    QWidget* inspectorWidget_ = nullptr;
    InspectorFit* inspectorFit_ = nullptr;
    // Keeps the focus chain in the order the widgets stand.
    FocusOrderWatch* focusOrderWatch_ = nullptr;
    BusyVeil* veil_;

    QWidget* tablePane_ = nullptr;
    QWidget* tableFooter_ = nullptr;
    bool loadingState_ = false;
    bool refreshBlocked_ = false;
    bool accessDeniedState_ = false;
    bool errorState_ = false;
    bool inspectorAvailable_ = false;
    bool showInspector_ = true;
    bool selectionShowsInspector_ = true;
    int inspectorIdealWidth_ = 320;
    bool bottomPanelAvailable_ = false;
    bool emptyHasRefresh_ = true;
    QString emptySymbol_;
    QString emptyTitle_;
    QString emptyDescription_;
    QString noMatchTitle_;
    QString noMatchDescription_;
    struct CustomPlaceholder {
        QString symbol, title, description;
    };
    std::optional<CustomPlaceholder> custom_;
    std::optional<QString> notConfiguredText_;

    std::function<void()> onRefresh_;
    std::function<void()> onDismissError_;
    std::function<void()> onManageProfiles_;
    std::function<void(QMenu&, const QStringList&)> contextMenuProvider_;
    std::function<void(const QStringList&)> onDelete_;
    std::function<QString()> currentSearchText_;
    std::function<bool()> hasActiveFilters_;
    std::function<void()> clearFilters_;
};

template <typename T>
void ListScreenFrame::bind(ListViewModel<T>* vm, ListTableModel<T>* model,
                           std::type_identity_t<std::function<void(const T*)>> onSelectedItem) {
    QPointer<ListViewModel<T>> guard(vm);
    model->setFilter([vm](const T& item) { return vm->matchesFiltersAndSearch(item); });
    model->setItems(vm->sharedItems(), false, vm->sharedIdIndex());
    setModel(model);

    auto syncSelectedItem = [this, vm, onSelectedItem] {
        const T* item = vm->selectedItem();
        setInspectorAvailable(item != nullptr);
        setBottomPanelAvailable(item != nullptr);
        if (onSelectedItem) onSelectedItem(item);
    };

    connect(vm, &ListViewModelBase::itemsChanged, this, [this, vm, model, syncSelectedItem] {
        // The view model's index and changes are the table's when it showed the rows they replaced.
        const RowChanges* changes = vm->previousItems() == model->sharedItems() ? vm->itemChanges() : nullptr;
        model->setItems(vm->sharedItems(), vm->lastChangeWasEdit(), vm->sharedIdIndex(), changes);
        syncSelectedItem();
        updateContent();
    });
    connect(vm, &ListViewModelBase::searchTextChanged, this, [this, vm, model] {
        if (searchField()->text() != vm->searchText()) searchField()->setText(vm->searchText());
        model->refilter();
        updateContent();
    });
    connect(vm, &ListViewModelBase::filtersChanged, this, [this, model] {
        model->refilter();
        updateContent();
    });
    connect(this, &ListScreenFrame::searchTextEdited, vm, [vm](const QString& text) { vm->setSearchText(text); });
    connect(vm, &ListViewModelBase::selectedIdsChanged, this, [this, vm, syncSelectedItem] {
        if (selectionShowsInspector_ && !vm->selectedIds().isEmpty()) setShowInspector(true);
        setSelectedIds(vm->selectedIds());
        syncSelectedItem();
    });
    connect(this, &ListScreenFrame::selectionChangedByUser, vm,
            [vm](const QStringList& ids) { vm->setSelectedIds(ids); });
    connect(vm, &ListViewModelBase::isLoadingChanged, this, [this, vm] { setLoading(vm->isLoading()); });
    connect(vm, &ListViewModelBase::errorMessageChanged, this, [this, vm] { setErrorMessage(vm->errorMessage()); });
    connect(vm, &ListViewModelBase::isAccessDeniedChanged, this, [this, vm] { setAccessDenied(vm->isAccessDenied()); });
    connect(vm, &ListViewModelBase::isPerformingActionChanged, this,
            [this, vm] { setPerformingAction(vm->isPerformingAction()); });
    auto syncWithoutProfile = [this, vm] {
        setNotConfiguredText(vm->isWithoutProfile() ? std::optional(vm->notConfiguredText()) : std::nullopt);
    };
    connect(vm, &ListViewModelBase::isWithoutProfileChanged, this, syncWithoutProfile);
    setOnDismissError([guard] {
        if (guard) guard->dismissError();
    });
    currentSearchText_ = [guard] { return guard ? guard->searchText() : QString(); };
    hasActiveFilters_ = [guard] { return guard && guard->hasActiveFilters(); };
    clearFilters_ = [guard] {
        if (guard) guard->clearFilters();
    };

    if (searchField()->text() != vm->searchText()) searchField()->setText(vm->searchText());
    selectedIds_.clear();
    setSelectedIds(vm->selectedIds());
    setLoading(vm->isLoading());
    setErrorMessage(vm->errorMessage());
    setAccessDenied(vm->isAccessDenied());
    setPerformingAction(vm->isPerformingAction());
    syncWithoutProfile();
    syncSelectedItem();
    updateContent();
}

}  // namespace pelko
