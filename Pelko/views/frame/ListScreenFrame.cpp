#include "Pelko/views/frame/ListScreenFrame.h"

#include "Pelko/views/frame/AccessDeniedView.h"
#include "Pelko/views/frame/AccessibleRoles.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CellDelegate.h"
#include "Pelko/views/frame/CurrentEntry.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/FieldNames.h"
#include "Pelko/views/frame/FocusOrderWatch.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorFit.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/RowContextMenu.h"
#include "Pelko/views/frame/RowCopy.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/TableHeader.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

namespace pelko {

namespace {
constexpr int kMinimumPaneHeight = RatioSplitter::minimumPaneHeight;
constexpr int kInspectorMinimumWidth = 280;
constexpr int kInspectorMaximumWidth = 400;

// Whether letters typed in the part `focus` stands in choose among its entries: a picker (or its
// line edit) and an open list of choices (a picker's pop-up, a menu).
bool choosesByTyping(const QWidget* focus) {
    for (const QWidget* widget = focus; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const QComboBox*>(widget) || widget->windowType() == Qt::Popup) return true;
        if (widget->isWindow()) break;
    }
    return false;
}

// Ends the sorting of loads a restored sort asked for once a finished load brought rows: later
// loads show the service's order again, as after a click.
void settleRestoredSort(TableModelBase* model, bool loading) {
    if (model && !loading && model->itemCount() > 0 && model->sortsLoads())
        model->setSortsLoads(false);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// ListScreenFrame

ListScreenFrame::ListScreenFrame(QWidget* parent)
    : QWidget(parent),
      title_(new QLabel),
      search_(new QLineEdit),
      toolbarLayout_(new QHBoxLayout),
      inspectorToggle_(new QToolButton),
      refresh_(new QToolButton),
      refreshAction_(new QAction(this)),
      searchAction_(new QAction(QStringLiteral("Find"), this)),
      slashAction_(new QAction(this)),
      horizontal_(new QSplitter(Qt::Horizontal)),
      contentColumn_(new QWidget),
      headerLayout_(new QVBoxLayout),
      banner_(new ErrorBannerView),
      stack_(new QStackedWidget),
      loading_(new LoadingView),
      accessDenied_(new AccessDeniedView),
      placeholder_(new PlaceholderView),
      failed_(new QWidget),
      tableSplitter_(new RatioSplitter),
      table_(new QTableView),
      inspectorScroll_(new QScrollArea),
      inspectorHost_(new QWidget),
      veil_(nullptr) {
    installAccessibleRoles();  // its table has a current row only while it has the focus
    setObjectName(QStringLiteral("listScreenFrame"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(makeToolbar());
    outer->addWidget(horizontalDivider());
    addFindShortcuts();
    makeTable();
    makeContentColumn();
    makeInspector();
    horizontal_->setChildrenCollapsible(false);
    horizontal_->addWidget(contentColumn_);
    horizontal_->addWidget(inspectorHost_);
    horizontal_->setStretchFactor(0, 1);
    horizontal_->setStretchFactor(1, 0);
    outer->addWidget(horizontal_, 1);
    veil_ = new BusyVeil(contentColumn_);
    connectParts();

    refreshInspector();
    updateContent();
}

// The toolbar: the screen's title, the search field, the screen's own controls (added later, before
// the inspector toggle), the inspector toggle and Refresh.
QWidget* ListScreenFrame::makeToolbar() {
    toolbarLayout_->setContentsMargins(10, 6, 10, 6);
    toolbarLayout_->setSpacing(6);
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(headlineFont());
    title_->setObjectName(QStringLiteral("screenTitle"));
    toolbarLayout_->addWidget(title_);
    toolbarLayout_->addStretch(1);
    // The clear button comes with the first text: its theme icon is looked up (and decoded) when
    // it is made, which an empty field, as every screen opens with, does not need.
    connect(search_, &QLineEdit::textChanged, search_, [search = search_](const QString& text) {
        if (text.isEmpty() || search->isClearButtonEnabled()) return;
        search->setClearButtonEnabled(true);
        nameSearchField(search);  // the new button gets its name too
    });
    search_->setMinimumWidth(180);
    search_->setMaximumWidth(280);
    search_->addAction(pelkoIcon(QStringLiteral("magnifyingglass")), QLineEdit::LeadingPosition);
    search_->setObjectName(QStringLiteral("searchField"));
    nameSearchField(search_);
    toolbarLayout_->addWidget(search_);
    toolbarInsertIndex_ = toolbarLayout_->count();

    inspectorToggle_->setIcon(pelkoIcon(QStringLiteral("sidebar.trailing")));
    inspectorToggle_->setAutoRaise(true);
    inspectorToggle_->setObjectName(QStringLiteral("inspectorToggle"));
    nameByToolTip(inspectorToggle_);
    inspectorToggle_->hide();
    toolbarLayout_->addWidget(inspectorToggle_);

    refreshAction_->setIcon(pelkoIcon(QStringLiteral("arrow.clockwise")));
    refreshAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::Key_F5)});
    refreshAction_->setShortcutContext(Qt::WindowShortcut);
    refreshAction_->setToolTip(QStringLiteral("Refresh"));
    addAction(refreshAction_);
    refresh_->setDefaultAction(refreshAction_);
    refresh_->setAutoRaise(true);
    refresh_->setObjectName(QStringLiteral("refreshButton"));
    nameByToolTip(refresh_);
    toolbarLayout_->addWidget(refresh_);

    toolbar_ = new QWidget;
    toolbar_->setObjectName(QStringLiteral("screenToolbar"));
    toolbar_->setLayout(toolbarLayout_);
    return toolbar_;
}

// Ctrl+F wherever the focus is in the window; "/" only within the screen, where no text field
// takes it as a character (a line edit keeps its "/"), and only from a part that does not type:
// a picker takes it, as any letter, to choose among its entries (every log group's name starts
// with one), and so does its open list.
void ListScreenFrame::addFindShortcuts() {
    searchAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    searchAction_->setShortcutContext(Qt::WindowShortcut);
    addAction(searchAction_);
    slashAction_->setShortcut(QKeySequence(Qt::Key_Slash));
    slashAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(slashAction_);
    connect(qApp, &QApplication::focusChanged, slashAction_, [slash = slashAction_](QWidget*, QWidget* now) {
        slash->setEnabled(!now || !choosesByTyping(now));
    });
    connect(searchAction_, &QAction::triggered, this, &ListScreenFrame::focusSearch);
    connect(slashAction_, &QAction::triggered, this, &ListScreenFrame::focusSearch);
}

// The table, in its pane (with room for a footer) at the top of the splitter the bottom panel
// joins.
void ListScreenFrame::makeTable() {
    TableHeader::install(table_);
    table_->setObjectName(QStringLiteral("listTable"));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->setShowGrid(false);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideRight);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    table_->setItemDelegate(new CellDelegate(table_));
    copyRowsOnCopyKeys(table_);
    // Tab leaves the table (the arrows move in it); Delete and the menu keys act on its rows.
    table_->setTabKeyNavigation(false);
    runOnDeleteKey(table_, [this] { return triggerDelete(); });
    openRowMenuOnMenuKeys(table_);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 10);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setSectionsClickable(true);
    table_->horizontalHeader()->setSortIndicatorShown(true);
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tablePane_ = new QWidget;
    auto* paneLayout = new QVBoxLayout(tablePane_);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(0);
    paneLayout->addWidget(table_, 1);
    tableSplitter_->addWidget(tablePane_);
    tableSplitter_->setObjectName(QStringLiteral("tableSplitter"));
}

// The column left of the inspector: the banner, the bars screens add under it, and the pages (the
// loading spinner, the access-denied page, the table, the placeholder, the blank of a failed load).
void ListScreenFrame::makeContentColumn() {
    auto* column = new QVBoxLayout(contentColumn_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    banner_->hide();
    column->addWidget(banner_);
    headerLayout_->setContentsMargins(0, 0, 0, 0);
    headerLayout_->setSpacing(0);
    column->addLayout(headerLayout_);
    column->addWidget(stack_, 1);

    stack_->addWidget(loading_);
    stack_->addWidget(accessDenied_);
    stack_->addWidget(tableSplitter_);
    stack_->addWidget(placeholder_);
    failed_->setObjectName(QStringLiteral("failedLoadPage"));
    stack_->addWidget(failed_);
}

// The inspector's column (hidden until a screen gives it an inspector and a row is selected), and
// what keeps its inspector within its width and the frame's focus chain in order.
void ListScreenFrame::makeInspector() {
    inspectorScroll_->setWidgetResizable(true);
    inspectorScroll_->setFrameShape(QFrame::NoFrame);
    inspectorScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A stop of its own, where the keyboard scrolls an inspector that holds nothing else to focus:
    // a screen reader says what it is.
    inspectorScroll_->setAccessibleName(QStringLiteral("Inspector"));
    auto* hostLayout = new QVBoxLayout(inspectorHost_);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    inspectorHost_->setMinimumWidth(kInspectorMinimumWidth);
    inspectorHost_->setMaximumWidth(kInspectorMaximumWidth);
    inspectorHost_->setObjectName(QStringLiteral("inspectorPane"));
    inspectorHost_->hide();
    inspectorFit_ = new InspectorFit(inspectorScroll_, this);
    focusOrderWatch_ = new FocusOrderWatch(this, [this] { orderFocusChain(); }, [this] { scheduleFocusOrder(); });
    focusOrderWatch_->watch(inspectorHost_);
}

// What the parts do: the search, Refresh from every place that offers it, the inspector toggle,
// the banner's and the access-denied page's buttons, the row menu and the sort.
void ListScreenFrame::connectParts() {
    connect(search_, &QLineEdit::textEdited, this, &ListScreenFrame::searchTextEdited);
    // The clear button changes the text without textEdited.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (currentSearchText_ && currentSearchText_() != text) emit searchTextEdited(text);
    });
    connect(refreshAction_, &QAction::triggered, this, &ListScreenFrame::triggerRefresh);
    connect(inspectorToggle_, &QToolButton::clicked, this, [this] { setShowInspector(!showInspector_); });
    banner_->setOnRetry([this] { triggerRefresh(); });
    banner_->setOnDismiss([this] {
        if (onDismissError_) onDismissError_();
    });
    accessDenied_->setOnRetry([this] { triggerRefresh(); });
    connect(table_, &QTableView::customContextMenuRequested, this, &ListScreenFrame::showContextMenu);
    connect(table_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &ListScreenFrame::onSortIndicatorChanged);
}

ListScreenFrame::~ListScreenFrame() {
    // Before the parts it watches go: nothing of the frame is left to put in order by then.
    delete std::exchange(focusOrderWatch_, nullptr);
}

// --- Texts

void ListScreenFrame::fillScreen(QWidget* screen, const ListScreenTexts& texts) {
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
    setTitle(texts.title);
    screen->setWindowTitle(texts.title);
    setSearchPlaceholder(texts.searchPlaceholder);
    setLoadingText(texts.loadingText);
    setRefreshToolTip(texts.refreshToolTip);
    setEmptyState(texts.emptySymbol, texts.emptyTitle, texts.emptyDescription);
    setNoMatchState(texts.noMatchTitle, texts.noMatchDescription);
}

void ListScreenFrame::setNoMatchState(const QString& title, const QString& description) {
    noMatchTitle_ = title;
    noMatchDescription_ = description;
    updateContent();
}

void ListScreenFrame::setTitle(const QString& title) {
    title_->setText(title);
    setWindowTitle(title);
    // A screen reader names the table by the screen it lists ("EC2 Instances"), not just "table".
    table_->setAccessibleName(title);
}

QString ListScreenFrame::title() const {
    return title_->text();
}

void ListScreenFrame::setSearchPlaceholder(const QString& text) {
    search_->setPlaceholderText(text);
}

void ListScreenFrame::setLoadingText(const QString& text) {
    loading_->setText(text);
}

void ListScreenFrame::setRefreshToolTip(const QString& text) {
    refreshAction_->setToolTip(text);
    refresh_->setToolTip(text);
}

void ListScreenFrame::setEmptyState(const QString& symbol, const QString& title, const QString& description,
                                    bool refreshButton) {
    emptySymbol_ = symbol;
    emptyTitle_ = title;
    emptyDescription_ = description;
    emptyHasRefresh_ = refreshButton;
    page_ = Page::custom;  // force the placeholder to be rebuilt
    updateContent();
}

void ListScreenFrame::showCustomPlaceholder(const QString& symbol, const QString& title, const QString& description) {
    custom_ = CustomPlaceholder{symbol, title, description};
    page_ = Page::empty;  // force a rebuild
    updateContent();
}

void ListScreenFrame::clearCustomPlaceholder() {
    if (!custom_) return;
    custom_.reset();
    updateContent();
}

void ListScreenFrame::setNotConfiguredText(const std::optional<QString>& text) {
    if (text == notConfiguredText_) return;
    notConfiguredText_ = text;
    page_ = Page::empty;  // force a rebuild
    updateContent();
}

// --- Actions

void ListScreenFrame::setOnRefresh(std::function<void()> onRefresh) {
    onRefresh_ = std::move(onRefresh);
}

void ListScreenFrame::setOnDismissError(std::function<void()> onDismiss) {
    onDismissError_ = std::move(onDismiss);
}

void ListScreenFrame::setOnManageProfiles(std::function<void()> onManageProfiles) {
    onManageProfiles_ = std::move(onManageProfiles);
    if (page_ == Page::notConfigured) {
        page_ = Page::empty;  // force a rebuild with the button
        updateContent();
    }
}

void ListScreenFrame::setContextMenuProvider(std::function<void(QMenu&, const QStringList&)> provider) {
    contextMenuProvider_ = std::move(provider);
}

void ListScreenFrame::setOnDelete(std::function<void(const QStringList&)> onDelete) {
    onDelete_ = std::move(onDelete);
}

bool ListScreenFrame::triggerDelete() {
    if (!model_) return false;
    QStringList ids;
    for (const QString& id : selectedIds_) {
        if (model_->rowOfId(id) >= 0) ids.append(id);
    }
    if (ids.isEmpty()) return false;
    if (onDelete_) {
        onDelete_(ids);
        return true;
    }
    if (triggerRowMenuDelete(this, ids, contextMenuProvider_)) return true;
    // The inspector acts on the one selected item it shows.
    if (ids.size() != 1 || !inspectorAvailable_ || !inspectorWidget_) return false;
    // The button named so, else one that says it deletes.
    const QList<QAbstractButton*> buttons = inspectorWidget_->findChildren<QAbstractButton*>();
    for (const bool byName : {true, false}) {
        for (QAbstractButton* button : buttons) {
            const bool deletes = byName ? button->objectName() == QLatin1String("deleteButton") : isDeleteText(button->text());
            if (deletes && button->isEnabled() && button->isVisibleTo(inspectorWidget_)) {
                button->click();
                return true;
            }
        }
    }
    for (QMenu* menu : inspectorWidget_->findChildren<QMenu*>()) {
        if (QAction* entry = deleteEntryOf(menu->actions())) {
            entry->trigger();
            return true;
        }
    }
    return false;
}

void ListScreenFrame::openRowMenuAtCurrentRow() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
    QCoreApplication::sendEvent(table_, &press);
}

void ListScreenFrame::focusSearch() {
    if (!search_->isVisible() || !search_->isEnabled()) return;
    search_->setFocus(Qt::ShortcutFocusReason);
    search_->selectAll();
}

void ListScreenFrame::addToolbarWidget(QWidget* widget) {
    toolbarLayout_->insertWidget(toolbarInsertIndex_++, widget);
    // Named within itself: the toolbar's own caption before it is the screen's title.
    nameUnnamedFields(widget);
    keepFieldsNamed(widget);
    scheduleFocusOrder();
}

QToolButton* ListScreenFrame::addToolbarButton(const QString& symbol, const QString& toolTip,
                                               std::function<void()> action) {
    QToolButton* button = iconButton(symbol, toolTip);
    connect(button, &QToolButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
    addToolbarWidget(button);
    return button;
}

void ListScreenFrame::addHeaderWidget(QWidget* widget) {
    headerLayout_->addWidget(widget);
    // A bar's fields are named by their labels, else their placeholders ("Filter records...").
    nameUnnamedFields(widget);
    keepFieldsNamed(widget);
    scheduleFocusOrder();
}

void ListScreenFrame::setTableFooterWidget(QWidget* widget) {
    if (widget == tableFooter_) return;
    auto* layout = static_cast<QVBoxLayout*>(tablePane_->layout());
    if (tableFooter_) {
        layout->removeWidget(tableFooter_);
        tableFooter_->deleteLater();
    }
    tableFooter_ = widget;
    if (widget) layout->addWidget(widget);
}

void ListScreenFrame::triggerRefresh() {
    if (onRefresh_) onRefresh_();
}

void ListScreenFrame::retryFailedLoad() {
    if (loadingState_ || !refreshAction_->isEnabled() || !(errorState_ || accessDeniedState_)) return;
    triggerRefresh();
}

// --- Table

void ListScreenFrame::setModel(TableModelBase* model) {
    if (model == model_) return;
    if (model_) disconnect(model_, nullptr, this, nullptr);
    if (table_->selectionModel()) disconnect(table_->selectionModel(), nullptr, this, nullptr);
    model_ = model;
    modelChangeDepth_ = 0;
    table_->setModel(model);
    if (!model) return;

    applyModelColumnWidths(table_);
    QHeaderView* header = table_->horizontalHeader();
    {
        const QSignalBlocker blocker(header);
        header->setSortIndicator(model->sortColumn(), model->sortOrder());
    }

    // Sorting, filtering and reloading must not look like the user changing the selection. A
    // reload may hold a layout change among its row changes: the selection is put back once, at
    // the end of the outermost change.
    auto begin = [this] {
        ++modelChangeDepth_;
        syncingSelection_ = true;
    };
    auto end = [this] {
        if (modelChangeDepth_ > 0 && --modelChangeDepth_ > 0) return;
        reapplySelection(false);
        syncingSelection_ = false;
        updateContent();
    };
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, begin);
    connect(model, &QAbstractItemModel::layoutChanged, this, end);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, begin);
    connect(model, &QAbstractItemModel::modelReset, this, end);
    connect(model, &TableModelBase::itemsAboutToBeReplaced, this, begin);
    connect(model, &TableModelBase::itemsReplaced, this, end);
    // A restored sort puts the rows of a load in its order (a load otherwise shows the service's).
    connect(model, &TableModelBase::itemsReplaced, this, [this, model] {
        if (model != model_ || !model->sortsLoads()) return;
        if (model->itemCount() > 1 && model->sortColumn() >= 0) model->sort(model->sortColumn(), model->sortOrder());
        settleRestoredSort(model, loadingState_);
    });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListScreenFrame::onUserSelectionChanged);
    reapplySelection(false);
    updateContent();
    if (pendingLayout_) applyLayoutState(*pendingLayout_);
}

void ListScreenFrame::setMultiSelection(bool multi) {
    table_->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void ListScreenFrame::onSortIndicatorChanged(int column, Qt::SortOrder order) {
    if (!model_) return;
    if (!model_->isColumnSortable(column)) {
        // Headers without a sort key do not sort: put the indicator back.
        const QSignalBlocker blocker(table_->horizontalHeader());
        table_->horizontalHeader()->setSortIndicator(model_->sortColumn(), model_->sortOrder());
        return;
    }
    model_->sort(column, order);
    model_->setSortChosen(true);
}

void ListScreenFrame::onUserSelectionChanged() {
    if (syncingSelection_ || !model_) return;
    QList<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    QStringList ids;
    for (int row : rows) ids.append(model_->idAtRow(row));
    if (ids == selectedIds_) return;
    selectedIds_ = ids;
    emit selectionChangedByUser(ids);
}

void ListScreenFrame::setSelectedIds(const QStringList& ids) {
    if (ids == selectedIds_) return;
    selectedIds_ = ids;
    reapplySelection(true);
}

void ListScreenFrame::reapplySelection(bool scroll) {
    if (!model_ || !table_->selectionModel()) return;
    const bool wasSyncing = syncingSelection_;
    syncingSelection_ = true;
    QItemSelection selection;
    int firstRow = -1;
    const int lastColumn = model_->columnCount() - 1;
    for (const QString& id : selectedIds_) {
        const int row = model_->rowOfId(id);
        if (row < 0 || lastColumn < 0) continue;
        selection.select(model_->index(row, 0), model_->index(row, lastColumn));
        if (firstRow < 0 || row < firstRow) firstRow = row;
    }
    QItemSelectionModel* sm = table_->selectionModel();
    sm->select(selection, QItemSelectionModel::ClearAndSelect);
    if (firstRow >= 0) {
        // Current only while the table has the focus; else where the arrows go on from once it does.
        setCurrentEntry(table_, model_->index(firstRow, 0));
        if (scroll) table_->scrollTo(model_->index(firstRow, 0));
    }
    syncingSelection_ = wasSyncing;
}

QStringList ListScreenFrame::contextMenuIdsAt(const QPoint& viewportPos) const {
    if (!model_) return {};
    return contextMenuIds(table_, *model_, selectedIds_, viewportPos);
}

QMenu* ListScreenFrame::buildContextMenu(const QStringList& ids) {
    return buildRowMenu(this, ids, contextMenuProvider_);
}

void ListScreenFrame::showContextMenu(const QPoint& pos) {
    popUpRowMenu(table_, contextMenuIdsAt(pos), contextMenuProvider_, pos);
}

// --- Layout kept between runs

namespace {
constexpr const char* kColumnsKey = "columns";
constexpr const char* kSortColumnKey = "sortColumn";
constexpr const char* kSortOrderKey = "sortOrder";
constexpr const char* kTopRatioKey = "topRatio";
constexpr const char* kInspectorWidthKey = "inspectorWidth";
}  // namespace

QVariantMap ListScreenFrame::layoutState() const {
    QVariantMap state;
    if (model_) {
        const QHeaderView* header = table_->horizontalHeader();
        QVariantMap widths;
        for (int column = 0; column < model_->columnCount(); ++column) {
            const QString title = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            if (title.isEmpty() || header->isSectionHidden(column)) continue;
            // The last column stretches to the table's edge: its width is the window's, not a choice.
            if (header->stretchLastSection() && header->visualIndex(column) == header->count() - 1) continue;
            widths.insert(title, header->sectionSize(column));
        }
        state.insert(QString::fromLatin1(kColumnsKey), widths);
        // Only a sort the rows were put in: the initial indicator alone is no choice of the user's.
        const int sortColumn = model_->sortColumn();
        if (model_->sortChosen() && sortColumn >= 0 && sortColumn < model_->columnCount()) {
            state.insert(QString::fromLatin1(kSortColumnKey),
                         model_->headerData(sortColumn, Qt::Horizontal, Qt::DisplayRole).toString());
            state.insert(QString::fromLatin1(kSortOrderKey), static_cast<int>(model_->sortOrder()));
        }
    }
    state.insert(QString::fromLatin1(kTopRatioKey), tableSplitter_->topRatio());
    if (isInspectorShown()) {
        state.insert(QString::fromLatin1(kInspectorWidthKey), horizontal_->sizes().value(1, inspectorIdealWidth_));
    } else {
        state.insert(QString::fromLatin1(kInspectorWidthKey), inspectorIdealWidth_);
    }
    return state;
}

void ListScreenFrame::restoreLayoutState(const QVariantMap& state) {
    if (!model_) {
        pendingLayout_ = state;
        return;
    }
    applyLayoutState(state);
}

void ListScreenFrame::applyLayoutState(const QVariantMap& state) {
    pendingLayout_.reset();
    if (const QVariant ratio = state.value(QString::fromLatin1(kTopRatioKey)); ratio.isValid()) {
        bool ok = false;
        const double value = ratio.toDouble(&ok);
        if (ok && !tableSplitter_->isFixed()) tableSplitter_->setTopRatio(value);
    }
    if (const QVariant width = state.value(QString::fromLatin1(kInspectorWidthKey)); width.isValid()) {
        bool ok = false;
        const int value = width.toInt(&ok);
        if (ok && value > 0) {
            inspectorIdealWidth_ = std::clamp(value, inspectorHost_->minimumWidth(), inspectorHost_->maximumWidth());
            const int total = horizontal_->width();
            if (isInspectorShown() && total > inspectorIdealWidth_ + 200) {
                horizontal_->setSizes({total - inspectorIdealWidth_ - horizontal_->handleWidth(), inspectorIdealWidth_});
            }
        }
    }
    if (!model_) return;
    auto columnTitled = [this](const QString& title) {
        for (int column = 0; column < model_->columnCount(); ++column) {
            if (model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() == title) return column;
        }
        return -1;
    };
    QHeaderView* header = table_->horizontalHeader();
    const QVariantMap widths = state.value(QString::fromLatin1(kColumnsKey)).toMap();
    for (auto it = widths.begin(); it != widths.end(); ++it) {
        const int column = columnTitled(it.key());
        bool ok = false;
        const int width = it.value().toInt(&ok);
        if (column < 0 || !ok || width <= 0) continue;
        // Within the column's bounds: at least its minimum, at most a generous share of a screen.
        header->resizeSection(column, std::clamp(width, std::max(model_->columnMinimumWidth(column), 20), 4000));
    }
    if (const QVariant sortTitle = state.value(QString::fromLatin1(kSortColumnKey)); sortTitle.isValid()) {
        const int column = columnTitled(sortTitle.toString());
        const int order = state.value(QString::fromLatin1(kSortOrderKey), 0).toInt();
        if (column >= 0 && model_->isColumnSortable(column) && (order == Qt::AscendingOrder || order == Qt::DescendingOrder)) {
            {
                const QSignalBlocker blocker(header);
                header->setSortIndicator(column, static_cast<Qt::SortOrder>(order));
            }
            // As a click would, also when the header showed this order already; and the rows of
            // the load under way (or still to come) arrive in it too.
            model_->sort(column, static_cast<Qt::SortOrder>(order));
            model_->setSortChosen(true);
            model_->setSortsLoads(true);
            settleRestoredSort(model_, loadingState_);
        }
    }
}

// --- Focus order

void ListScreenFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    scheduleFocusOrder();
}

void ListScreenFrame::scheduleFocusOrder() {
    if (focusOrderScheduled_) return;
    focusOrderScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        focusOrderScheduled_ = false;
        orderFocusChain();
    });
}

void ListScreenFrame::orderFocusChain() {
    // The parts in the order they stand: each control of the toolbar left to right, the banner and
    // the bars under it, the pages (the table, its footer, the bottom panel), the inspector. Within
    // a part the widgets go as they stand on screen (widgetsInVisualOrder): an inspector's header
    // first, then its rows top to bottom, whichever was made first.
    std::vector<QWidget*> parts;
    for (int i = 0; i < toolbarLayout_->count(); ++i) {
        if (QWidget* widget = toolbarLayout_->itemAt(i)->widget()) parts.push_back(widget);
    }
    parts.push_back(banner_);
    for (int i = 0; i < headerLayout_->count(); ++i) {
        if (QWidget* widget = headerLayout_->itemAt(i)->widget()) parts.push_back(widget);
    }
    parts.push_back(stack_);
    parts.push_back(inspectorHost_);
    FocusOrderWatch::orderChain(this, parts);
}

// --- Inspector

void ListScreenFrame::setInspectorWidget(QWidget* widget, bool scrollable) {
    if (inspectorWidget_ == widget) return;
    auto* layout = static_cast<QVBoxLayout*>(inspectorHost_->layout());
    if (inspectorWidget_) {
        if (inspectorScroll_->widget() == inspectorWidget_) inspectorScroll_->takeWidget();
        layout->removeWidget(inspectorWidget_);
        inspectorWidget_->deleteLater();
    }
    layout->removeWidget(inspectorScroll_);
    inspectorScroll_->hide();
    inspectorWidget_ = widget;
    if (widget) {
        inspectorFit_->watch(widget);
        focusOrderWatch_->watch(widget);
        if (scrollable) {
            inspectorScroll_->setWidget(widget);
            layout->addWidget(inspectorScroll_);
            inspectorScroll_->show();
        } else {
            layout->addWidget(widget);
        }
    }
    refreshInspector();
    scheduleFocusOrder();
}

void ListScreenFrame::setInspectorAvailable(bool available) {
    inspectorAvailable_ = available;
    refreshInspector();
}

void ListScreenFrame::setInspectorWidths(int minimum, int ideal, int maximum) {
    inspectorHost_->setMinimumWidth(minimum);
    inspectorHost_->setMaximumWidth(maximum);
    inspectorIdealWidth_ = std::clamp(ideal, minimum, maximum);
}

void ListScreenFrame::setShowInspector(bool show) {
    showInspector_ = show;
    refreshInspector();
}

bool ListScreenFrame::isInspectorShown() const {
    return !inspectorHost_->isHidden();
}

void ListScreenFrame::refreshInspector() {
    const bool hasInspector = inspectorWidget_ != nullptr;
    inspectorToggle_->setVisible(hasInspector);
    inspectorToggle_->setEnabled(inspectorAvailable_);
    const QString tip = showInspector_ ? QStringLiteral("Hide inspector") : QStringLiteral("Show inspector");
    inspectorToggle_->setToolTip(tip);
    const bool shown = hasInspector && inspectorAvailable_ && showInspector_;
    if (shown == isInspectorShown()) return;
    inspectorHost_->setVisible(shown);
    if (shown) {
        const int total = horizontal_->width();
        if (total > inspectorIdealWidth_ + 200) {
            horizontal_->setSizes({total - inspectorIdealWidth_ - horizontal_->handleWidth(), inspectorIdealWidth_});
        }
    }
}

// --- Bottom panel

void ListScreenFrame::setBottomPanel(QWidget* panel) {
    makeBottomPanel_ = nullptr;
    if (panel == bottomPanel_) return;
    if (bottomPanel_) {
        bottomPanel_->hide();
        bottomPanel_->deleteLater();
    }
    bottomPanel_ = panel;
    if (panel) {
        nameUnnamedFields(panel);
        keepFieldsNamed(panel);
        focusOrderWatch_->watch(panel);
        panel->setMinimumHeight(kMinimumPaneHeight);
        tableSplitter_->addWidget(panel);
    }
    table_->setMinimumHeight(panel ? kMinimumPaneHeight : 0);
    refreshBottomPanel();
    scheduleFocusOrder();
}

void ListScreenFrame::setBottomPanel(std::function<QWidget*()> make) {
    setBottomPanel(static_cast<QWidget*>(nullptr));
    makeBottomPanel_ = std::move(make);
    // The table keeps its room for the panel to come, as it does for a panel made at once.
    if (makeBottomPanel_) table_->setMinimumHeight(kMinimumPaneHeight);
    refreshBottomPanel();
}

void ListScreenFrame::setBottomPanelAvailable(bool available) {
    bottomPanelAvailable_ = available;
    refreshBottomPanel();
}

bool ListScreenFrame::isBottomPanelShown() const {
    return bottomPanel_ && !bottomPanel_->isHidden();
}

void ListScreenFrame::refreshBottomPanel() {
    if (!bottomPanel_ && makeBottomPanel_ && bottomPanelAvailable_) {
        QWidget* panel = std::exchange(makeBottomPanel_, nullptr)();
        if (panel) {
            panel->setVisible(false);
            bottomPanel_ = panel;
            focusOrderWatch_->watch(panel);
            panel->setMinimumHeight(kMinimumPaneHeight);
            tableSplitter_->addWidget(panel);
            scheduleFocusOrder();
        }
    }
    if (!bottomPanel_) return;
    const bool shown = bottomPanelAvailable_;
    if (shown == isBottomPanelShown()) return;
    bottomPanel_->setVisible(shown);
    if (shown) tableSplitter_->setTopRatio(tableSplitter_->topRatio());
}

double ListScreenFrame::topRatio() const {
    return tableSplitter_->topRatio();
}

void ListScreenFrame::setTopRatio(double ratio) {
    tableSplitter_->setTopRatio(ratio);
}

// --- State

void ListScreenFrame::setLoading(bool loading) {
    loadingState_ = loading;
    settleRestoredSort(model_, loadingState_);
    setRefreshBlocked(refreshBlocked_);
    updateContent();
}

void ListScreenFrame::setRefreshBlocked(bool blocked) {
    refreshBlocked_ = blocked;
    refreshAction_->setEnabled(!loadingState_ && !refreshBlocked_);
}

void ListScreenFrame::setAccessDenied(bool denied) {
    accessDeniedState_ = denied;
    updateContent();
}

void ListScreenFrame::setErrorMessage(const std::optional<QString>& message) {
    if (message) banner_->setMessage(*message);
    banner_->setVisible(message.has_value());
    errorState_ = message.has_value();
    updateContent();
}

void ListScreenFrame::setPerformingAction(bool busy) {
    veil_->setActive(busy);
}

void ListScreenFrame::updateContent() {
    Page next;
    if (loadingState_) {
        next = Page::loading;
    } else if (notConfiguredText_) {
        next = Page::notConfigured;
    } else if (accessDeniedState_) {
        next = Page::accessDenied;
    } else if (custom_) {
        next = Page::custom;
    } else if (model_ && model_->rowCount() > 0) {
        next = Page::table;
    } else if (model_ && model_->itemCount() > 0) {
        next = Page::noResults;
    } else if (errorState_) {
        // The banner says why there are no rows; "No ..." would say there are none.
        next = Page::failed;
    } else {
        next = Page::empty;
    }

    switch (next) {
    case Page::loading: stack_->setCurrentWidget(loading_); break;
    case Page::notConfigured:
        if (page_ != Page::notConfigured) {
            placeholder_->clearButtons();
            placeholder_->setSymbol(emptySymbol_);
            placeholder_->setTitle(*notConfiguredText_);
            placeholder_->setDescription(QString());
            if (onManageProfiles_) {
                placeholder_->addButton(QStringLiteral("Manage Profiles..."), [this] {
                    if (onManageProfiles_) onManageProfiles_();
                })->setObjectName(QStringLiteral("manageProfilesButton"));
            }
        }
        stack_->setCurrentWidget(placeholder_);
        break;
    case Page::accessDenied: stack_->setCurrentWidget(accessDenied_); break;
    case Page::failed: stack_->setCurrentWidget(failed_); break;
    case Page::table: stack_->setCurrentWidget(tableSplitter_); break;
    case Page::noResults:
        if (hasActiveFilters_ && hasActiveFilters_()) {
            // Filters hide every row: say so and offer the way out.
            placeholder_->clearButtons();
            placeholder_->setSymbol(QStringLiteral("line.3.horizontal.decrease.circle"));
            placeholder_->setTitle(noMatchTitle_);
            placeholder_->setDescription(noMatchDescription_);
            placeholder_->addButton(QStringLiteral("Clear Filters"), [this] {
                if (clearFilters_) clearFilters_();
            })->setObjectName(QStringLiteral("placeholderClearFilters"));
        } else {
            placeholder_->showSearchResults(currentSearchText_ ? currentSearchText_() : search_->text());
        }
        stack_->setCurrentWidget(placeholder_);
        break;
    case Page::custom:
        if (page_ != Page::custom || placeholder_->title() != custom_->title) {
            placeholder_->clearButtons();
            placeholder_->setSymbol(custom_->symbol);
            placeholder_->setTitle(custom_->title);
            placeholder_->setDescription(custom_->description);
        }
        stack_->setCurrentWidget(placeholder_);
        break;
    case Page::empty:
        if (page_ != Page::empty) {
            placeholder_->clearButtons();
            placeholder_->setSymbol(emptySymbol_);
            placeholder_->setTitle(emptyTitle_);
            placeholder_->setDescription(emptyDescription_);
            if (emptyHasRefresh_) {
                placeholder_->addButton(QStringLiteral("Refresh"), [this] { triggerRefresh(); })
                    ->setObjectName(QStringLiteral("emptyRefreshButton"));
            }
        }
        stack_->setCurrentWidget(placeholder_);
        break;
    }
    page_ = next;
}

}  // namespace pelko

#include "moc_ListScreenFrame.cpp"
