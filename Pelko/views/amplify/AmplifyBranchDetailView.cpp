#include "Pelko/views/amplify/AmplifyBranchDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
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
    : QWidget(parent),
      title_(inspectorTitle(QString())),
      id_(new QLabel),
      copy_(new CopyButton(QStringLiteral("branch name"))),
      stage_(new CapsuleBadge) {
    setObjectName(QStringLiteral("amplifyBranchDetailView"));
    stage_->setObjectName(QStringLiteral("stageBadge"));
    QVBoxLayout* column = inspectorColumn(this);
    addResourceHeader(column, title_, id_, stage_, copy_);
    host_ = new QVBoxLayout;
    host_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(host_);
    column->addStretch(1);
}

void AmplifyBranchDetailView::setBranch(const AmplifyBranch& branch) {
    title_->setText(qs(branch.branchName));
    id_->setText(qs(branch.branchName));
    copy_->setValue(qs(branch.branchName));
    stage_->setText(qs(branch.stage.label()));
    stage_->setColor(systemColor(branch.stage.color()));

    QVBoxLayout* column = replaceInspectorContent(host_, content_);
    column->setContentsMargins(0, 0, 0, 0);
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
        auto* line = plainLabel(qs(domain));
        line->setObjectName(QStringLiteral("customDomain"));
        line->setFont(monospacedFont(0.85));
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        domains->addWidget(line);
    }
    column->addLayout(domains);
}

}  // namespace pelko
