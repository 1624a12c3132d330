#pragma once
// The IAM policies screen: the account's customer-managed policies (for the selected profile; IAM
// has no region) in a searchable table sorted on a header click, and the policy inspector beside
// it with the policy's document and attached entities. The toolbar creates a policy from the
// default document. The screen loads when it is shown (then selecting the policy a pending
// navigation request names by policy name), when the profile changes, and on Refresh and retry;
// a change of region loads nothing.

#include <QPointer>
#include <QWidget>

class QToolButton;

namespace pelko {

class AppViewModel;
class CreateIAMPolicySheet;
class IAMPolicyDetailView;
class IAMViewModel;
class ListScreenFrame;
struct IAMPolicy;
template <typename T>
class ListTableModel;

class IAMPolicyListView : public QWidget {
    Q_OBJECT
public:
    explicit IAMPolicyListView(AppViewModel& app, QWidget* parent = nullptr);

    IAMViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<IAMPolicy>* tableModel() const { return model_; }
    IAMPolicyDetailView* detailView() const { return detail_; }
    QToolButton* createButton() const { return create_; }

    // "Create policy": opens the create-policy sheet.
    void openCreateSheet();
    CreateIAMPolicySheet* createSheet() const;

private:
    AppViewModel& app_;
    IAMViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<IAMPolicy>* model_;
    IAMPolicyDetailView* detail_;
    QToolButton* create_;
    QPointer<CreateIAMPolicySheet> createSheet_;
};

}  // namespace pelko
