#pragma once
// The "Attached Policies" tab of the IAM group and role screens: the managed policies attached to
// the selected group or role, in the order IAM lists them, with their type ("AWS managed" in
// orange, else "Customer managed") and "Group" or "Role" under "Attached Via". The policy name
// opens the policies screen on it; a row's "Detach policy" asks "Detach Policy" first; "Attach
// policies" opens the screen's attach sheet. The tab changes nothing itself: its actions go through
// the screen's IAMViewModel for the group or role selected when they are confirmed.

#include "Pelko/models/iam/IAMAttachedPolicy.h"
#include "Pelko/viewmodels/shared/ListViewModelBase.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SubTable.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class QMessageBox;
class QToolButton;

namespace pelko {

class IAMViewModel;
class MultiPickSheet;
template <typename T>
class ListTableModel;

class IAMAttachedPoliciesTableView : public SubTable {
    Q_OBJECT
public:
    enum Column { nameColumn = 0, typeColumn, attachedViaColumn, detachColumn };

    // The bar above the tab: "Attached policies" at the right.
    QWidget* headerBar() const { return bar_; }
    QToolButton* attachButton() const { return attach_; }

    // Shows the view model's policies of the selected group or role now.
    void refresh();
    const std::vector<IAMAttachedPolicy>& rows() const { return rows_; }

    // "Are you sure you want to detach "<name>" from this group?" (or role).
    QString detachMessage(const QString& policyName) const;
    void confirmDetach(const IAMAttachedPolicy& policy);
    void openAttachSheet();
    QMessageBox* confirmation() const;
    MultiPickSheet* attachSheet() const;

protected:
    struct Owner {
        QString attachedVia;  // "Group", "Role"
        QString ownerWord;    // "group", "role"
        ListViewModelBase* (*list)(const IAMViewModel&);
        const std::vector<IAMAttachedPolicy>& (IAMViewModel::*policies)() const;
        // The name of the selected group or role; none while nothing is selected.
        std::function<std::optional<QString>(const IAMViewModel&)> selectedName;
        void (IAMViewModel::*detach)(const QString& ownerName, const QString& policyArn,
                                     ListViewModelBase::ActionDone<void> done);
        std::function<MultiPickSheet*(IAMViewModel*, const QString& ownerName, QWidget* parent)> makeAttachSheet;
    };
    IAMAttachedPoliciesTableView(IAMViewModel* viewModel, Navigate navigate, Owner owner, QWidget* parent);

private:
    IAMAttachedPoliciesTableView(ListTableModel<IAMAttachedPolicy>* model, IAMViewModel* viewModel, Navigate navigate,
                                 Owner owner, QWidget* parent);

    ListTableModel<IAMAttachedPolicy>* model_;
    IAMViewModel* vm_;
    Navigate navigate_;
    Owner owner_;
    std::vector<IAMAttachedPolicy> rows_;
    QWidget* bar_;
    QToolButton* attach_;
    QPointer<QMessageBox> confirmation_;
    QPointer<MultiPickSheet> sheet_;
};

}  // namespace pelko
