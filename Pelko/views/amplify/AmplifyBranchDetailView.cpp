#include "Pelko/views/amplify/AmplifyBranchDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

AmplifyBranchDetailView::AmplifyBranchDetailView(QWidget* parent)
    : ResourceInspector(parent),
      copy_(new CopyButton(QStringLiteral("branch name"))),
      stage_(new CapsuleBadge) {
    setObjectName(QStringLiteral("amplifyBranchDetailView"));
    stage_->setObjectName(QStringLiteral("stageBadge"));
    addHeader({.id = true, .badge = stage_, .besideId = copy_});
    addSectionsHost();
    column()->addStretch(1);
}

void AmplifyBranchDetailView::setBranch(const AmplifyBranch& branch) {
    showHeader(qs(branch.branchName));
    idLabel_->setText(qs(branch.branchName));
    copy_->setValue(qs(branch.branchName));
    stage_->setText(qs(branch.stage.label()));
    stage_->setColor(systemColor(branch.stage.color()));

    QVBoxLayout* column = replaceSections();
    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    properties->addWidget(propertyRowBody(QStringLiteral("Display Name"), qs(branch.displayName)));
    properties->addWidget(propertyRowBody(QStringLiteral("Stage"), qs(branch.stage.label())));
    properties->addWidget(propertyRowBody(QStringLiteral("Framework"), qs(branch.framework)));
    properties->addWidget(propertyRowBody(QStringLiteral("Auto Build"), yesNo(branch.enableAutoBuild)));
    properties->addWidget(propertyRowBody(QStringLiteral("Total Jobs"), qs(branch.totalNumberOfJobs)));
    properties->addWidget(
        propertyRowBody(QStringLiteral("ARN"), branch.branchArn.empty() ? QStringLiteral("-") : qs(branch.branchArn)));
    if (branch.createTime)
        properties->addWidget(propertyRowBody(QStringLiteral("Created"), abbreviatedDateTime(*branch.createTime)));
    if (branch.updateTime)
        properties->addWidget(propertyRowBody(QStringLiteral("Updated"), abbreviatedDateTime(*branch.updateTime)));

    if (branch.customDomains.empty()) return;
    column->addWidget(horizontalDivider());
    auto* domains = new QVBoxLayout;
    domains->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->addWidget(sectionHeading(QStringLiteral("Custom Domains")));
    header->addStretch(1);
    auto* count = new CapsuleBadge(QString::number(branch.customDomains.size()), secondaryTextColor());
    count->setObjectName(QStringLiteral("customDomainCount"));
    header->addWidget(count);
    domains->addLayout(header);
    for (const std::string& domain : branch.customDomains) {
        auto* line = new BoundedLabel(qs(domain), 2);
        line->setObjectName(QStringLiteral("customDomain"));
        line->setFont(monospacedFont(0.85));
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        domains->addWidget(line);
    }
    column->addLayout(domains);
}

}  // namespace pelko

#include "moc_AmplifyBranchDetailView.cpp"
