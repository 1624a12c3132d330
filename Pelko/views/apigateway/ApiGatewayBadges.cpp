/*
 * Turns API Gateway values into badge descriptions of text and colour, and those into widgets.
 * Table cells use a CellBadge directly, while badgeRow sends the same value through capsuleOf for
 * the inspectors, so a colour changed in one of the mapping functions changes in both places.
 */
#include "Pelko/views/apigateway/ApiGatewayBadges.h"

#include "Pelko/models/apigateway/ApiGatewayApi.h"
#include "Pelko/models/apigateway/ApiGatewayRoute.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/PropertyRow.h"

#include <QHBoxLayout>

namespace pelko {

// The text is the given value unchanged; only the colour is looked up, from the model.
CellBadge protocolTypeBadge(const std::string& protocolType) {
    return CellBadge::capsule(qs(protocolType), systemColor(ApiGatewayApi::protocolTypeColor(protocolType)));
}

CellBadge authorizationTypeBadge(const std::string& authorizationType) {
    return CellBadge::capsule(qs(authorizationType),
                              systemColor(ApiGatewayRoute::authorizationTypeColor(authorizationType)));
}

CellBadge enabledBadge(bool enabled) {
    return enabled ? CellBadge::capsule(QStringLiteral("Enabled"), systemColor(SystemColor::green))
                   : CellBadge::capsule(QStringLiteral("Disabled"), systemColor(SystemColor::gray));
}

// yesColor applies to "Yes" alone; "No" is gray whatever the caller passes.
CellBadge yesNoBadge(bool yes, SystemColor yesColor) {
    return yes ? CellBadge::capsule(QStringLiteral("Yes"), systemColor(yesColor))
               : CellBadge::capsule(QStringLiteral("No"), systemColor(SystemColor::gray));
}

// The new widget has no parent, so the caller has to place it in a layout or otherwise own it.
CapsuleBadge* capsuleOf(const CellBadge& badge) {
    return new CapsuleBadge(badge.text, badge.color);
}

QWidget* badgeRow(const QString& label, const CellBadge& badge) {
    // The badge keeps its own width at the leading edge instead of spanning the column.
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    CapsuleBadge* capsule = capsuleOf(badge);
    // The name is built from the label, so labels must differ within an inspector for a badge to
    // be found by name: "CORS" gives "badge:CORS".
    capsule->setObjectName(QStringLiteral("badge:") + label);
    row->addWidget(capsule);
    row->addStretch(1);
    return propertyBlock(label, holder);
}

}  // namespace pelko
