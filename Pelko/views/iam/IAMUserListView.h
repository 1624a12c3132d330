#pragma once
// The IAM users screen: the account's users (for the selected profile; IAM has no region) in a
// searchable table sorted on a header click, the user inspector beside it and, while a user is
// selected, the panel of the user's policies, groups, access keys and MFA devices under it. The
// toolbar creates a user. The screen loads when it is shown (then selecting the user a pending
// navigation request names by user name), when the profile changes, and on Refresh and retry; a
// change of region loads nothing.

#include <QPointer>
#include <QWidget>

class QToolButton;

namespace pelko {

class AppViewModel;
class CreateIAMUserSheet;
class IAMUserDetailTabsView;
class IAMUserDetailView;
class IAMViewModel;
class ListScreenFrame;
struct IAMUser;
template <typename T>
class ListTableModel;

class IAMUserListView : public QWidget {
    Q_OBJECT
public:
    explicit IAMUserListView(AppViewModel& app, QWidget* parent = nullptr);

    IAMViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<IAMUser>* tableModel() const { return model_; }
    IAMUserDetailView* detailView() const { return detail_; }
    IAMUserDetailTabsView* tabs() const { return tabs_; }
    QToolButton* createButton() const { return create_; }

    // "Create user": opens the create-user sheet.
    void openCreateSheet();
    CreateIAMUserSheet* createSheet() const;

private:
    AppViewModel& app_;
    IAMViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<IAMUser>* model_;
    IAMUserDetailView* detail_;
    IAMUserDetailTabsView* tabs_;
    QToolButton* create_;
    QPointer<CreateIAMUserSheet> createSheet_;
};

}  // namespace pelko
