/*
 * Shows one role at a time in widgets that are built once and then refilled. The constructor lays
 * out the header, the property rows and the trust policy section with an empty role; setRole
 * replaces the values and decides which parts are visible. It also keeps a copy of the role, which
 * confirmDelete needs for its question and for the name it passes to the view model.
 */
#include "Pelko/views/iam/IAMRoleDetailView.h"

#include "Pelko/models/JsonText.h"
#include "Pelko/models/iam/IAMDocuments.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/iam/IAMUserTabSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

// Serves both the constructor, which calls it with an empty role to create the rows, and setRole,
// which calls it again for the values. The titles double as keys: setRole looks up "Description"
// and "Created", and the constructor names "ARN", so a renamed title must change there too.
PropertyRowList::Entries propertyRows(const IAMRole& r) {
    return {{QStringLiteral("Role Name"), qs(r.roleName)},
            {QStringLiteral("Role ID"), qs(r.roleId)},
            {QStringLiteral("ARN"), qs(r.arn)},
            {QStringLiteral("Path"), qs(r.path)},
            {QStringLiteral("Description"), qs(r.description)},
            {QStringLiteral("Created"), r.createdDate ? abbreviatedDateTime(*r.createdDate) : QString()},
            {QStringLiteral("Max Session Duration"), qs(sessionDurationText(r.maxSessionDuration))}};
}

}  // namespace

// The view model is dereferenced for the base class at once, so it must not be null. The "Show
// all" callback reads the label when it is called, and so gets the text of the role then shown.
IAMRoleDetailView::IAMRoleDetailView(IAMViewModel* viewModel, QWidget* parent)
    : ResourceInspector(viewModel->roles(), parent),
      vm_(viewModel),
      trustPolicy_(policyDocumentLabel(QStringLiteral("trustPolicy"), kPolicyLines)),
      trustPolicyShowAll_(showAllButton(QStringLiteral("Trust Policy"), [this] { return trustPolicy_->text(); })),
      noTrustPolicy_(secondaryCaption(QStringLiteral("No trust policy document."))) {
    setObjectName(QStringLiteral("iamRoleDetailView"));
    addHeader();
    QPushButton* remove = actionButton(QStringLiteral("trash"), QStringLiteral("Delete"), QStringLiteral("deleteButton"));
    addActions({remove});
    properties_.add(addInspectorSection(column(), QStringLiteral("Properties")), propertyRows(IAMRole{}),
                    {QStringLiteral("ARN")});
    column()->addWidget(horizontalDivider());

    // The document as plain, selectable text, bounded.
    QVBoxLayout* trust = addInspectorSection(column(), QStringLiteral("Trust Policy"));
    trust->addWidget(trustPolicy_);
    trust->addWidget(trustPolicyShowAll_, 0, Qt::AlignLeft);
    // setRole never touches the button; its visibility is left to this link with the label.
    showAllWhileCut(trustPolicy_, trustPolicyShowAll_);
    trust->addWidget(noTrustPolicy_);
    column()->addStretch(1);
    connect(remove, &QPushButton::clicked, this, &IAMRoleDetailView::confirmDelete);
}

QLabel* IAMRoleDetailView::trustPolicyLabel() const { return trustPolicy_; }

void IAMRoleDetailView::setRole(const IAMRole& role) {
    role_ = role;
    showHeader(qs(role.roleName));
    properties_.setValues(propertyRows(role));
    // Both rows are set visible or hidden for every role, because the same rows are reused: one
    // hidden for a role without a description must come back for the next role that has one.
    properties_.row(QStringLiteral("Description"))->setVisible(!role.description.empty());
    properties_.row(QStringLiteral("Created"))->setVisible(role.createdDate.has_value());

    // Exactly one of the document and the "No trust policy document." caption is visible. An empty
    // document also clears the label, so the text of the previous role does not linger in it.
    const bool noDocument = role.assumeRolePolicyDocument.empty();
    trustPolicy_->setText(noDocument ? QString() : qs(documentText(role.assumeRolePolicyDocument)));
    trustPolicy_->setVisible(!noDocument);
    noTrustPolicy_->setVisible(noDocument);
}

QString IAMRoleDetailView::deleteMessage(const IAMRole& role) {
    return QStringLiteral("Are you sure you want to delete \"%1\"? This will detach all policies and remove the role "
                          "from all instance profiles.")
        .arg(qs(role.roleName));
}

void IAMRoleDetailView::confirmDelete() {
    // Until setRole has run there is no role to ask about, and nothing opens.
    if (!role_) return;
    // The name is copied into the callback, so the role deleted is the one named in the question,
    // even if setRole has put another role in the inspector since.
    confirm(QStringLiteral("Delete Role?"), deleteMessage(*role_), QStringLiteral("Delete"),
            [vm = vm_, name = qs(role_->roleName)] { vm->deleteRole(name); });
}

}  // namespace pelko

#include "moc_IAMRoleDetailView.cpp"
