#include "Pelko/views/iam/IAMUserDetailView.h"

#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

PropertyRowList::Entries propertyRows(const IAMUser& u) {
    // "Password Last Used" is "-" for a password never used.
    return {{QStringLiteral("User Name"), qs(u.userName)},
            {QStringLiteral("User ID"), qs(u.userId)},
            {QStringLiteral("ARN"), qs(u.arn)},
            {QStringLiteral("Path"), qs(u.path)},
            {QStringLiteral("Created"), u.createdDate ? abbreviatedDateTime(*u.createdDate) : QString()},
            {QStringLiteral("Password Last Used"),
             u.passwordLastUsed ? abbreviatedDateTime(*u.passwordLastUsed) : QStringLiteral("-")}};
}

}  // namespace

IAMUserDetailView::IAMUserDetailView(IAMViewModel* viewModel, QWidget* parent)
    : ResourceInspector(viewModel->users(), parent), vm_(viewModel) {
    setObjectName(QStringLiteral("iamUserDetailView"));
    addHeader();
    QPushButton* remove = actionButton(QStringLiteral("trash"), QStringLiteral("Delete"), QStringLiteral("deleteButton"));
    addActions({remove});
    properties_.add(addInspectorSection(column(), QStringLiteral("Properties")), propertyRows(IAMUser{}),
                    {QStringLiteral("ARN")});
    column()->addStretch(1);
    connect(remove, &QPushButton::clicked, this, &IAMUserDetailView::confirmDelete);
}

void IAMUserDetailView::setUser(const IAMUser& user) {
    user_ = user;
    showHeader(qs(user.userName));
    properties_.setValues(propertyRows(user));
    // "Created" shows only with a date.
    properties_.row(QStringLiteral("Created"))->setVisible(user.createdDate.has_value());
}

QString IAMUserDetailView::deleteMessage(const IAMUser& user) {
    return QStringLiteral("Are you sure you want to delete \"%1\"? This will remove the user from all groups, detach "
                          "all policies, and delete all access keys and MFA devices.")
        .arg(qs(user.userName));
}

void IAMUserDetailView::confirmDelete() {
    if (!user_) return;
    confirm(QStringLiteral("Delete User?"), deleteMessage(*user_), QStringLiteral("Delete"),
            [vm = vm_, name = qs(user_->userName)] { vm->deleteUser(name); });
}

}  // namespace pelko

#include "moc_IAMUserDetailView.cpp"
