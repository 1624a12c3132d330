#include "Pelko/views/iam/IAMUserPoliciesTableView.h"

#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/iam/AttachPolicyToUserSheet.h"
#include "Pelko/views/iam/IAMUserTabSupport.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QToolButton>

namespace pelko {

IAMUserPoliciesTableView::IAMUserPoliciesTableView(IAMViewModel* viewModel, Navigate navigate, QWidget* parent)
    : IAMUserPoliciesTableView(new ListTableModel<IAMUserPolicyRow>([](const IAMUserPolicyRow& r) { return r.id(); }),
                               viewModel, std::move(navigate), parent) {}

IAMUserPoliciesTableView::IAMUserPoliciesTableView(ListTableModel<IAMUserPolicyRow>* model, IAMViewModel* viewModel,
                                                   Navigate navigate, QWidget* parent)
    : SubTable(model, parent),
      model_(model),
      vm_(viewModel),
      navigate_(std::move(navigate)),
      attach_(iconButton(QStringLiteral("plus"), QStringLiteral("Attach policies"))) {
    model->setParent(this);
    using Column = TableColumn<IAMUserPolicyRow>;
    model->setColumns({
        Column::text(QStringLiteral("Policy Name"), [](const IAMUserPolicyRow& r) { return qs(r.policyName); })
            .mono()
            .widths(150, 200),
        Column::text(QStringLiteral("Type"), [](const IAMUserPolicyRow& r) { return qs(r.type); })
            .colored([](const IAMUserPolicyRow& r) -> std::optional<SystemColor> {
                if (r.type == "AWS managed") return SystemColor::orange;
                return std::nullopt;
            })
            .secondary()
            .widths(100, 130),
        Column::text(QStringLiteral("Attached Via"), [](const IAMUserPolicyRow& r) { return qs(r.attachedVia); })
            .widths(100, 150),
        Column::text(QString(), [](const IAMUserPolicyRow&) { return QString(); })
            .widths(30, 30)
            .namedBy([](const IAMUserPolicyRow& r) { return r.isDirect ? QStringLiteral("Detach policy") : QString(); }),
    });
    applyColumnWidths();
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(detachColumn, QHeaderView::Fixed);
    setCellControls(nameColumn, [this](int row) {
        const IAMUserPolicyRow& r = model_->itemAt(row);
        return tabLinkCell(qs(r.policyName), NavigationItem::iamPolicies, qs(r.policyName), navigate_, true);
    });
    setCellControls(attachedViaColumn, [this](int row) {
        const IAMUserPolicyRow& r = model_->itemAt(row);
        if (r.isDirect) return CellControl{};
        return tabLinkCell(qs(r.attachedVia), NavigationItem::iamGroups, qs(r.attachedVia), navigate_, false);
    });
    setCellControls(detachColumn, [this](int row) {
        const IAMUserPolicyRow& r = model_->itemAt(row);
        if (!r.isDirect) return CellControl{};
        return removeRowButton(QStringLiteral("Detach policy"), true, [this, r] { confirmDetach(r); });
    });
    setDeleteKeyColumn(detachColumn);

    bar_ = tabHeaderBar(attach_);
    connect(attach_, &QToolButton::clicked, this, &IAMUserPoliciesTableView::openAttachSheet);
}

void IAMUserPoliciesTableView::refresh() {
    rows_ = userPolicyRows(vm_->userPolicies(), vm_->userGroupPolicies());
    model_->setItems(rows_);
    // The "+" waits for nothing but a selected user.
    attach_->setEnabled(vm_->selectedUser() != nullptr);
    setCellControlsEnabled(detachColumn, !vm_->users()->isPerformingAction());
}

QString IAMUserPoliciesTableView::detachMessage(const QString& policyName) {
    return QStringLiteral("Are you sure you want to detach \"%1\" from this user?").arg(policyName);
}

void IAMUserPoliciesTableView::confirmDetach(const IAMUserPolicyRow& row) {
    const QString arn = qs(row.policyArn);
    confirmation_ = confirmAction(this, QStringLiteral("Detach Policy"), detachMessage(qs(row.policyName)),
                                  QStringLiteral("Detach"), vm_->users()->whileContextUnchanged([this, arn] {
                                      // The user selected when "Detach" is chosen.
                                      if (const IAMUser* user = vm_->selectedUser())
                                          vm_->detachUserPolicy(qs(user->userName), arn);
                                  }));
}

void IAMUserPoliciesTableView::openAttachSheet() {
    const IAMUser* user = vm_->selectedUser();
    if (!user) return;
    sheet_ = new AttachPolicyToUserSheet(vm_, qs(user->userName), window());
    sheet_->open();
}

QMessageBox* IAMUserPoliciesTableView::confirmation() const { return confirmation_; }

AttachPolicyToUserSheet* IAMUserPoliciesTableView::attachSheet() const { return sheet_; }

}  // namespace pelko

#include "moc_IAMUserPoliciesTableView.cpp"
