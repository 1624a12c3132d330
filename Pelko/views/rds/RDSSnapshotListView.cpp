#include "Pelko/views/rds/RDSSnapshotListView.h"

#include "Pelko/viewmodels/rds/RDSSnapshotViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/rds/RDSSnapshotDetailView.h"
#include "Pelko/views/rds/RDSStatusBadgeView.h"

namespace pelko {

RDSSnapshotListView::RDSSnapshotListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new RDSSnapshotViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("DB Snapshots"),
                              .searchPlaceholder = QStringLiteral("Search DB snapshots..."),
                              .loadingText = QStringLiteral("Loading DB snapshots..."),
                              .refreshToolTip = QStringLiteral("Refresh DB snapshots"),
                              .emptySymbol = QStringLiteral("camera.fill"),
                              .emptyTitle = QStringLiteral("No DB Snapshots"),
                              .emptyDescription = QStringLiteral("No DB snapshots found in this region.")});

    using Column = TableColumn<RDSSnapshot>;
    model_ = new ListTableModel<RDSSnapshot>(vm_->idOf(), this);
    model_->setColumns({
        plainTextColumn<RDSSnapshot>(QStringLiteral("Snapshot ID"), &RDSSnapshot::dbSnapshotIdentifier, 140, 200),
        plainTextColumn<RDSSnapshot>(QStringLiteral("DB Instance"), &RDSSnapshot::dbInstanceIdentifier, 100, 160),
        plainTextColumn<RDSSnapshot>(QStringLiteral("Engine"), &RDSSnapshot::engine, 70, 100, false),
        Column::badgeColumn(QStringLiteral("Status"),
                            [](const RDSSnapshot& s) -> std::optional<CellBadge> {
                                const SnapshotStatusIndicator status = snapshotStatusIndicator(s);
                                return CellBadge::dot(status.text, systemColor(status.color));
                            })
            .widths(80, 100),
        // A plain integer, without grouping separators.
        Column::text(QStringLiteral("Size (GB)"), [](const RDSSnapshot& s) { return QString::number(s.allocatedStorage); })
            .widths(60, 80),
        plainTextColumn<RDSSnapshot>(QStringLiteral("Type"), &RDSSnapshot::snapshotType, 70, 90, false),
        optionalDateColumn<RDSSnapshot>(QStringLiteral("Created"), &RDSSnapshot::snapshotCreateTime,
                                        abbreviatedDateTime, 120, 160),
    });
    // The header shows Snapshot ID ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    detail_ = new RDSSnapshotDetailView(vm_);
    frame_->setInspectorWidths(280, 350, 450);
    frame_->bind(vm_, model_, detail_, &RDSSnapshotDetailView::setSnapshot);

    // Nothing of the old account stays open: the restore sheet would act on a same-named snapshot
    // of the new one.
    onSelectedContextChanged(app_, this, [this] { detail_->closeSheets(); });
    followSelectedContext(app_, *frame_, *vm_);
}

}  // namespace pelko

#include "moc_RDSSnapshotListView.cpp"
