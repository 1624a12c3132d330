/*
 * Puts together the screen that lists on-demand backups. The frame supplies the toolbar, search
 * and empty page, the table model turns each backup into cells, and the selected one goes to the
 * detail view through setBackup(). List and inspector share one view model, so an action started
 * in the inspector is seen by both. A change of the selected context closes an open create sheet.
 */
#include "Pelko/views/dynamodb/DynamoDBBackupListView.h"

#include "Pelko/viewmodels/dynamodb/DynamoDBBackupViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/dynamodb/DynamoDBBackupDetailView.h"
#include "Pelko/views/dynamodb/DynamoDBBackupSheets.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"

#include <QToolButton>

namespace pelko {

DynamoDBBackupListView::DynamoDBBackupListView(AppViewModel& app, DynamoDBBackupViewModel* viewModel, QWidget* parent)
    : QWidget(parent), app_(app), vm_(viewModel), frame_(new ListScreenFrame(this)) {
    // Makes the view the owner of the view model it was given, so the two are destroyed together
    // and the caller must not delete it.
    vm_->setParent(this);
    frame_->fillScreen(this, {.title = QStringLiteral("Backups"),
                              .searchPlaceholder = QStringLiteral("Search backups..."),
                              .loadingText = QStringLiteral("Loading backups..."),
                              .refreshToolTip = QStringLiteral("Refresh backups"),
                              .emptySymbol = QStringLiteral("internaldrive"),
                              .emptyTitle = QStringLiteral("No Backups"),
                              .emptyDescription = QStringLiteral("No on-demand backups found in this region.")});
    create_ = frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Create Backup"), [this] { openCreateSheet(); });

    using Column = TableColumn<DynamoDBBackup>;
    // Takes the view model's own notion of a row's identity, so table and view model agree on
    // which backup is which.
    model_ = new ListTableModel<DynamoDBBackup>(vm_->idOf(), this);
    model_->setColumns({
        Column::text(QStringLiteral("Backup Name"), [](const DynamoDBBackup& b) { return qs(b.backupName); })
            .medium()
            .widths(140, 200),
        Column::text(QStringLiteral("Table"), [](const DynamoDBBackup& b) { return qs(b.tableName); }).mono().widths(100, 160),
        Column::badgeColumn(QStringLiteral("Status"),
                            [](const DynamoDBBackup& b) {
                                return std::optional<CellBadge>(
                                    CellBadge::dot(qs(b.statusLabel()), systemColor(b.statusColor())));
                            })
            .widths(80, 100),
        Column::text(QStringLiteral("Size"), [](const DynamoDBBackup& b) { return qs(b.formattedSize()); }).widths(70, 90),
        Column::text(QStringLiteral("Type"), [](const DynamoDBBackup& b) { return qs(b.backupType); }).widths(70, 100),
        Column::text(QStringLiteral("Created"),
                     [](const DynamoDBBackup& b) {
                         // A missing date reads "-" in the table, in the secondary tone chosen
                         // below, whereas the inspector hides its row.
                         return b.backupCreationDateTime ? abbreviatedDateTime(*b.backupCreationDateTime)
                                                         : QStringLiteral("-");
                     })
            .toned([](const DynamoDBBackup& b) {
                return b.backupCreationDateTime ? CellTone::primary : CellTone::secondary;
            })
            .widths(120, 160),
    });

    detail_ = new DynamoDBBackupDetailView(app_, vm_);
    // Needs the model and the inspector to exist, so it follows both.
    frame_->bind(vm_, model_, detail_, &DynamoDBBackupDetailView::setBackup);
    frame_->setInspectorWidths(280, 320, 400);
    // The sheet was opened for the earlier context, so it is closed instead of being left to
    // create a backup under the new one.
    onSelectedContextChanged(app_, this, [this] {
        if (createSheet_) createSheet_->close();
    });
    // Left until last, when the frame already has its model, inspector and widths.
    followSelectedContext(app_, *frame_, *vm_);
}

CreateDynamoDBBackupSheet* DynamoDBBackupListView::createSheet() const { return createSheet_; }

// The sheet's parent is the top-level window, not this view, so it belongs to the whole window. It
// shares the list's view model, and createSheet_ is kept so that a context change can close it.
void DynamoDBBackupListView::openCreateSheet() {
    createSheet_ = new CreateDynamoDBBackupSheet(app_, vm_, window());
    createSheet_->open();
}

}  // namespace pelko

#include "moc_DynamoDBBackupListView.cpp"
