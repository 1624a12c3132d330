/*
 * Fills the inspector for one IAM group and asks before deleting it. The constructor builds the
 * header, the Delete button and the property rows once; setGroup then stores a copy of the group
 * and updates the texts in place. confirmDelete works from that stored copy, so it does nothing
 * until a group has been set.
 */
#include "Pelko/views/iam/IAMGroupDetailView.h"

#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

PropertyRowList::Entries propertyRows(const IAMGroup& g) {
    return {{QStringLiteral("Group Name"), qs(g.groupName)},
            {QStringLiteral("Group ID"), qs(g.groupId)},
            {QStringLiteral("ARN"), qs(g.arn)},
            {QStringLiteral("Created"), g.createdDate ? abbreviatedDateTime(*g.createdDate) : QString()}};
}

}  // namespace

IAMGroupDetailView::IAMGroupDetailView(IAMViewModel* viewModel, QWidget* parent)
    : ResourceInspector(viewModel->groups(), parent), vm_(viewModel) {
    setObjectName(QStringLiteral("iamGroupDetailView"));
    addHeader();
    QPushButton* remove = actionButton(QStringLiteral("trash"), QStringLiteral("Delete"), QStringLiteral("deleteButton"));
    addActions({remove});
    // The rows are laid out from a default IAMGroup, so they exist before the first group arrives;
    // setGroup later supplies values from the same function, with the same titles in the same
    // order.
    properties_.add(addInspectorSection(column(), QStringLiteral("Properties")), propertyRows(IAMGroup{}),
                    {QStringLiteral("ARN")});
    column()->addStretch(1);
    connect(remove, &QPushButton::clicked, this, &IAMGroupDetailView::confirmDelete);
}

void IAMGroupDetailView::setGroup(const IAMGroup& group) {
    group_ = group;
    showHeader(qs(group.groupName));
    properties_.setValues(propertyRows(group));
    properties_.row(QStringLiteral("Created"))->setVisible(group.createdDate.has_value());
}

QString IAMGroupDetailView::deleteMessage(const IAMGroup& group) {
    return QStringLiteral("Are you sure you want to delete \"%1\"? This will remove all members, detach all policies, "
                          "and delete all inline policies.")
        .arg(qs(group.groupName));
}

void IAMGroupDetailView::confirmDelete() {
    if (!group_) return;
    // The name is copied into the callback, so a setGroup call while the question is open cannot
    // change which group is deleted.
    confirm(QStringLiteral("Delete Group?"), deleteMessage(*group_), QStringLiteral("Delete"),
            [vm = vm_, name = qs(group_->groupName)] { vm->deleteGroup(name); });
}

}  // namespace pelko

#include "moc_IAMGroupDetailView.cpp"
