/*
 * Shows the policies attached to a group or role and starts attaching and detaching them. What
 * differs between the two lies in Owner, whose functions and member pointers read the policies,
 * find the selected name, detach and make the attach sheet. refresh() pulls the current state from
 * the view model into the table and its buttons; a detach goes through confirmDetach, which calls
 * the view model only once the user agrees.
 */
#include "Pelko/views/iam/IAMAttachedPoliciesTableView.h"

#include "Pelko/models/iam/IAMDocuments.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/MultiPickSheet.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/iam/IAMUserTabSupport.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QToolButton>

namespace pelko {

// Delegates so that a single new model can reach both the SubTable base and model_, which keeps
// its concrete type.
IAMAttachedPoliciesTableView::IAMAttachedPoliciesTableView(IAMViewModel* viewModel, Navigate navigate, Owner owner,
                                                           QWidget* parent)
    : IAMAttachedPoliciesTableView(
          new ListTableModel<IAMAttachedPolicy>([](const IAMAttachedPolicy& p) { return qs(p.policyArn); }), viewModel,
          std::move(navigate), std::move(owner), parent) {}

IAMAttachedPoliciesTableView::IAMAttachedPoliciesTableView(ListTableModel<IAMAttachedPolicy>* model,
                                                           IAMViewModel* viewModel, Navigate navigate, Owner owner,
                                                           QWidget* parent)
    : SubTable(model, parent),
      model_(model),
      vm_(viewModel),
      navigate_(std::move(navigate)),
      owner_(std::move(owner)),
      attach_(iconButton(QStringLiteral("plus"), QStringLiteral("Attach policies"))) {
    // The model was created without a parent; from here on the table owns it.
    model->setParent(this);
    using Column = TableColumn<IAMAttachedPolicy>;
    // A copy for the column's function, which then needs no access to this table.
    const QString via = owner_.attachedVia;
    model->setColumns({
        Column::text(QStringLiteral("Policy Name"), [](const IAMAttachedPolicy& p) { return qs(p.policyName); })
            .mono()
            .widths(150, 200),
        Column::text(QStringLiteral("Type"), [](const IAMAttachedPolicy& p) { return qs(managedPolicyType(p.policyArn)); })
            .colored([](const IAMAttachedPolicy& p) -> std::optional<SystemColor> {
                if (p.isAWSManaged()) return SystemColor::orange;
                return std::nullopt;
            })
            .secondary()
            .widths(100, 130),
        Column::text(QStringLiteral("Attached Via"), [via](const IAMAttachedPolicy&) { return via; }).widths(100, 150),
        Column::text(QString(), [](const IAMAttachedPolicy&) { return QString(); }).widths(30, 30).named(
            QStringLiteral("Detach policy")),
    });
    // Follows setColumns, which supplies the widths.
    applyColumnWidths();
    // Otherwise the last column, which holds the detach button, would stretch over the spare width
    // instead of staying narrow.
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(detachColumn, QHeaderView::Fixed);
    setCellControls(nameColumn, [this](int row) {
        const IAMAttachedPolicy& p = model_->itemAt(row);
        return tabLinkCell(qs(p.policyName), NavigationItem::iamPolicies, qs(p.policyName), navigate_, true);
    });
    setCellControls(detachColumn, [this](int row) {
        // The policy is copied into the click handler: a refresh may replace the rows, and a row
        // number or reference could then mean another policy or none.
        return removeRowButton(QStringLiteral("Detach policy"), true,
                               [this, p = model_->itemAt(row)] { confirmDetach(p); });
    });
    setDeleteKeyColumn(detachColumn);

    bar_ = tabHeaderBar(attach_);
    connect(attach_, &QToolButton::clicked, this, &IAMAttachedPoliciesTableView::openAttachSheet);
}

void IAMAttachedPoliciesTableView::refresh() {
    // Calls the Owner's getter through its member pointer and keeps a copy, which rows() returns
    // until the next refresh.
    rows_ = (vm_->*owner_.policies)();
    model_->setItems(rows_);
    // Attaching needs a selected group or role; detaching is held back while the owner's list
    // performs an action.
    attach_->setEnabled(owner_.selectedName(*vm_).has_value());
    setCellControlsEnabled(detachColumn, !owner_.list(*vm_)->isPerformingAction());
}

QString IAMAttachedPoliciesTableView::detachMessage(const QString& policyName) const {
    // Both values go in one arg() call, so a "%2" inside a policy name is not taken for a
    // placeholder.
    return QStringLiteral("Are you sure you want to detach \"%1\" from this %2?").arg(policyName, owner_.ownerWord);
}

void IAMAttachedPoliciesTableView::confirmDetach(const IAMAttachedPolicy& policy) {
    const QString arn = qs(policy.policyArn);
    // Only the ARN is captured. The name is looked up again on confirmation, and with nothing
    // selected no detach is sent.
    confirmation_ =
        confirmAction(this, QStringLiteral("Detach Policy"), detachMessage(qs(policy.policyName)),
                      QStringLiteral("Detach"), owner_.list(*vm_)->whileContextUnchanged([this, arn] {
                          // The group or role selected when "Detach" is chosen.
                          if (const auto name = owner_.selectedName(*vm_)) (vm_->*owner_.detach)(*name, arn, {});
                      }));
}

void IAMAttachedPoliciesTableView::openAttachSheet() {
    // Read at the click, as the selection may have gone since the last refresh; without one, no
    // sheet opens.
    const auto name = owner_.selectedName(*vm_);
    if (!name) return;
    sheet_ = owner_.makeAttachSheet(vm_, *name, window());
    // open() returns at once, leaving the sheet modal to its window.
    sheet_->open();
}

// Null before the first question and again once the box is destroyed, since the pointer is a
// QPointer.
QMessageBox* IAMAttachedPoliciesTableView::confirmation() const { return confirmation_; }

// Null until a sheet has been opened, and after that sheet is destroyed.
MultiPickSheet* IAMAttachedPoliciesTableView::attachSheet() const { return sheet_; }

}  // namespace pelko

#include "moc_IAMAttachedPoliciesTableView.cpp"
