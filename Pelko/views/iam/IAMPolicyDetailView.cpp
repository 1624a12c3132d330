#include "Pelko/views/iam/IAMPolicyDetailView.h"

#include "Pelko/models/JsonText.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/iam/IAMUserTabSupport.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

QLabel* secondaryCaption(const QString& text) {
    QLabel* label = plainLabel(text);
    label->setFont(scaledFont(label->font(), 0.85));
    setSecondaryText(label);
    return label;
}

}  // namespace

IAMPolicyDetailView::IAMPolicyDetailView(IAMViewModel* viewModel, Navigate navigate, QWidget* parent)
    : QWidget(parent),
      vm_(viewModel),
      navigate_(std::move(navigate)),
      title_(inspectorTitle(QString())),
      delete_(new QPushButton(pelkoIcon(QStringLiteral("trash")), QStringLiteral("Delete"))),
      busy_(new BusyIndicator(14)),
      documentBusy_(new BusyIndicator(14)),
      document_(new BoundedLabel(kPolicyLines)),
      noDocument_(secondaryCaption(QStringLiteral("No policy document."))),
      entitiesBusy_(new BusyIndicator(14)),
      entities_(new QWidget),
      entitiesColumn_(new QVBoxLayout(entities_)) {
    setObjectName(QStringLiteral("iamPolicyDetailView"));
    QVBoxLayout* column = inspectorColumn(this);
    column->addWidget(title_);
    column->addWidget(horizontalDivider());

    delete_->setAutoDefault(false);
    delete_->setObjectName(QStringLiteral("deleteButton"));
    addActionRow(column, {delete_, busy_});

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    rows_ = {propertyRowBody(QStringLiteral("Policy Name"), QString()),
             propertyRowBody(QStringLiteral("Policy ID"), QString()),
             new PropertyRow(QStringLiteral("ARN"), QString(), QStringLiteral("ARN")),
             propertyRowBody(QStringLiteral("Path"), QString()),
             propertyRowBody(QStringLiteral("Description"), QString()),
             propertyRowBody(QStringLiteral("Created"), QString()),
             propertyRowBody(QStringLiteral("Updated"), QString()),
             propertyRowBody(QStringLiteral("Default Version"), QString())};
    for (PropertyRow* row : rows_) properties->addWidget(row);
    column->addWidget(horizontalDivider());

    QVBoxLayout* documentSection = addInspectorSection(column, QStringLiteral("Policy Document"));
    documentSection->addWidget(documentBusy_, 0, Qt::AlignLeft);
    document_->setObjectName(QStringLiteral("policyDocument"));
    document_->setFont(monospacedFont(0.85));
    document_->setWordWrap(true);
    document_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    documentSection->addWidget(document_);
    documentShowAll_ = showAllButton(QStringLiteral("Policy Document"), [this] { return document_->text(); });
    documentSection->addWidget(documentShowAll_, 0, Qt::AlignLeft);
    documentSection->addWidget(noDocument_);
    column->addWidget(horizontalDivider());

    QVBoxLayout* entitySection = addInspectorSection(column, QStringLiteral("Attached Entities"));
    entitySection->addWidget(entitiesBusy_, 0, Qt::AlignLeft);
    entities_->setObjectName(QStringLiteral("attachedEntities"));
    entitiesColumn_->setContentsMargins(0, 0, 0, 0);
    entitiesColumn_->setSpacing(12);
    entitySection->addWidget(entities_);
    column->addStretch(1);

    connect(delete_, &QPushButton::clicked, this, &IAMPolicyDetailView::confirmDelete);
    connect(vm_->policies(), &ListViewModelBase::isPerformingActionChanged, this, &IAMPolicyDetailView::refreshBusy);
    connect(&vm_->policyDetailFetch(), &SideFetchBase::changed, this, &IAMPolicyDetailView::refreshDetail);
    connect(vm_->policies(), &ListViewModelBase::selectedIdsChanged, this, &IAMPolicyDetailView::refreshDetail);
    refreshBusy();
    refreshDetail();
}

void IAMPolicyDetailView::setPolicy(const IAMPolicy& policy) {
    policy_ = policy;
    title_->setText(qs(policy.policyName));
    const QString values[] = {qs(policy.policyName),
                              qs(policy.policyId),
                              qs(policy.arn),
                              qs(policy.path),
                              qs(policy.description),
                              policy.createdDate ? abbreviatedDateTime(*policy.createdDate) : QString(),
                              policy.updatedDate ? abbreviatedDateTime(*policy.updatedDate) : QString(),
                              qs(policy.defaultVersionId)};
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setValue(values[i]);
    propertyRow(QStringLiteral("Description"))->setVisible(!policy.description.empty());
    propertyRow(QStringLiteral("Created"))->setVisible(policy.createdDate.has_value());
    propertyRow(QStringLiteral("Updated"))->setVisible(policy.updatedDate.has_value());
    refreshDetail();
}

void IAMPolicyDetailView::refreshDetail() {
    const bool loading = vm_->isLoadingPolicyDetail();
    const std::string& document = vm_->policyDocument();
    documentBusy_->setVisible(loading);
    document_->setText(loading || document.empty() ? QString() : qs(documentText(document)));
    document_->setVisible(!loading && !document.empty());
    documentShowAll_->setVisible(!loading && !document.empty() && static_cast<BoundedLabel*>(document_)->mayBeCut());
    noDocument_->setVisible(!loading && document.empty());

    entitiesBusy_->setVisible(loading);
    while (QLayoutItem* item = entitiesColumn_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Out of the tree at once (a link's own click may be what led here), deleted later.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    entities_->setVisible(!loading);
    if (loading) return;
    const std::optional<IAMPolicyEntities>& entities = vm_->policyEntities();
    if (!entities) {
        entitiesColumn_->addWidget(secondaryCaption(QStringLiteral("No entity data available.")));
        return;
    }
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
        box->setObjectName(QStringLiteral("entities:") + QLatin1String(block.title));
        auto* rows = new QVBoxLayout(box);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(8);
        QLabel* heading = plainLabel(QLatin1String(block.title));
        QFont headingFont = heading->font();
        headingFont.setWeight(QFont::Medium);
        heading->setFont(headingFont);
        rows->addWidget(heading);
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

PropertyRow* IAMPolicyDetailView::propertyRow(const QString& label) const {
    for (PropertyRow* row : rows_) {
        if (row->label() == label) return row;
    }
    return nullptr;
}

QStringList IAMPolicyDetailView::shownRows() const {
    QStringList shown;
    for (PropertyRow* row : rows_) {
        if (!row->isHidden()) shown << row->label();
    }
    return shown;
}

CopyButton* IAMPolicyDetailView::copyArnButton() const { return propertyRow(QStringLiteral("ARN"))->copyButton(); }

void IAMPolicyDetailView::confirmDelete() {
    if (!policy_) return;
    const QString arn = qs(policy_->arn);
    confirmation_ =
        confirmAction(this, QStringLiteral("Delete Policy?"), deleteMessage(*policy_), QStringLiteral("Delete"),
                      vm_->policies()->whileContextUnchanged([this, arn] { vm_->deletePolicy(arn); }));
}

void IAMPolicyDetailView::refreshBusy() {
    const bool busy = vm_->policies()->isPerformingAction();
    delete_->setEnabled(!busy);
    busy_->setVisible(busy);
}

QMessageBox* IAMPolicyDetailView::deleteConfirmation() const { return confirmation_; }

}  // namespace pelko
