#pragma once
// The "Attached Policies" tab of the IAM users screen: the selected user's effective managed
// policies, one row per way the user holds one (directly, or through a group), sorted by name.
// The policy name opens the policies screen on it, a group's name the groups screen; a direct
// policy is detached after the "Detach Policy" confirmation; "Attach policies" opens
// AttachPolicyToUserSheet.

#include "Pelko/viewmodels/iam/IAMUserRows.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SubTable.h"

#include <QPointer>

class QMessageBox;
class QToolButton;

namespace pelko {

class AttachPolicyToUserSheet;
class IAMViewModel;
template <typename T>
class ListTableModel;

class IAMUserPoliciesTableView : public SubTable {
    Q_OBJECT
public:
    enum Column { nameColumn = 0, typeColumn, attachedViaColumn, detachColumn };

    IAMUserPoliciesTableView(IAMViewModel* viewModel, Navigate navigate, QWidget* parent = nullptr);

    // The bar above the tab: "Attach policies" at the right.
    QWidget* headerBar() const { return bar_; }
    QToolButton* attachButton() const { return attach_; }

    // Shows the view model's rows of the selected user now.
    void refresh();
    const std::vector<IAMUserPolicyRow>& rows() const { return rows_; }

    static QString detachMessage(const QString& policyName);
    void confirmDetach(const IAMUserPolicyRow& row);
    void openAttachSheet();
    QMessageBox* confirmation() const;
    AttachPolicyToUserSheet* attachSheet() const;

private:
    IAMUserPoliciesTableView(ListTableModel<IAMUserPolicyRow>* model, IAMViewModel* viewModel, Navigate navigate,
                             QWidget* parent);

    ListTableModel<IAMUserPolicyRow>* model_;
    IAMViewModel* vm_;
    Navigate navigate_;
    std::vector<IAMUserPolicyRow> rows_;
    QWidget* bar_;
    QToolButton* attach_;
    QPointer<QMessageBox> confirmation_;
    QPointer<AttachPolicyToUserSheet> sheet_;
};

}  // namespace pelko
