/*
 * Assembles the snapshot screen and manages the sheet that creates snapshots. The constructor
 * fills the frame, describes the columns and binds the view model, the table and the inspector;
 * the inspector and the sheet work on the same view model as the list. At most one sheet is
 * tracked, through a guarded pointer that both openCreateSheet and the account change handler
 * check before they use it.
 */
#include "Pelko/views/elasticache/ElastiCacheSnapshotListView.h"

#include "Pelko/viewmodels/elasticache/ElastiCacheSnapshotViewModel.h"
#include "Pelko/views/elasticache/ElastiCacheColumns.h"
#include "Pelko/views/elasticache/ElastiCacheCreateSnapshotSheet.h"
#include "Pelko/views/elasticache/ElastiCacheSnapshotDetailView.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/TableModel.h"

namespace pelko {

ElastiCacheSnapshotListView::ElastiCacheSnapshotListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new ElastiCacheSnapshotViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Snapshots"),
                              .searchPlaceholder = QStringLiteral("Search snapshots..."),
                              .loadingText = QStringLiteral("Loading snapshots..."),
                              .refreshToolTip = QStringLiteral("Refresh snapshots"),
                              .emptySymbol = QStringLiteral("camera.fill"),
                              .emptyTitle = QStringLiteral("No Snapshots"),
                              .emptyDescription = QStringLiteral("No ElastiCache snapshots found in this region.")});
    frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Create snapshot"), [this] { openCreateSheet(); });

    using Snapshot = ElastiCacheSnapshot;
    model_ = new ListTableModel<Snapshot>(vm_->idOf(), this);
    // Snapshot Name has to stay first, since setSort below refers to it by index 0. The last
    // column takes its text from sourceResource(), so one column serves both kinds of source.
    model_->setColumns({
        textColumn<Snapshot>(QStringLiteral("Snapshot Name"), &Snapshot::snapshotName, 150, 200).sortedByText().medium(),
        textColumn<Snapshot>(QStringLiteral("Source"), &Snapshot::source, 70, 90),
        engineColumn<Snapshot>(80, 100),
        textColumn<Snapshot>(QStringLiteral("Node Type"), &Snapshot::cacheNodeType, 100, 130).sortedByText(),
        statusDotColumn<Snapshot>(80, 110),
        TableColumn<Snapshot>::text(QStringLiteral("Cluster / Replication Group"),
                                    [](const Snapshot& s) { return qs(s.sourceResource()); })
            .oneLine()
            .widths(120, 180),
    });
    // The header shows Snapshot Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    detail_ = new ElastiCacheSnapshotDetailView(vm_);
    frame_->bind(vm_, model_, detail_, &ElastiCacheSnapshotDetailView::setSnapshot);
    // Nothing of the old account stays open: the sheet and the confirmation would act in the new one.
    onSelectedContextChanged(app_, this, [this] {
        detail_->closeConfirmation();
        // sheet_ is null when no sheet was opened and again once an opened one has been destroyed,
        // so the test covers both.
        if (sheet_) sheet_->reject();
    });
    // Registered after the handler above, which has to close the old account's dialogs before the
    // new list loads.
    followSelectedContext(app_, *frame_, *vm_);
}

void ElastiCacheSnapshotListView::openCreateSheet() {
    // A sheet that still exists is dismissed first, so two are never left open, and a new object
    // is made each time instead of reusing the old fields.
    if (sheet_) sheet_->reject();
    // The parent is the top-level window, not this view, so the sheet's lifetime is not tied to
    // the view; sheet_ only observes it.
    sheet_ = new ElastiCacheCreateSnapshotSheet(vm_, window());
    sheet_->open();
}

// Defined here because turning the QPointer into a plain pointer needs the sheet's full type,
// which the header only declares.
ElastiCacheCreateSnapshotSheet* ElastiCacheSnapshotListView::createSheet() const { return sheet_; }

}  // namespace pelko

#include "moc_ElastiCacheSnapshotListView.cpp"
