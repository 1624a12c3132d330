/*
 * Shows one API in the inspector and passes its deletion to the view model. The constructor hands
 * a badge to the base class and keeps a pointer to it; setApi then stores a copy of the API,
 * updates the title and badge, and builds the sections anew. confirmDelete reads the stored copy,
 * so it does nothing until setApi has run.
 */
#include "Pelko/views/apigateway/ApiGatewayApiDetailView.h"

#include "Pelko/viewmodels/apigateway/ApiGatewayApiViewModel.h"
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

ApiGatewayApiDetailView::ApiGatewayApiDetailView(ApiGatewayApiViewModel* viewModel, QWidget* parent)
    : DeleteOnlyInspector(viewModel, new CapsuleBadge, parent), vm_(viewModel) {
    setObjectName(QStringLiteral("apiGatewayApiDetailView"));
    // The badge is created inside the base-class call, so it has to be found again among the
    // children. This must happen before setApi adds the badge rows, whose capsules are of the same
    // type and could be found instead.
    protocol_ = findChild<CapsuleBadge*>();
    protocol_->setObjectName(QStringLiteral("protocolBadge"));
}

void ApiGatewayApiDetailView::setApi(const ApiGatewayApi& api) {
    api_ = api;
    titleLabel()->setText(qs(api.name));
    const CellBadge protocol = protocolTypeBadge(api.protocolType);
    protocol_->setText(protocol.text);
    protocol_->setColor(protocol.color);

    // The rows are built afresh for each API because their number varies: description and creation
    // time appear only when present.
    QVBoxLayout* column = replaceSections();
    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    properties->addWidget(propertyRowBody(QStringLiteral("Name"), qs(api.name)));
    properties->addWidget(new PropertyRow(QStringLiteral("API ID"), qs(api.apiId), QStringLiteral("API ID")));
    properties->addWidget(new PropertyRow(QStringLiteral("Endpoint"), qs(api.apiEndpoint), QStringLiteral("Endpoint")));
    properties->addWidget(propertyRowBody(QStringLiteral("Protocol Type"), qs(api.protocolType)));
    // Only the description is left out when empty; the other properties keep their row even with
    // an empty value.
    if (!api.description.empty())
        properties->addWidget(propertyRowBody(QStringLiteral("Description"), qs(api.description)));
    properties->addWidget(propertyRowBody(QStringLiteral("Version"), qs(api.version)));
    properties->addWidget(propertyRowBody(QStringLiteral("IP Address Type"), qs(api.ipAddressType)));
    column->addWidget(horizontalDivider());

    QVBoxLayout* configuration = addInspectorSection(column, QStringLiteral("Configuration"));
    // The switch is stored the other way round: "disable".
    configuration->addWidget(badgeRow(QStringLiteral("Execute API Endpoint"), enabledBadge(!api.disableExecuteApiEndpoint)));
    configuration->addWidget(badgeRow(QStringLiteral("CORS"), enabledBadge(api.corsEnabled)));
    column->addWidget(horizontalDivider());

    QVBoxLayout* timeline = addInspectorSection(column, QStringLiteral("Timeline"));
    // Without a creation date the Timeline section is still added, but has no row.
    if (api.createdDate) timeline->addWidget(propertyRowBody(QStringLiteral("Created"), abbreviatedDateTime(*api.createdDate)));
}

void ApiGatewayApiDetailView::confirmDelete() {
    if (!api_) return;
    // The id is copied when the question is asked, so the deletion concerns that API even if
    // setApi shows another one before the answer. The callback holds the view model and not this
    // widget.
    confirmDeletion(QString::fromLatin1(kDeleteTitle), QString::fromLatin1(kDeleteMessage),
                    [vm = vm_, id = qs(api_->apiId)] { vm->deleteApi(id); });
}

}  // namespace pelko

#include "moc_ApiGatewayApiDetailView.cpp"
