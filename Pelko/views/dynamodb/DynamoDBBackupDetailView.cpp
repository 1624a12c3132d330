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

DynamoDBBackupDetailView::DynamoDBBackupDetailView(AppViewModel& app, DynamoDBBackupViewModel* viewModel,
                                                   QWidget* parent)
    : QWidget(parent),
      app_(app),
      vm_(viewModel),
      title_(inspectorTitle(QString())),
      status_(new CapsuleBadge),
      type_(new CapsuleBadge),
      restore_(new QPushButton(pelkoIcon(QStringLiteral("arrow.counterclockwise")), QStringLiteral("Restore"))),
      delete_(new QPushButton(pelkoIcon(QStringLiteral("trash.fill")), QStringLiteral("Delete"))),
      busy_(new BusyIndicator(14)) {
    setObjectName(QStringLiteral("dynamoDBBackupDetailView"));
    QVBoxLayout* column = inspectorColumn(this);
    auto* header = new QVBoxLayout;
    header->setSpacing(4);
    title_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    header->addWidget(title_);
    auto* badges = new QHBoxLayout;
    badges->setContentsMargins(0, 4, 0, 0);
    badges->setSpacing(6);
    badges->addWidget(status_);
    badges->addWidget(type_);
    badges->addStretch(1);
    header->addLayout(badges);
    column->addLayout(header);
    column->addWidget(horizontalDivider());
    restore_->setObjectName(QStringLiteral("restoreButton"));
    restore_->setAutoDefault(false);
    delete_->setObjectName(QStringLiteral("deleteButton"));
    delete_->setAutoDefault(false);
    addActionRow(column, {restore_, delete_, busy_});

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    for (const QString& label : {QStringLiteral("Backup Name"), QStringLiteral("Table Name")}) {
        rows_.push_back(propertyRowBody(label, QString()));
        properties->addWidget(rows_.back());
    }
    rows_.push_back(new PropertyRow(QStringLiteral("Backup ARN"), QString(), QStringLiteral("ARN")));
    properties->addWidget(rows_.back());
    for (const QString& label : {QStringLiteral("Status"), QStringLiteral("Type"), QStringLiteral("Size"), QStringLiteral("Created")}) {
        rows_.push_back(propertyRowBody(label, QString()));
        properties->addWidget(rows_.back());
    }
    column->addStretch(1);

    connect(restore_, &QPushButton::clicked, this, &DynamoDBBackupDetailView::openRestoreSheet);
    connect(delete_, &QPushButton::clicked, this, &DynamoDBBackupDetailView::confirmDelete);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &DynamoDBBackupDetailView::refreshBusy);
    refreshBusy();
}

void DynamoDBBackupDetailView::setBackup(const DynamoDBBackup& backup) {
    backup_ = backup;
    title_->setText(qs(backup.backupName));
    status_->setText(qs(backup.statusLabel()));
    status_->setColor(systemColor(backup.statusColor()));
    type_->setText(qs(backup.backupType));
    type_->setColor(systemColor(SystemColor::gray));
    const QString values[] = {
        qs(backup.backupName),
        qs(backup.tableName),
        qs(backup.backupArn),
        qs(backup.statusLabel()),
        qs(backup.backupType),
        qs(backup.formattedSize()),
        backup.backupCreationDateTime ? abbreviatedDateTime(*backup.backupCreationDateTime) : QString(),
    };
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setValue(values[i]);
    propertyRow(QStringLiteral("Created"))->setVisible(backup.backupCreationDateTime.has_value());
    refreshBusy();
}

PropertyRow* DynamoDBBackupDetailView::propertyRow(const QString& label) const {
    for (PropertyRow* row : rows_) {
        if (row->label() == label) return row;
    }
    return nullptr;
}

RestoreFromBackupSheet* DynamoDBBackupDetailView::restoreSheet() const { return restoreSheet_; }
QMessageBox* DynamoDBBackupDetailView::confirmation() const { return confirmation_; }

void DynamoDBBackupDetailView::refreshBusy() {
    const bool busy = vm_->isPerformingAction();
    restore_->setEnabled(!busy && backup_ && backup_->backupStatus == DynamoDBBackupStatus::available);
    delete_->setEnabled(!busy && backup_.has_value());
    busy_->setVisible(busy);
}

void DynamoDBBackupDetailView::openRestoreSheet() {
    if (!backup_) return;
    restoreSheet_ = new RestoreFromBackupSheet(app_, *backup_, vm_, window());
    restoreSheet_->open();
}

QString DynamoDBBackupDetailView::deleteMessage(const QString& backupName) {
    return QStringLiteral("Are you sure you want to delete backup \"%1\"? This action cannot be undone.").arg(backupName);
}

void DynamoDBBackupDetailView::confirmDelete() {
    if (!backup_) return;
    const QString arn = qs(backup_->backupArn);
    confirmation_ = confirmAction(this, QStringLiteral("Delete Backup?"), deleteMessage(qs(backup_->backupName)),
                                  QStringLiteral("Delete"), vm_->whileContextUnchanged([this, arn] { vm_->deleteBackup(arn); }));
}

}  // namespace pelko
