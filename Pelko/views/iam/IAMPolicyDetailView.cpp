/*
 * Shows one IAM policy in the inspector: its properties, its document and the users, groups and
 * roles it is attached to. The data arrives in two ways: setPolicy brings the list's own fields,
 * while the document and the entities come from a separate fetch in the view model. refreshDetail
 * redraws that second part and runs on the fetch's signal, on a change of selection and at the end
 * of setPolicy. Links in the entities section lead to other screens through navigate_.
 */
#include "Pelko/views/iam/IAMPolicyDetailView.h"

#include "Pelko/models/JsonText.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/BusyIndicator.h"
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

// An absent date becomes an empty text here; setPolicy then hides the row, so no blank value is
// shown.
PropertyRowList::Entries propertyRows(const IAMPolicy& p) {
    return {{QStringLiteral("Policy Name"), qs(p.policyName)},
            {QStringLiteral("Policy ID"), qs(p.policyId)},
            {QStringLiteral("ARN"), qs(p.arn)},
            {QStringLiteral("Path"), qs(p.path)},
            {QStringLiteral("Description"), qs(p.description)},
            {QStringLiteral("Created"), p.createdDate ? abbreviatedDateTime(*p.createdDate) : QString()},
            {QStringLiteral("Updated"), p.updatedDate ? abbreviatedDateTime(*p.updatedDate) : QString()},
            {QStringLiteral("Default Version"), qs(p.defaultVersionId)}};
}

}  // namespace

IAMPolicyDetailView::IAMPolicyDetailView(IAMViewModel* viewModel, Navigate navigate, QWidget* parent)
    : ResourceInspector(viewModel->policies(), parent),
      vm_(viewModel),
      navigate_(std::move(navigate)),
      documentBusy_(new BusyIndicator(14)),
      document_(policyDocumentLabel(QStringLiteral("policyDocument"), kPolicyLines)),
      documentShowAll_(showAllButton(QStringLiteral("Policy Document"), [this] { return document_->text(); })),
      noDocument_(secondaryCaption(QStringLiteral("No policy document."))),
      entitiesBusy_(new BusyIndicator(14)),
      entities_(new QWidget),
      entitiesColumn_(new QVBoxLayout(entities_)) {
    setObjectName(QStringLiteral("iamPolicyDetailView"));
    addHeader();
    QPushButton* remove = actionButton(QStringLiteral("trash"), QStringLiteral("Delete"), QStringLiteral("deleteButton"));
    addActions({remove});
    // A default IAMPolicy supplies the titles, so the rows stand before a policy is chosen.
    // setPolicy later looks rows up by these titles; renaming one means changing it there too.
    properties_.add(addInspectorSection(column(), QStringLiteral("Properties")), propertyRows(IAMPolicy{}),
                    {QStringLiteral("ARN")});
    column()->addWidget(horizontalDivider());

    QVBoxLayout* documentSection = addInspectorSection(column(), QStringLiteral("Policy Document"));
    documentSection->addWidget(documentBusy_, 0, Qt::AlignLeft);
    documentSection->addWidget(document_);
    documentSection->addWidget(documentShowAll_, 0, Qt::AlignLeft);
    showAllWhileCut(document_, documentShowAll_);
    documentSection->addWidget(noDocument_);
    column()->addWidget(horizontalDivider());

    QVBoxLayout* entitySection = addInspectorSection(column(), QStringLiteral("Attached Entities"));
    entitySection->addWidget(entitiesBusy_, 0, Qt::AlignLeft);
    entities_->setObjectName(QStringLiteral("attachedEntities"));
    entitiesColumn_->setContentsMargins(0, 0, 0, 0);
    entitiesColumn_->setSpacing(12);
    entitySection->addWidget(entities_);
    column()->addStretch(1);

    connect(remove, &QPushButton::clicked, this, &IAMPolicyDetailView::confirmDelete);
    // The fetch ends after the policy was set, and a new selection makes the shown detail
    // outdated, so both signals redraw it.
    connect(&vm_->policyDetailFetch(), &SideFetchBase::changed, this, &IAMPolicyDetailView::refreshDetail);
    connect(vm_->policies(), &ListViewModelBase::selectedIdsChanged, this, &IAMPolicyDetailView::refreshDetail);
    // Sets the first state at once; otherwise the busy indicators, the document and the "No policy
    // document." text would all keep their default visibility until a signal came.
    refreshDetail();
}

QLabel* IAMPolicyDetailView::documentLabel() const { return document_; }

void IAMPolicyDetailView::setPolicy(const IAMPolicy& policy) {
    policy_ = policy;
    showHeader(qs(policy.policyName));
    properties_.setValues(propertyRows(policy));
    // Only these three rows can disappear. The others stay even when their value is empty.
    properties_.row(QStringLiteral("Description"))->setVisible(!policy.description.empty());
    properties_.row(QStringLiteral("Created"))->setVisible(policy.createdDate.has_value());
    properties_.row(QStringLiteral("Updated"))->setVisible(policy.updatedDate.has_value());
    refreshDetail();
}

// Redraws the document and the entities from the view model's current state. It keeps nothing
// between calls, so it may run repeatedly and in any order relative to setPolicy.
void IAMPolicyDetailView::refreshDetail() {
    const bool loading = vm_->isLoadingPolicyDetail();
    const std::string& document = vm_->policyDocument();
    documentBusy_->setVisible(loading);
    // Exactly one of three things is visible: the busy indicator while loading, the document, or
    // the "No policy document." text. For example, loading = false with an empty document shows
    // only that text. The label is emptied while loading, so the text of the policy shown before
    // does not linger in it.
    document_->setText(loading || document.empty() ? QString() : qs(documentText(document)));
    document_->setVisible(!loading && !document.empty());
    noDocument_->setVisible(!loading && document.empty());

    entitiesBusy_->setVisible(loading);
    // takeAt(0) hands over the first item until the layout is empty and returns null. The layout
    // item does not own its widget, so the two are disposed of separately.
    while (QLayoutItem* item = entitiesColumn_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Out of the tree at once (a link's own click may be what led here), deleted later.
            widget->hide();
            // Without this the old block would remain a child of entities_ until the event loop
            // deletes it, next to a new block with the same object name.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    entities_->setVisible(!loading);
    // Leaves after the old blocks are gone, so names from the former policy cannot reappear when
    // loading ends.
    if (loading) return;
    const std::optional<IAMPolicyEntities>& entities = vm_->policyEntities();
    // No data at all differs from data with empty lists: the first gives this single caption, the
    // second three blocks, each with its own "none" text.
    if (!entities) {
        entitiesColumn_->addWidget(secondaryCaption(QStringLiteral("No entity data available.")));
        return;
    }
    // One section of the attached entities. `names` points into the view model's data and is used
    // only within this call.
    struct Block {
        const char* title;
        const std::vector<std::string>* names;
        const char* none;
        NavigationItem screen;
    };
    const Block blocks[] = {
        {"Users", &entities->users, "No users attached.", NavigationItem::iamUsers},
        {"Groups", &entities->groups, "No groups attached.", NavigationItem::iamGroups},
        {"Roles", &entities->roles, "No roles attached.", NavigationItem::iamRoles},
    };
    for (const Block& block : blocks) {
        auto* box = new QWidget;
        // Each block can be found by name, for example "entities:Users".
        box->setObjectName(QStringLiteral("entities:") + QLatin1String(block.title));
        auto* rows = new QVBoxLayout(box);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(8);
        QLabel* heading = plainLabel(QLatin1String(block.title));
        QFont headingFont = heading->font();
        headingFont.setWeight(QFont::Medium);
        heading->setFont(headingFont);
        rows->addWidget(heading);
        // Users {ann} and no groups give a link "ann" under "Users" and the caption "No groups
        // attached." under "Groups". With an empty list the loop below adds nothing.
        if (block.names->empty()) rows->addWidget(secondaryCaption(QLatin1String(block.none)));
        for (const std::string& name : *block.names)
            rows->addWidget(tabLink(qs(name), block.screen, qs(name), navigate_, true), 0, Qt::AlignLeft);
        entitiesColumn_->addWidget(box);
    }
}

QString IAMPolicyDetailView::deleteMessage(const IAMPolicy& policy) {
    return QStringLiteral("Are you sure you want to delete \"%1\"? This will detach it from all users, roles, and "
                          "groups, and delete all non-default versions.")
        .arg(qs(policy.policyName));
}

// Works on the policy stored by setPolicy and does nothing before the first one.
void IAMPolicyDetailView::confirmDelete() {
    if (!policy_) return;
    // The question shows the policy's name, but the delete goes by ARN. The ARN is copied into the
    // callback, so choosing another policy while the question is open does not change the target.
    confirm(QStringLiteral("Delete Policy?"), deleteMessage(*policy_), QStringLiteral("Delete"),
            [vm = vm_, arn = qs(policy_->arn)] { vm->deletePolicy(arn); });
}

}  // namespace pelko

#include "moc_IAMPolicyDetailView.cpp"
