/*
 * Shows one level of a bucket as a table with a path bar, filter, footer and page bar, and turns
 * clicks, keys and drops into calls on the view model. Data flows one way: an action asks the view
 * model, whose signals run the refresh methods, which read its state again. Rows are known by
 * object key, so selection, menus and dialogs pass keys and not row numbers. Selection alone runs
 * both ways, with equality tests that stop the two sides from echoing each other. The transfer
 * card and drop outline lie over the layout and are sized by hand.
 */
#include "Pelko/views/s3/S3ObjectTableView.h"

#include "Pelko/models/ByteCountText.h"
#include "Pelko/models/s3/S3Browsing.h"
#include "Pelko/viewmodels/s3/S3ViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/shared/TextSearch.h"
#include "Pelko/viewmodels/shared/TextTrimming.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CellDelegate.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/ContentStack.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/FileDialogs.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/RowContextMenu.h"
#include "Pelko/views/frame/RowCopy.h"
#include "Pelko/views/frame/ShownAsWritten.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableHeader.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/s3/S3CopyObjectSheet.h"
#include "Pelko/views/s3/S3PropertyRow.h"

#include <QDragEnterEvent>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

using Column = TableColumn<S3Object>;

// Returns the row's widget and hands back its layout through the reference, so a caller can place
// the widget and fill the layout afterwards. The widget has no parent until the caller adds it to
// a layout.
QWidget* row(QHBoxLayout*& layout, int spacing, QMargins margins) {
    auto* widget = new QWidget;
    layout = new QHBoxLayout(widget);
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return widget;
}

// The rounded blue outline drawn over the view while files are dragged over it; clicks pass.
class DropHighlight : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor blue = systemColor(SystemColor::blue);
        QColor fill = blue;
        fill.setAlphaF(0.05);
        QPainterPath path;
        // The inset leaves room for the stroke, which is 2 wide and reaches 1 beyond the path. In
        // a 400 by 300 view the path starts at (4, 4) and measures 392 by 292.
        path.addRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), 8, 8);
        painter.fillPath(path, fill);
        painter.setPen(QPen(blue, 2));
        painter.drawPath(path);
    }
};

}  // namespace

S3ObjectTableView::S3ObjectTableView(S3ViewModel* vm, QWidget* parent)
    : QWidget(parent), vm_(vm), model_(new ListTableModel<S3Object>([](const S3Object& o) { return qs(o.key); }, this)) {
    setObjectName(QStringLiteral("s3ObjectTable"));
    // Without this Qt delivers no drag events to the view, and the handlers at the end would not
    // run.
    setAcceptDrops(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Path bar.
    QHBoxLayout* path = nullptr;
    column->addWidget(row(path, 4, {8, 6, 8, 6}));
    back_ = iconButton(QStringLiteral("chevron.left"), QStringLiteral("Back"));
    connect(back_, &QToolButton::clicked, this, [this] { vm_->navigateBack(); });
    path->addWidget(back_);
    crumbs_ = row(crumbsLayout_, 4, {});
    path->addWidget(crumbs_);
    path->addStretch(1);
    upload_ = iconButton(QStringLiteral("arrow.up.doc"), QStringLiteral("Upload Files"));
    connect(upload_, &QToolButton::clicked, this, &S3ObjectTableView::uploadFromOpenPanel);
    path->addWidget(upload_);
    createFolder_ = iconButton(QStringLiteral("folder.badge.plus"), QStringLiteral("Create Folder"));
    connect(createFolder_, &QToolButton::clicked, this, &S3ObjectTableView::toggleCreateFolder);
    path->addWidget(createFolder_);
    column->addWidget(horizontalDivider());

    // The create-folder popover.
    // A small dialog rather than a popup window, which screen readers cannot reach.
    popover_ = new QDialog(this);
    popover_->setWindowTitle(QStringLiteral("Create Folder"));
    popover_->setAccessibleName(QStringLiteral("Create Folder"));
    popover_->setObjectName(QStringLiteral("createFolderPopover"));
    auto* popoverColumn = new QVBoxLayout(popover_);
    popoverColumn->setSpacing(12);
    auto* popoverTitle = new QLabel(QStringLiteral("Create Folder"));
    popoverTitle->setFont(headlineFont());
    popoverColumn->addWidget(popoverTitle);
    folderName_ = new QLineEdit;
    folderName_->setPlaceholderText(QStringLiteral("Folder name"));
    folderName_->setFixedWidth(200);
    popoverColumn->addWidget(folderName_);
    QHBoxLayout* popoverButtons = nullptr;
    popoverColumn->addWidget(row(popoverButtons, 8, {}));
    auto* cancelFolder = new QPushButton(QStringLiteral("Cancel"));
    // Cancel only hides the dialog: the same one is shown again the next time.
    connect(cancelFolder, &QPushButton::clicked, popover_, &QWidget::hide);
    popoverButtons->addWidget(cancelFolder);
    popoverButtons->addStretch(1);
    createFolderConfirm_ = new QPushButton(QStringLiteral("Create"));
    createFolderConfirm_->setDefault(true);
    connect(createFolderConfirm_, &QPushButton::clicked, this, &S3ObjectTableView::submitCreateFolder);
    popoverButtons->addWidget(createFolderConfirm_);
    connect(folderName_, &QLineEdit::returnPressed, this, &S3ObjectTableView::submitCreateFolder);
    connect(folderName_, &QLineEdit::textChanged, this,
            [this] { createFolderConfirm_->setEnabled(!trimmedText(folderName_->text()).isEmpty()); });
    // The field starts empty without having sent textChanged, so the first state is set by hand.
    createFolderConfirm_->setEnabled(false);

    // Filter.
    QHBoxLayout* filterRow = nullptr;
    column->addWidget(row(filterRow, 6, {8, 6, 8, 6}));
    auto* filterIcon = new QLabel;
    filterIcon->setPixmap(pelkoIcon(QStringLiteral("line.3.horizontal.decrease.circle"), secondaryTextColor()).pixmap(16, 16));
    filterRow->addWidget(filterIcon);
    filter_ = new QLineEdit;
    filter_->setFrame(false);
    filter_->setPlaceholderText(QStringLiteral("Filter objects..."));
    filterRow->addWidget(filter_, 1);
    clearFilter_ = iconButton(pelkoIcon(QStringLiteral("xmark.circle.fill"), secondaryTextColor()), QStringLiteral("Clear filter"));
    // Clearing the field sends textChanged, so the button needs no filter code of its own:
    // refreshFilter() does the rest.
    connect(clearFilter_, &QToolButton::clicked, filter_, &QLineEdit::clear);
    filterRow->addWidget(clearFilter_);
    connect(filter_, &QLineEdit::textChanged, this, &S3ObjectTableView::refreshFilter);
    column->addWidget(horizontalDivider());

    // Main area: loading, the rows, or a placeholder.
    rowsPage_ = new QWidget;
    auto* rowsColumn = new QVBoxLayout(rowsPage_);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(0);
    QHBoxLayout* selection = nullptr;
    selectionBar_ = row(selection, 12, {12, 8, 12, 8});
    selectionLabel_ = secondaryNote();
    selection->addWidget(selectionLabel_);
    selection->addStretch(1);
    deleteSelected_ = new QPushButton(pelkoIcon(QStringLiteral("trash.fill"), systemColor(SystemColor::red)),
                                      QStringLiteral("Delete Selected"));
    connect(deleteSelected_, &QPushButton::clicked, this, &S3ObjectTableView::confirmBulkDelete);
    selection->addWidget(deleteSelected_);
    selectionDivider_ = horizontalDivider();
    rowsColumn->addWidget(selectionBar_);
    rowsColumn->addWidget(selectionDivider_);

    // A folder entry has no size or storage class of its own, so those cells show a dash in the
    // secondary tone.
    model_->setColumns({
        Column::text("Name", [](const S3Object& o) { return qs(o.displayName()); })
            .withIcon([](const S3Object& o) {
                return o.isFolder ? pelkoIcon(QStringLiteral("folder.fill"), systemColor(SystemColor::blue))
                                  : pelkoIcon(QStringLiteral("doc"), secondaryTextColor());
            })
            .mediumIf([](const S3Object& o) { return o.isFolder; })
            .widths(200, 400),
        Column::text("Size",
                     [](const S3Object& o) { return o.isFolder ? QStringLiteral("-") : qs(byteCountText(o.size)); })
            .toned([](const S3Object& o) { return o.isFolder ? CellTone::secondary : CellTone::primary; })
            .widths(80, 100),
        optionalDateColumn<S3Object>(QStringLiteral("Last Modified"), &S3Object::lastModified, abbreviatedDateTime, 150,
                                     200),
        Column::text("Storage Class",
                     [](const S3Object& o) { return o.isFolder ? QStringLiteral("-") : qs(o.storageClass); })
            .toned([](const S3Object& o) { return o.isFolder ? CellTone::secondary : CellTone::primary; })
            .mono()
            .widths(100, 140),
    });
    table_ = new QTableView;
    TableHeader::install(table_);
    table_->setAccessibleName(QStringLiteral("Objects"));
    table_->setModel(model_);
    table_->setItemDelegate(new CellDelegate(table_));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setSortingEnabled(false);
    table_->setShowGrid(false);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    copyRowsOnCopyKeys(table_);
    openRowMenuOnMenuKeys(table_);
    runOnDeleteKey(table_, [this] { return deleteSelection(); });
    // Tab then leaves the table for the next control instead of walking through the cells.
    table_->setTabKeyNavigation(false);
    applyModelColumnWidths(table_);
    rowsColumn->addWidget(table_, 1);
    main_ = new ContentStack(rowsPage_);
    main_->setLoadingText(QStringLiteral("Loading objects..."));
    column->addWidget(main_, 1);

    // The view gets its selection model from setModel(), so this connection must come after it.
    // Setting another model later would bring a new selection model without this connection.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &S3ObjectTableView::onTableSelectionChanged);
    connect(table_, &QTableView::customContextMenuRequested, this, [this](const QPoint& pos) {
        popUpRowMenu(table_, contextMenuIds(table_, *model_, selectedKeys(), pos),
                     [this](QMenu& menu, const QStringList& keys) { fillRowMenu(menu, keys); }, pos);
    });
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // The row is turned into a key at once, because activateRows() works with keys, as the row
        // menu does.
        if (index.isValid()) activateRows({model_->idAtRow(index.row())});
    });

    // Footer and page bar.
    footer_ = new QWidget;
    auto* footerColumn = new QVBoxLayout(footer_);
    footerColumn->setContentsMargins(0, 0, 0, 0);
    footerColumn->setSpacing(0);
    footerColumn->addWidget(horizontalDivider());
    QHBoxLayout* footerRow = nullptr;
    footerColumn->addWidget(row(footerRow, 12, {8, 4, 8, 4}));
    folderCount_ = secondaryNote();
    objectCount_ = secondaryNote();
    totalSize_ = secondaryNote();
    for (QLabel* label : {folderCount_, objectCount_, totalSize_}) label->setFont(captionFont());
    footerRow->addWidget(folderCount_);
    footerRow->addWidget(objectCount_);
    footerRow->addStretch(1);
    footerRow->addWidget(totalSize_);
    column->addWidget(footer_);

    pageBar_ = new QWidget;
    auto* pageColumn = new QVBoxLayout(pageBar_);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);
    pageColumn->addWidget(horizontalDivider());
    QHBoxLayout* pageRow = nullptr;
    pageColumn->addWidget(row(pageRow, 4, {8, 6, 8, 6}));
    nextPage_ = new QPushButton(pelkoIcon(QStringLiteral("chevron.right")), QStringLiteral("Next Page"));
    nextPage_->setFlat(true);
    nextPage_->setFont(captionFont());
    connect(nextPage_, &QPushButton::clicked, this, [this] { vm_->loadNextPage(); });
    pageRow->addWidget(nextPage_);
    pageRow->addStretch(1);
    column->addWidget(pageBar_);

    // The transfer card, over everything.
    transferLayer_ = new QWidget(this);
    transferLayer_->setObjectName(QStringLiteral("transferCard"));
    // An opaque background hides the listing behind the card. As a child lying above the other
    // widgets, the layer also takes the clicks meant for them while a transfer runs.
    transferLayer_->setAutoFillBackground(true);
    auto* layerLayout = new QVBoxLayout(transferLayer_);
    auto* card = new QFrame;
    card->setFrameShape(QFrame::StyledPanel);
    card->setMaximumWidth(300);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(24, 24, 24, 24);
    cardColumn->setSpacing(12);
    transferSpinner_ = new BusyIndicator(20);
    cardColumn->addWidget(transferSpinner_, 0, Qt::AlignHCenter);
    transferBar_ = new QProgressBar;
    // refreshTransfer() computes its value in thousandths, so the two must be changed together.
    transferBar_->setRange(0, 1000);
    transferBar_->setTextVisible(false);
    cardColumn->addWidget(transferBar_);
    transferLabel_ = new QLabel;
    transferLabel_->setTextFormat(Qt::PlainText);
    transferLabel_->setWordWrap(true);
    transferLabel_->setAlignment(Qt::AlignHCenter);
    cardColumn->addWidget(transferLabel_);
    layerLayout->addWidget(card, 0, Qt::AlignCenter);
    transferLayer_->hide();

    dropHighlight_ = new DropHighlight(this);
    // Without this the outline would lie between the mouse and the table while it is shown.
    dropHighlight_->setAttribute(Qt::WA_TransparentForMouseEvents);
    dropHighlight_->hide();

    connect(vm_, &S3ViewModel::objectBrowserChanged, this, &S3ObjectTableView::refreshListing);
    connect(vm_, &S3ViewModel::transferChanged, this, &S3ObjectTableView::refreshTransfer);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &S3ObjectTableView::refreshEnabling);
    connect(vm_, &ListViewModelBase::selectedIdsChanged, this, &S3ObjectTableView::onBucketChanged);
    // An action that cleared the selected object (a new folder, a copy, an upload) clears its row;
    // several rows selected have no selected object and stay.
    connect(vm_, &S3ViewModel::selectedObjectKeyChanged, this, [this] {
        if (!vm_->selectedObjectKey() && selectedKeys().size() == 1) table_->clearSelection();
    });
    // The signals connected above tell only of later changes; these two calls draw the state the
    // view model has now. They come last because they touch nearly all the widgets built above.
    refreshListing();
    refreshTransfer();
}

// --- Showing the listing.

void S3ObjectTableView::refreshListing() {
    // Rows are matched by key, so the selection and scroll position survive a reload.
    model_->setItems(vm_->objects());
    refreshPathBar();
    // Counts the model's rows, so it has to run after the new items are set.
    refreshMainArea();
    // The totals cover the whole loaded listing, not the filtered rows: typing in the filter
    // leaves the footer as it is.
    const S3ListingSummary summary = S3ListingSummary::of(vm_->objects());
    folderCount_->setText(qs(summary.folderText()));
    folderCount_->setVisible(summary.folders > 0);
    objectCount_->setText(qs(summary.objectText()));
    objectCount_->setVisible(summary.objects > 0);
    totalSize_->setText(qs(byteCountText(summary.totalSize)));
    footer_->setVisible(!vm_->objects().empty() && !vm_->isLoadingObjects());
    pageBar_->setVisible(vm_->hasNextPage());
    // Must follow refreshPathBar(): the new path buttons start out enabled and have to be disabled
    // here while a listing loads.
    refreshEnabling();
}

// Builds the path anew on each listing, with one button for each segment and a chevron between
// neighbours, so three segments give three buttons and two chevrons.
void S3ObjectTableView::refreshPathBar() {
    back_->setVisible(!vm_->prefixHistory().isEmpty());
    while (QLayoutItem* item = crumbsLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Deletion is put off because a click on one of these buttons may have led here, and a
            // button must not be destroyed while its own signal is running. Until the event loop
            // deletes it, it is out of the layout but still a child, so it is hidden at once.
            w->hide();
            w->deleteLater();
        }
        // Frees only the layout's item, not the widget, which was read from it above.
        delete item;
    }
    const auto segments = breadcrumbs(utf8(vm_->currentPrefix()));
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) {
            auto* chevron = new QLabel;
            chevron->setPixmap(pelkoIcon(QStringLiteral("chevron.right"), secondaryTextColor()).pixmap(10, 10));
            crumbsLayout_->addWidget(chevron);
        }
        auto* segment = new QToolButton;
        segment->setText(shownAsWritten(qs(segments[i].name)));
        segment->setAutoRaise(true);
        segment->setFont(captionFont());
        segment->setProperty("prefix", qs(segments[i].prefix));
        // The handler needs a copy of its own, as `segments` is gone when this method returns.
        const QString prefix = qs(segments[i].prefix);
        connect(segment, &QToolButton::clicked, this, [this, prefix] { vm_->navigateToPrefix(prefix); });
        crumbsLayout_->addWidget(segment);
    }
}

QList<QToolButton*> S3ObjectTableView::breadcrumbButtons() const {
    QList<QToolButton*> buttons;
    for (int i = 0; i < crumbsLayout_->count(); ++i) {
        // The chevrons between the buttons are labels, so the cast yields null for them and they
        // are skipped.
        if (auto* button = qobject_cast<QToolButton*>(crumbsLayout_->itemAt(i)->widget())) buttons.append(button);
    }
    return buttons;
}

void S3ObjectTableView::refreshFilter() {
    clearFilter_->setVisible(!filter_->text().isEmpty());
    const SearchNeedle needle(filter_->text());
    // A needle that is empty removes the filter, so that all rows come back.
    if (needle.isEmpty()) {
        model_->setFilter({});
    } else {
        // The filter keeps its own copy of the needle, as the local one ends with this call. It
        // matches the displayed name, not the whole key.
        model_->setFilter([needle](const S3Object& o) { return needle.matches(o.displayName()); });
    }
    refreshMainArea();
}

void S3ObjectTableView::refreshMainArea() {
    // Tells the two reasons for an empty table apart. With 12 objects loaded and none matching,
    // the text names the filter; with none loaded, it speaks of the path. It is set even when rows
    // are shown, as showState() decides what appears.
    if (!vm_->objects().empty()) {
        main_->setEmptyState(QStringLiteral("magnifyingglass"), QStringLiteral("No Matching Objects"),
                             QStringLiteral("No objects match \"") + filter_->text() + QStringLiteral("\"."));
    } else {
        main_->setEmptyState(QStringLiteral("tray"), QStringLiteral("No Objects"),
                             QStringLiteral("No objects found at this path."));
    }
    // `empty` counts the rows left after filtering, whereas the test above looks at the whole
    // listing.
    main_->showState({.loading = vm_->isLoadingObjects(), .empty = model_->rowCount() == 0});
    // A new filter or listing can change which rows are selected, so the count in the selection
    // bar is taken again.
    refreshSelection();
}

PlaceholderView* S3ObjectTableView::placeholder() const {
    return main_->emptyView();
}

LoadingView* S3ObjectTableView::loadingView() const {
    return main_->loadingView();
}

QString S3ObjectTableView::footerText() const {
    QStringList parts;
    for (QLabel* label : {folderCount_, objectCount_, totalSize_}) {
        // isHidden() reports only a label's own hiding. isVisible() would be false for all three
        // whenever the view itself is not on screen, and the text would come out empty.
        if (!label->isHidden()) parts << label->text();
    }
    return parts.join(QStringLiteral(" | "));
}

// --- Selection.

QStringList S3ObjectTableView::selectedKeys() const {
    QStringList keys;
    // The table selects whole rows, so this gives one index, and thus one key, for each selected
    // row.
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) keys << model_->idAtRow(index.row());
    return keys;
}

// Carries the table's selection to the view model. Exactly one row becomes the selected object;
// none or several become no selected object. Going from row A to A and B changes the model from
// "A" to nothing, and the constructor's handler leaves both rows selected because it acts only on
// a single one.
void S3ObjectTableView::onTableSelectionChanged() {
    const QStringList keys = selectedKeys();
    // Selection signals that leave the keys as they were end here and do not reach the view model
    // again.
    if (keys == lastSelectedKeys_) return;
    lastSelectedKeys_ = keys;
    const std::optional<QString> single = keys.size() == 1 ? std::optional<QString>(keys.first()) : std::nullopt;
    // When the view model dropped the object first and its row was then cleared, both sides are
    // already empty and nothing is sent back.
    if (single != vm_->selectedObjectKey()) vm_->setSelectedObjectKey(single);
    refreshSelection();
}

void S3ObjectTableView::refreshSelection() {
    const auto count = selectedKeys().size();
    // A single row is already shown by the inspector; the bar serves actions on several, so it
    // appears from two rows on.
    const bool shown = count >= 2;
    selectionBar_->setVisible(shown);
    selectionDivider_->setVisible(shown);
    selectionLabel_->setText(QString::number(count) + QStringLiteral(" objects selected"));
}

// Navigation waits for the listing to finish. Uploading and creating a folder also wait for a
// running transfer, while bulk deletion depends only on whether an action is running.
// deleteSelection() reads the delete button's state, so a condition added here holds for the
// Delete key too.
void S3ObjectTableView::refreshEnabling() {
    const bool loading = vm_->isLoadingObjects();
    back_->setEnabled(!loading);
    for (QToolButton* segment : breadcrumbButtons()) segment->setEnabled(!loading);
    upload_->setEnabled(!loading && !vm_->isTransferring());
    createFolder_->setEnabled(!loading && !vm_->isTransferring());
    nextPage_->setEnabled(!loading);
    deleteSelected_->setEnabled(!vm_->isPerformingAction());
}

void S3ObjectTableView::onBucketChanged() {
    // Nothing chosen on the former bucket may act on this one.
    closeDialogs();
    filter_->clear();
    table_->clearSelection();
}

// Rejecting a dialog closes it without running its action. The confirmation and the copy sheet
// exist only at times, hence the tests; the popover is made in the constructor and stays.
void S3ObjectTableView::closeDialogs() {
    popover_->hide();
    if (confirmation_) confirmation_->reject();
    if (copySheet_) copySheet_->reject();
}

// --- Row menu and actions.

const S3Object* S3ObjectTableView::entryFor(const QStringList& keys) const {
    if (keys.isEmpty()) return nullptr;
    const S3Object* entry = model_->itemWithId(keys.first());
    // The key must also have a row at present, so nothing is done to an entry that the table does
    // not show.
    return entry && model_->rowOfId(keys.first()) >= 0 ? entry : nullptr;
}

// Only folders react; a double click on an object just leaves it selected.
void S3ObjectTableView::activateRows(const QStringList& keys) {
    const S3Object* entry = entryFor(keys);
    if (entry && entry->isFolder) vm_->openFolder(qs(entry->key));
}

void S3ObjectTableView::fillRowMenu(QMenu& menu, const QStringList& keys) {
    const S3Object* found = entryFor(keys);
    if (!found) return;
    // The pointer leads into the model, whose items a reload may replace while the menu is open.
    // The actions therefore capture copies.
    const S3Object entry = *found;
    const QString bucket = vm_->selectedBucketName();
    const QString key = qs(entry.key);
    if (entry.isFolder) {
        menu.addAction(QStringLiteral("Open Folder"), this, [this, key] { vm_->openFolder(key); });
        // A folder's menu ends here, so it has no Delete entry, and the Delete key, which goes
        // through this menu, finds none either.
        return;
    }
    menu.addAction(QStringLiteral("Download"), this, vm_->whileContextUnchanged([this, entry] { downloadObject(entry); }));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Copy S3 URI"), this, [this, bucket, key] { vm_->copyS3URI(bucket, key); });
    menu.addAction(QStringLiteral("Copy Presigned URL"), this,
                   vm_->whileContextUnchanged([this, bucket, key] { vm_->copyPresignedURL(bucket, key); }));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Duplicate..."), this, [this, entry] { openCopySheet(entry, false); });
    menu.addAction(QStringLiteral("Rename..."), this, [this, entry] { openCopySheet(entry, true); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("Delete"), this, [this, entry] { confirmDelete(entry); });
}

// Two or more rows go to the bulk confirmation; for one row or none the row menu's own Delete is
// triggered, so key and menu share one path. Keys without a row are dropped first: with two keys
// selected and only one shown, the single deletion is used.
bool S3ObjectTableView::deleteSelection() {
    QStringList keys;
    for (const QString& key : selectedKeys()) {
        if (model_->rowOfId(key) >= 0) keys.append(key);
    }
    if (keys.size() >= 2) {
        // The key obeys the same limit as the button, so a second bulk deletion cannot start while
        // an action runs.
        if (!deleteSelectedButton()->isEnabled()) return false;
        confirmBulkDelete();
        return true;
    }
    return triggerRowMenuDelete(this, keys, [this](QMenu& menu, const QStringList& ids) { fillRowMenu(menu, ids); });
}

void S3ObjectTableView::confirmDelete(const S3Object& object) {
    // Bucket and key are fixed before the question is asked, so the answer applies to the object
    // that was named in it. The text shows the short name, while the deletion uses the whole key.
    const QString bucket = vm_->selectedBucketName();
    const QString key = qs(object.key);
    confirmation_ = confirmAction(
        this, QStringLiteral("Delete Object?"),
        QStringLiteral("Are you sure you want to delete \"") + qs(object.displayName()) +
            QStringLiteral("\"? This action cannot be undone."),
        QStringLiteral("Delete"), vm_->whileContextUnchanged([this, bucket, key] { vm_->deleteObject(bucket, key); }));
}

void S3ObjectTableView::confirmBulkDelete() {
    const QString bucket = vm_->selectedBucketName();
    const QString n = QString::number(selectedKeys().size());
    confirmation_ = confirmAction(
        this, QStringLiteral("Delete ") + n + QStringLiteral(" Objects?"),
        QStringLiteral("Are you sure you want to delete ") + n +
            QStringLiteral(" selected objects? This action cannot be undone."),
        QStringLiteral("Delete ") + n + QStringLiteral(" Objects"), vm_->whileContextUnchanged([this, bucket] {
            // The keys must be read before the selection is cleared, or the list would be empty.
            // Clearing comes before the deletion, so the rows about to go are no longer selected.
            const QStringList keys = selectedKeys();
            table_->clearSelection();
            vm_->deleteObjects(bucket, keys);
        }));
}

// Connects the sheet to the view model through two callbacks, one for the operation and one for
// the existence check. Both capture the bucket selected now, so the check and the write that
// follows concern the same bucket.
void S3ObjectTableView::openCopySheet(const S3Object& object, bool rename) {
    const QString bucket = vm_->selectedBucketName();
    const QString source = qs(object.key);
    auto submit = [this, bucket, source, rename](const QString& destination, FormSheet::OperationDone done) {
        // Turns the view model's result into the text that the sheet's `done` expects.
        auto report = [done](AsyncResult<void> r) { done(FormSheet::failureText(r)); };
        if (rename) vm_->renameObject(bucket, source, destination, report);
        else vm_->duplicateObject(bucket, source, destination, report);
    };
    copySheet_ = new S3CopyObjectSheet(rename ? S3CopyObjectSheet::Kind::rename : S3CopyObjectSheet::Kind::duplicate,
                                       source, submit, this);
    copySheet_->setExistenceCheck([this, bucket](const QString& key, std::function<void(AsyncResult<bool>)> answer) {
        vm_->objectExists(bucket, key, std::move(answer));
    });
    copySheet_->followBusyOf(vm_);
    // open() returns at once; what follows reaches this view through the callbacks, not through a
    // return value.
    copySheet_->open();
}

// The same button opens and closes the dialog. On opening, the name typed last time is cleared,
// which also disables "Create" through textChanged.
void S3ObjectTableView::toggleCreateFolder() {
    if (popover_->isVisible()) {
        popover_->hide();
        return;
    }
    folderName_->clear();
    // The dialog needs its final size first, because its width enters into the position below.
    popover_->adjustSize();
    // Lines up the right edges, just under the button. With a button 24 wide and a dialog 240
    // wide, the dialog starts at 24 - 240 = -216 from the button's left edge and so ends at 24.
    popover_->move(createFolder_->mapToGlobal(QPoint(createFolder_->width() - popover_->width(), createFolder_->height())));
    popover_->show();
    // A window of its own: it takes the keyboard only once activated, and then gives it to the name.
    popover_->raise();
    popover_->activateWindow();
    folderName_->setFocus(Qt::PopupFocusReason);
}

void S3ObjectTableView::submitCreateFolder() {
    // Return reaches both the field and the popover's default button: the first one creates.
    if (!popover_->isVisible() || trimmedText(folderName_->text()).isEmpty()) return;
    // Hidden before the folder is requested, so that the second Return stops at the visibility
    // test above.
    popover_->hide();
    // The name is passed on as typed; trimming is used only to refuse a blank one.
    vm_->createFolder(vm_->selectedBucketName(), folderName_->text());
}

// --- Transfers.

void S3ObjectTableView::uploadFromOpenPanel() {
    // A chooser function, when set, takes the place of the file dialog. An empty list means
    // nothing was chosen, and no upload starts.
    const QStringList paths = chooseOpenPaths_ ? chooseOpenPaths_() : chooseOpenFiles(this, QStringLiteral("Upload Files"));
    if (!paths.isEmpty()) vm_->uploadFiles(vm_->selectedBucketName(), paths);
}

void S3ObjectTableView::uploadDroppedUrls(const QList<QUrl>& urls) {
    QStringList paths;
    for (const QUrl& url : urls) {
        // Other URLs are skipped and do not stop the rest: two files dropped together with a web
        // link give two uploads.
        if (url.isLocalFile()) paths << url.toLocalFile();
    }
    if (!paths.isEmpty()) vm_->uploadFiles(vm_->selectedBucketName(), paths);
}

void S3ObjectTableView::downloadObject(const S3Object& object) {
    const QString name = qs(object.displayName());
    const QString path = chooseSavePath_ ? chooseSavePath_(name) : chooseSaveFile(this, QStringLiteral("Download"), name, {});
    // An empty path means no place was chosen, so nothing is downloaded.
    if (path.isEmpty()) return;
    vm_->downloadObject(vm_->selectedBucketName(), object, path);
}

void S3ObjectTableView::refreshTransfer() {
    const bool transferring = vm_->isTransferring();
    transferLayer_->setVisible(transferring);
    if (transferring) {
        // The layer belongs to no layout, so it is fitted to the view and lifted above the other
        // widgets each time this runs during a transfer.
        transferLayer_->setGeometry(rect());
        transferLayer_->raise();
    }
    const auto& progress = vm_->transferProgress();
    // A bar tells something only from two files on; with one file, or no progress yet, the spinner
    // shows. The test also keeps zero out of the division below.
    const bool bar = progress && progress->totalFiles >= 2;
    transferBar_->setVisible(bar);
    transferSpinner_->setVisible(!bar);
    // Multiplying first keeps the fraction in integer arithmetic: 3 of 8 files give 3000 / 8 = 375
    // of 1000, whereas 3 / 8 alone would be 0.
    if (bar) transferBar_->setValue(int(1000 * progress->completedFiles / progress->totalFiles));
    transferLabel_->setText(progress ? progress->displayText() : QStringLiteral("Transferring..."));
    transferLabel_->setFont(progress ? captionFont() : font());
    refreshEnabling();
}

// --- Drag and drop.

void S3ObjectTableView::setDropTargeted(bool targeted) {
    // The outline is fitted and raised only when shown, so that it lies over widgets added or
    // raised since the last drag.
    dropTargeted_ = targeted;
    dropHighlight_->setVisible(targeted);
    if (targeted) {
        dropHighlight_->setGeometry(rect());
        dropHighlight_->raise();
    }
}

void S3ObjectTableView::dragEnterEvent(QDragEnterEvent* event) {
    bool hasFile = false;
    for (const QUrl& url : event->mimeData()->urls()) hasFile = hasFile || url.isLocalFile();
    // A drag without a local file is left unaccepted, so Qt sends this view no drop for it and the
    // outline does not appear. One local file among other URLs is enough to accept it.
    if (!hasFile) return;
    event->acceptProposedAction();
    setDropTargeted(true);
}

void S3ObjectTableView::dragLeaveEvent(QDragLeaveEvent* event) {
    QWidget::dragLeaveEvent(event);
    setDropTargeted(false);
}

void S3ObjectTableView::dropEvent(QDropEvent* event) {
    // A drop ends the drag without a leave event, so the outline has to be removed here as well.
    setDropTargeted(false);
    event->acceptProposedAction();
    uploadDroppedUrls(event->mimeData()->urls());
}

void S3ObjectTableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout moves the two overlays, so they follow the view's size here, also while hidden.
    transferLayer_->setGeometry(rect());
    dropHighlight_->setGeometry(rect());
}

}  // namespace pelko

#include "moc_S3ObjectTableView.cpp"
