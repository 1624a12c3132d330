/*
 * Assembles the snapshot screen from a shared frame, a table model with the snapshot columns and
 * the snapshot inspector, all working on one view model. The constructor fills the frame with its
 * texts, sets up the columns, binds the parts together and only then starts to follow the selected
 * account and region. Loading on request goes through reload().
 */
#include "Pelko/views/ec2/SnapshotListView.h"

#include "Pelko/viewmodels/ec2/SnapshotViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/ec2/SnapshotDetailView.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"

namespace pelko {

SnapshotListView::SnapshotListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new SnapshotViewModel(this)), frame_(new ListScreenFrame(this)) {
    // Designated initializers have to follow the order in which the struct declares its fields, so
    // a further text must be put in at its place.
    frame_->fillScreen(this, {.title = QStringLiteral("Snapshots"),
                              .searchPlaceholder = QStringLiteral("Search snapshots..."),
                              .loadingText = QStringLiteral("Loading snapshots..."),
                              .refreshToolTip = QStringLiteral("Refresh snapshots"),
                              .emptySymbol = QStringLiteral("camera.fill"),
                              .emptyTitle = QStringLiteral("No Snapshots"),
                              .emptyDescription = QStringLiteral("No snapshots found in this region.")});

    using Column = TableColumn<EBSSnapshot>;
    // Rows are identified by the view model's own id function, so the table and the list agree on
    // which snapshot is which.
    model_ = new ListTableModel<EBSSnapshot>(vm_->idOf(), this);
    model_->setColumns({
        nameTagColumn<EBSSnapshot>(100, 150),
        plainTextColumn<EBSSnapshot>(QStringLiteral("Snapshot ID"), &EBSSnapshot::snapshotId, 140, 190),
        plainTextColumn<EBSSnapshot>(QStringLiteral("Volume ID"), &EBSSnapshot::volumeId, 130, 170),
        // A plain integer, without grouping separators.
        Column::text(QStringLiteral("Size (GiB)"), [](const EBSSnapshot& s) { return QString::number(s.volumeSize); })
            .widths(60, 80),
        Column::badgeColumn(QStringLiteral("State"),
                            [](const EBSSnapshot& s) -> std::optional<CellBadge> {
                                // Label and colour come from the same state value that the
                                // inspector's badge uses.
                                return CellBadge::dot(qs(s.state.label()), systemColor(s.state.color()));
                            })
            .widths(80, 100),
        // The percentage as AWS wrote it, compared as text.
        plainTextColumn<EBSSnapshot>(QStringLiteral("Progress"), &EBSSnapshot::progress, 60, 80, false),
        optionalDateColumn<EBSSnapshot>(QStringLiteral("Started"), &EBSSnapshot::startTime, abbreviatedDateTime, 120,
                                        160),
        Column::text(QStringLiteral("Encrypted"),
                     [](const EBSSnapshot& s) { return yesNo(s.encrypted); })
            .widths(60, 70),
    });
    // The header shows Snapshot ID ascending; a load shows the service's order until the user sorts.
    model_->setSort(1, Qt::AscendingOrder);

    detail_ = new SnapshotDetailView(app_, vm_);
    // Hands the frame the setter for the inspector; this class never calls setSnapshot itself.
    frame_->bind(vm_, model_, detail_, &SnapshotDetailView::setSnapshot);

    // Comes after bind, so that a load started by the context finds the table and the inspector in
    // place.
    followSelectedContext(app_, *frame_, *vm_, {{NavigationItem::snapshots}});
}

void SnapshotListView::reload() {
    // The account and region are taken from app_ at the time of the call, so the caller passes
    // nothing.
    loadSelectedContext(app_, *vm_);
}

}  // namespace pelko

#include "moc_SnapshotListView.cpp"
