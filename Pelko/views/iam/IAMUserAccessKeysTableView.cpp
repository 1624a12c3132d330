/*
 * Lists the selected user's access keys, with buttons to create, activate, deactivate and delete
 * them. refresh() copies the keys from the view model into the table and sets which buttons can be
 * used. Clicks go back to the view model together with the name of the user selected at that time.
 * Deleting asks first, and a newly created key opens in a sheet of its own.
 */
#include "Pelko/views/iam/IAMUserAccessKeysTableView.h"

#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/iam/IAMNewAccessKeySheet.h"
#include "Pelko/views/iam/IAMUserTabSupport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QToolButton>

namespace pelko {

// Delegates so that the typed model exists before the SubTable base is constructed: the base needs
// it, and model_ keeps the same pointer with its item type. Rows are identified by access key id.
IAMUserAccessKeysTableView::IAMUserAccessKeysTableView(IAMViewModel* viewModel, QWidget* parent)
    : IAMUserAccessKeysTableView(new ListTableModel<IAMAccessKey>([](const IAMAccessKey& k) { return qs(k.accessKeyId); }),
                                 viewModel, parent) {}

IAMUserAccessKeysTableView::IAMUserAccessKeysTableView(ListTableModel<IAMAccessKey>* model, IAMViewModel* viewModel,
                                                       QWidget* parent)
    : SubTable(model, parent),
      model_(model),
      vm_(viewModel),
      create_(iconButton(QStringLiteral("plus"), QStringLiteral("Create access key"))) {
    // The model was made without a parent, since the table did not exist yet; from here it is
    // deleted with the table.
    model->setParent(this);
    using Column = TableColumn<IAMAccessKey>;
    // The order must match toggleColumn and deleteColumn, which address the last two columns by
    // index. Those have no text, only a button, so each is given a name; the toggle's name follows
    // the key's state.
    model->setColumns({
        Column::text(QStringLiteral("Access Key ID"), [](const IAMAccessKey& k) { return qs(k.accessKeyId); })
            .mono()
            .widths(150, 220),
        Column::badgeColumn(QStringLiteral("Status"),
                            [](const IAMAccessKey& k) -> std::optional<CellBadge> {
                                // The capsule shows the status text as received; only the colour
                                // depends on isActive().
                                return CellBadge::capsule(qs(k.status), k.isActive() ? systemColor(SystemColor::green)
                                                                                     : secondaryTextColor());
                            })
            .widths(70, 90),
        optionalDateColumn<IAMAccessKey>(QStringLiteral("Created"), &IAMAccessKey::createdDate, abbreviatedDateTime, 120,
                                         180),
        Column::text(QString(), [](const IAMAccessKey&) { return QString(); })
            .widths(28, 28)
            .namedBy([](const IAMAccessKey& k) {
                return k.isActive() ? QStringLiteral("Deactivate") : QStringLiteral("Activate");
            }),
        Column::text(QString(), [](const IAMAccessKey&) { return QString(); })
            .widths(32, 32)
            .named(QStringLiteral("Delete access key")),
    });
    applyColumnWidths();
    // A stretched last section would take up the spare width and pull the delete button's narrow
    // column wide, so stretching is off and both button columns are fixed.
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(toggleColumn, QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(deleteColumn, QHeaderView::Fixed);
    const QIcon pause = pelkoIcon(QStringLiteral("pause.circle"), systemColor(SystemColor::orange));
    const QIcon play = pelkoIcon(QStringLiteral("play.circle"), systemColor(SystemColor::green));
    // The button shows the action, not the state: an active key gets the pause icon and
    // "Deactivate". The callback holds a copy of the key, because the row may stand for another
    // key, or none, by the time of the click.
    setCellControls(toggleColumn, [this, pause, play](int row) {
        const IAMAccessKey& key = model_->itemAt(row);
        return buttonCell(key.isActive() ? pause : play,
                          key.isActive() ? QStringLiteral("Deactivate") : QStringLiteral("Activate"), true,
                          [this, key] { this->toggle(key); });
    });
    const QIcon trash = pelkoIcon(QStringLiteral("trash"), systemColor(SystemColor::red));
    // Copies the id out of the row for the same reason; the click opens the confirmation and
    // deletes nothing by itself.
    setCellControls(deleteColumn, [this, trash](int row) {
        return buttonCell(trash, QStringLiteral("Delete access key"), true,
                          [this, id = qs(model_->itemAt(row).accessKeyId)] { confirmDelete(id); });
    });
    setDeleteKeyColumn(deleteColumn);

    bar_ = tabHeaderBar(create_);
    connect(create_, &QToolButton::clicked, this, &IAMUserAccessKeysTableView::createKey);
}

void IAMUserAccessKeysTableView::refresh() {
    // The rows come first, so that the enabling below applies to the buttons of the current keys.
    model_->setItems(vm_->userAccessKeys());
    // The flag belongs to the whole user list, so another action running there also blocks the key
    // buttons. Creating needs a selected user as well: with none selected, the plus button is
    // disabled even when idle.
    const bool busy = vm_->users()->isPerformingAction();
    create_->setEnabled(vm_->selectedUser() != nullptr && !busy);
    setCellControlsEnabled(toggleColumn, !busy);
    setCellControlsEnabled(deleteColumn, !busy);
}

QString IAMUserAccessKeysTableView::deleteMessage(const QString& accessKeyId) {
    return QStringLiteral("Are you sure you want to delete access key \"%1\"?").arg(accessKeyId);
}

void IAMUserAccessKeysTableView::createKey() {
    const IAMUser* user = vm_->selectedUser();
    if (!user) return;
    // The answer arrives later, when the table may already be gone; the guarded pointer is then
    // null and the callback returns.
    QPointer<IAMUserAccessKeysTableView> self(this);
    vm_->createAccessKey(qs(user->userName), [self](AsyncResult<IAMNewAccessKey> result) {
        // A failure is the screen's banner's to show.
        if (!result.ok() || !self) return;
        // IAM gives out a key's secret only in the answer to its creation, so the key goes
        // straight into a sheet. The value is taken only after ok() has been checked.
        IAMNewAccessKey key = result.takeValue();
        self->newKeySheet_ = new IAMNewAccessKeySheet(key, self->window());
        self->newKeySheet_->open();
    });
}

void IAMUserAccessKeysTableView::toggle(const IAMAccessKey& key) {
    const IAMUser* user = vm_->selectedUser();
    if (!user) return;
    // The choice rests on the copied key, so the call matches the icon that was clicked: a key
    // shown as active is deactivated.
    if (key.isActive()) vm_->deactivateAccessKey(qs(user->userName), qs(key.accessKeyId));
    else vm_->activateAccessKey(qs(user->userName), qs(key.accessKeyId));
}

void IAMUserAccessKeysTableView::confirmDelete(const QString& accessKeyId) {
    // The key id is fixed when the question opens, while the user is looked up when "Delete" is
    // confirmed; with no user selected by then, nothing is deleted. The wrapper ties the callback
    // to the context in which the question was asked.
    confirmation_ = confirmAction(this, QStringLiteral("Delete Access Key"), deleteMessage(accessKeyId),
                                  QStringLiteral("Delete"), vm_->users()->whileContextUnchanged([this, accessKeyId] {
                                      if (const IAMUser* user = vm_->selectedUser())
                                          vm_->deleteAccessKey(qs(user->userName), accessKeyId);
                                  }));
}

QMessageBox* IAMUserAccessKeysTableView::confirmation() const { return confirmation_; }

IAMNewAccessKeySheet* IAMUserAccessKeysTableView::newKeySheet() const { return newKeySheet_; }

}  // namespace pelko

#include "moc_IAMUserAccessKeysTableView.cpp"
