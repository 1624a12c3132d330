/*
 * Shows one backup in the inspector and offers to restore or delete it. The constructor lays out
 * the badges, buttons and property rows once with no backup; setBackup() then stores a copy and
 * refills those same widgets. The property rows are matched by position, so propertyRows() decides
 * both their order and their values. Whether the buttons can be used depends on the stored backup
 * and on the view model's running action, which refreshBusy() brings together.
 */
#include "Pelko/views/dynamodb/DynamoDBBackupDetailView.h"

#include "Pelko/viewmodels/dynamodb/DynamoDBBackupViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/dynamodb/DynamoDBBackupSheets.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

const QString kArn = QStringLiteral("Backup ARN");

// Must return the same rows in the same order for any backup, because setBackup() pairs them by
// index with widgets built from an empty one. That is why a backup without a creation date gives
// an empty "Created" value and not a shorter list.
std::vector<std::pair<QString, QString>> propertyRows(const DynamoDBBackup& b) {
    return {{QStringLiteral("Backup Name"), qs(b.backupName)},
            {QStringLiteral("Table Name"), qs(b.tableName)},
            {kArn, qs(b.backupArn)},
            {QStringLiteral("Status"), qs(b.statusLabel())},
            {QStringLiteral("Type"), qs(b.backupType)},
            {QStringLiteral("Size"), qs(b.formattedSize())},
            {QStringLiteral("Created"),
             b.backupCreationDateTime ? abbreviatedDateTime(*b.backupCreationDateTime) : QString()}};
}

}  // namespace

DynamoDBBackupDetailView::DynamoDBBackupDetailView(AppViewModel& app, DynamoDBBackupViewModel* viewModel,
                                                   QWidget* parent)
    : ResourceInspector(viewModel, parent),
      app_(app),
      vm_(viewModel),
      status_(new CapsuleBadge),
      type_(new CapsuleBadge),
      restore_(actionButton(QStringLiteral("arrow.counterclockwise"), QStringLiteral("Restore"),
                            QStringLiteral("restoreButton"))),
      delete_(actionButton(QStringLiteral("trash.fill"), QStringLiteral("Delete"), QStringLiteral("deleteButton"))) {
    setObjectName(QStringLiteral("dynamoDBBackupDetailView"));
    // The status and type badges side by side under the name.
    auto* badges = new QWidget;
    auto* badgeRow = new QHBoxLayout(badges);
    badgeRow->setContentsMargins(0, 0, 0, 0);
    badgeRow->setSpacing(6);
    badgeRow->addWidget(status_);
    badgeRow->addWidget(type_);
    badgeRow->addStretch(1);
    addHeader({.badge = badges});
    addActions({restore_, delete_});
    QVBoxLayout* properties = addInspectorSection(column(), QStringLiteral("Properties"));
    // A default backup serves here just for the labels; its values are replaced by the first
    // setBackup().
    for (const auto& [label, value] : propertyRows(DynamoDBBackup{})) {
        // The ARN's copy button is "Copy ARN".
        rows_.push_back(label == kArn ? new PropertyRow(label, value, QStringLiteral("ARN")) : propertyRowBody(label, value));
        properties->addWidget(rows_.back());
    }
    column()->addStretch(1);

    connect(restore_, &QPushButton::clicked, this, &DynamoDBBackupDetailView::openRestoreSheet);
    connect(delete_, &QPushButton::clicked, this, &DynamoDBBackupDetailView::confirmDelete);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &DynamoDBBackupDetailView::refreshBusy);
    // No backup is set yet, so both buttons start disabled.
    refreshBusy();
}

void DynamoDBBackupDetailView::setBackup(const DynamoDBBackup& backup) {
    backup_ = backup;
    showHeader(qs(backup.backupName));
    status_->setText(qs(backup.statusLabel()));
    status_->setColor(systemColor(backup.statusColor()));
    type_->setText(qs(backup.backupType));
    type_->setColor(systemColor(SystemColor::gray));
    const auto values = propertyRows(backup);
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setValue(values[i].second);
    // Hides the row when there is no date, and shows it again for the next backup that has one,
    // since the widgets are reused.
    propertyRow(QStringLiteral("Created"))->setVisible(backup.backupCreationDateTime.has_value());
    refreshBusy();
}

RestoreFromBackupSheet* DynamoDBBackupDetailView::restoreSheet() const { return restoreSheet_; }

// Has to run after a change of either input, the backup or the running action. A backup that is
// not available can still be deleted, but not restored; while an action runs, neither is possible.
void DynamoDBBackupDetailView::refreshBusy() {
    const bool busy = vm_->isPerformingAction();
    restore_->setEnabled(!busy && backup_ && backup_->backupStatus == DynamoDBBackupStatus::available);
    delete_->setEnabled(!busy && backup_.has_value());
}

void DynamoDBBackupDetailView::openRestoreSheet() {
    if (!backup_) return;
    // Gets a copy of the backup and the top-level window as parent, so selecting another backup
    // does not change what this sheet restores. restoreSheet_ is a QPointer and turns null when
    // the sheet is deleted.
    restoreSheet_ = new RestoreFromBackupSheet(app_, *backup_, vm_, window());
    restoreSheet_->open();
}

QString DynamoDBBackupDetailView::deleteMessage(const QString& backupName) {
    return QStringLiteral("Are you sure you want to delete backup \"%1\"? This action cannot be undone.").arg(backupName);
}

void DynamoDBBackupDetailView::confirmDelete() {
    if (!backup_) return;
    // The ARN is taken when the question is asked, so the confirmed deletion hits the backup named
    // in the message even if setBackup() has since shown another.
    const QString arn = qs(backup_->backupArn);
    confirmDeletion(QStringLiteral("Delete Backup?"), deleteMessage(qs(backup_->backupName)),
                    [this, arn] { vm_->deleteBackup(arn); });
}

}  // namespace pelko

#include "moc_DynamoDBBackupDetailView.cpp"
