/*
 * Shows one stage in an inspector, in three sections divided by lines, and starts its deletion.
 * setStage keeps a copy of the stage, updates the title and the header badge found by the
 * constructor, and builds all sections again. confirmDelete reads the name from that copy and uses
 * it both in the question and as the key that deleteStage gets.
 */
#include "Pelko/views/apigateway/ApiGatewayStageDetailView.h"

#include "Pelko/viewmodels/apigateway/ApiGatewayStageViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/apigateway/ApiGatewayBadges.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

ApiGatewayStageDetailView::ApiGatewayStageDetailView(ApiGatewayStageViewModel* viewModel, QWidget* parent)
    : DeleteOnlyInspector(viewModel, new CapsuleBadge, parent), vm_(viewModel) {
    setObjectName(QStringLiteral("apiGatewayStageDetailView"));
    // The base constructor received the badge as an unnamed new object, so its pointer is
    // recovered here by type. The rows of setStage do not exist yet at this point.
    deployment_ = findChild<CapsuleBadge*>();
    deployment_->setObjectName(QStringLiteral("deploymentBadge"));
}

QString ApiGatewayStageDetailView::deleteMessage(const QString& stageName) {
    // arg() fills the placeholder in one pass, so a stage name that itself contains a percent sign
    // and a digit is shown unchanged.
    return QStringLiteral("Are you sure you want to delete stage \"%1\"? This action cannot be undone.").arg(stageName);
}

void ApiGatewayStageDetailView::setStage(const ApiGatewayStage& stage) {
    stage_ = stage;
    titleLabel()->setText(qs(stage.stageName));
    deployment_->setText(stage.autoDeploy ? QStringLiteral("Auto Deploy") : QStringLiteral("Manual Deploy"));
    deployment_->setColor(systemColor(stage.autoDeploy ? SystemColor::green : SystemColor::gray));

    // The sections are built again for each stage because several rows depend on its data, such as
    // the description, which has no row when empty.
    QVBoxLayout* column = replaceSections();
    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    properties->addWidget(propertyRowBody(QStringLiteral("Stage Name"), qs(stage.stageName)));
    if (!stage.description.empty())
        properties->addWidget(propertyRowBody(QStringLiteral("Description"), qs(stage.description)));
    properties->addWidget(
        new PropertyRow(QStringLiteral("Deployment ID"), qs(stage.deploymentId), QStringLiteral("Deployment ID")));
    properties->addWidget(badgeRow(QStringLiteral("Auto Deploy"), enabledBadge(stage.autoDeploy)));
    properties->addWidget(badgeRow(QStringLiteral("Managed"), yesNoBadge(stage.apiGatewayManaged, SystemColor::blue)));
    // Dividers go into the outer column, not into a section, so each must be added after the
    // section above it and before the next one. The last section has none after it.
    column->addWidget(horizontalDivider());

    QVBoxLayout* settings = addInspectorSection(column, QStringLiteral("Settings"));
    settings->addWidget(badgeRow(QStringLiteral("Detailed Metrics"), enabledBadge(stage.detailedMetricsEnabled)));
    // The stage formats both throttling limits itself, so what appears for a limit is decided in
    // the model and not here.
    settings->addWidget(propertyRowBody(QStringLiteral("Throttling Burst Limit"), qs(stage.throttlingBurstLimitText())));
    settings->addWidget(propertyRowBody(QStringLiteral("Throttling Rate Limit"), qs(stage.throttlingRateLimitText())));
    column->addWidget(horizontalDivider());

    // The heading is added in any case. A stage with neither date and with no deployment message
    // shows "Timeline" without rows.
    QVBoxLayout* timeline = addInspectorSection(column, QStringLiteral("Timeline"));
    if (stage.createdDate)
        timeline->addWidget(propertyRowBody(QStringLiteral("Created"), abbreviatedDateTime(*stage.createdDate)));
    if (stage.lastUpdatedDate)
        timeline->addWidget(propertyRowBody(QStringLiteral("Last Updated"), abbreviatedDateTime(*stage.lastUpdatedDate)));
    if (!stage.lastDeploymentStatusMessage.empty())
        timeline->addWidget(
            propertyRowBody(QStringLiteral("Last Deployment Status"), qs(stage.lastDeploymentStatusMessage)));
}

void ApiGatewayStageDetailView::confirmDelete() {
    // stage_ is empty until the first setStage, and there is nothing to name or delete before
    // that.
    if (!stage_) return;
    const QString name = qs(stage_->stageName);
    // The callback holds its own copy of the name, so the stage deleted is the one named in the
    // question, even if setStage runs meanwhile.
    confirmDeletion(QString::fromLatin1(kDeleteTitle), deleteMessage(name), [vm = vm_, name] { vm->deleteStage(name); });
}

}  // namespace pelko

#include "moc_ApiGatewayStageDetailView.cpp"
