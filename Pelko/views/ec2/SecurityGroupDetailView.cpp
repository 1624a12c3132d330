/*
 * Shows one security group and starts the actions on it. The constructor builds the fixed parts
 * once, and setGroup() then stores a copy of the group, rewrites the header and tags and rebuilds
 * the property rows. Deleting and tag changes are passed to the shared view model, whose busy
 * state comes back through refreshActions(). Until the first setGroup() there is no group, and the
 * code that can run earlier allows for that.
 */
#include "Pelko/views/ec2/SecurityGroupDetailView.h"

#include "Pelko/models/NavigationRequest.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/ec2/SecurityGroupViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/ResourceTags.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

SecurityGroupDetailView::SecurityGroupDetailView(AppViewModel& app, SecurityGroupViewModel* viewModel, QWidget* parent)
    : ResourceInspector(parent),
      app_(app),
      vm_(viewModel),
      delete_(new QPushButton(pelkoIcon(QStringLiteral("trash.fill")), QStringLiteral("Delete"))),
      propertiesHost_(new QVBoxLayout) {
    setObjectName(QStringLiteral("securityGroupDetailView"));
    QVBoxLayout* column = inspectorColumn(this);

    idLabel_->setObjectName(QStringLiteral("groupIdLabel"));
    addResourceHeader(column, title_, idLabel_, nullptr);
    delete_->setObjectName(QStringLiteral("deleteButton"));
    addActionRow(column, {delete_, busy_});

    // An empty host that keeps the rows' place between the action row and the divider, so
    // rebuildProperties() can replace them without touching the rest of the column.
    propertiesHost_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(propertiesHost_);
    column->addWidget(horizontalDivider());
    tags_->setBusyText(QStringLiteral("Updating..."));
    column->addWidget(tags_);
    column->addStretch(1);

    connect(delete_, &QPushButton::clicked, this, &SecurityGroupDetailView::confirmDelete);
    // The id is looked up through the function at the time it is needed, so one binding serves
    // whichever group is shown; it is empty before the first group arrives.
    bindResourceTags(*tags_, *vm_, [this] { return group_ ? qs(group_->groupId) : QString(); });
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &SecurityGroupDetailView::refreshActions);
    refreshActions();
}

// The copy must be stored first, because rebuildProperties() reads group_ and not the argument.
// Calling this again with the same group is how changed tags or properties reach the screen.
void SecurityGroupDetailView::setGroup(const SecurityGroup& group) {
    group_ = group;
    title_->setText(qs(group.displayName()));
    idLabel_->setText(qs(group.groupId));
    rebuildProperties();
    tags_->setTags(tagEntries(group.tags));
    refreshActions();
}

// Defined here because getting the raw pointer out of the QPointer needs the complete
// ResourceLinkButton type, which the header only declares.
ResourceLinkButton* SecurityGroupDetailView::vpcLink() const { return vpcLink_; }
QString SecurityGroupDetailView::deleteMessage(const SecurityGroup& group) {
    return QStringLiteral("Are you sure you want to delete security group \"%1\"? This action cannot be undone.")
        .arg(qs(group.displayName()));
}

// Needs group_ to be set, as it is dereferenced without a check; setGroup() is the caller and sets
// it just before.
void SecurityGroupDetailView::rebuildProperties() {
    QVBoxLayout* column = replaceInspectorContent(propertiesHost_, properties_);
    column->setContentsMargins(0, 0, 0, 0);
    const SecurityGroup& group = *group_;
    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    auto addRow = [properties](PropertyRow* row) {
        // The object name is derived from the label, for example "row:Group ID", so a single row
        // can be found by name.
        row->setObjectName(QStringLiteral("row:") + row->label());
        properties->addWidget(row);
    };
    addRow(propertyRowBody(QStringLiteral("Group Name"), qs(group.groupName)));
    addRow(new PropertyRow(QStringLiteral("Group ID"), qs(group.groupId), QStringLiteral("Group ID")));
    addRow(propertyRowBody(QStringLiteral("Description"), qs(group.description)));
    QWidget* vpc = linkOrDashBlock(QStringLiteral("VPC ID"), group.vpcId, NavigationItem::vpcs, navigateThrough(app_));
    // The block holds a link only when the group has a VPC; otherwise findChild() returns nullptr
    // and vpcLink() reports that. Being a QPointer, the member also turns null when the button is
    // destroyed.
    vpcLink_ = vpc->findChild<ResourceLinkButton*>();
    properties->addWidget(vpc, 0, Qt::AlignLeft);
}

// Reads the state afresh instead of tracking it, so it can be called at any time. The button is
// disabled while an action runs, so a second delete cannot be started from it meanwhile.
void SecurityGroupDetailView::refreshActions() {
    const bool busy = vm_->isPerformingAction();
    delete_->setEnabled(!busy);
    busy_->setVisible(busy);
}

void SecurityGroupDetailView::confirmDelete() {
    if (!group_) return;
    // The id is copied out so that the confirmed action deletes the group named in the question,
    // even if setGroup() has shown another one by then.
    const QString id = qs(group_->groupId);
    confirmation_ = confirmAction(this, QStringLiteral("Delete Security Group?"), deleteMessage(*group_),
                                  QStringLiteral("Delete"),
                                  vm_->whileContextUnchanged([this, id] { vm_->deleteSecurityGroup(id); }));
}

}  // namespace pelko

#include "moc_SecurityGroupDetailView.cpp"
