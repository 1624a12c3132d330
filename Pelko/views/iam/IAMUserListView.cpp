#include "Pelko/views/iam/IAMUserListView.h"

#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/iam/CreateIAMNameSheet.h"
#include "Pelko/views/iam/IAMUserDetailTabsView.h"
#include "Pelko/views/iam/IAMUserDetailView.h"

#include <QToolButton>

namespace pelko {

IAMUserListView::IAMUserListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new IAMViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Users"),
                              .searchPlaceholder = QStringLiteral("Search users..."),
                              .loadingText = QStringLiteral("Loading users..."),
                              .refreshToolTip = QStringLiteral("Refresh users"),
                              .emptySymbol = QStringLiteral("person.fill"),
                              .emptyTitle = QStringLiteral("No IAM Users"),
                              .emptyDescription = QStringLiteral("No users found.")});
    create_ = frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Create user"), [this] { openCreateSheet(); });

    IAMList<IAMUser>* users = vm_->users();
    model_ = new ListTableModel<IAMUser>(users->idOf(), this);
    model_->setColumns({
        plainTextColumn<IAMUser>(QStringLiteral("User Name"), &IAMUser::userName, 120, 180, false).medium(),
        plainTextColumn<IAMUser>(QStringLiteral("User ID"), &IAMUser::userId, 120, 180, false).oneLine(),
        plainTextColumn<IAMUser>(QStringLiteral("Path"), &IAMUser::path, 60, 100, false).oneLine(),
        optionalDateColumn<IAMUser>(QStringLiteral("Created"), &IAMUser::createdDate, namedRelativeDateText, 90, 130)
            .oneLine(),
        optionalDateColumn<IAMUser>(QStringLiteral("Password Last Used"), &IAMUser::passwordLastUsed,
                                    namedRelativeDateText, 90, 130)
            .oneLine(),
    });
    // The header shows User Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    detail_ = new IAMUserDetailView(vm_);
    frame_->setInspectorWidget(detail_);
    tabs_ = new IAMUserDetailTabsView(vm_, navigateThrough(app_));
    frame_->setBottomPanel(tabs_);
    frame_->setTopRatio(0.5);

    frame_->bind(users, model_, [this](const IAMUser* user) {
        if (user) detail_->setUser(*user);
    });

    followSelectedContext(app_, *frame_, *users,
                          ScreenLink{NavigationItem::iamUsers,
                                     [vm = vm_](const QString& userName) { return vm->userIdNamed(userName); }},
                          ContextScope::global);
}

void IAMUserListView::openCreateSheet() {
    createSheet_ = new CreateIAMUserSheet(vm_, window());
    createSheet_->open();
}

CreateIAMUserSheet* IAMUserListView::createSheet() const { return createSheet_; }

}  // namespace pelko

#include "moc_IAMUserListView.cpp"
