#pragma once
// The badges of the API Gateway screens, one rule each for the table cells and the inspectors:
// the protocol (HTTP blue, WEBSOCKET purple), the authorization type (the route's own colours),
// the on/off flags ("Enabled" green / "Disabled" gray) and the yes/no flags ("Yes" in the flag's
// colour / "No" gray).

#include "Pelko/views/frame/TableModel.h"

#include <QString>

class QWidget;

namespace pelko {

class CapsuleBadge;

CellBadge protocolTypeBadge(const std::string& protocolType);
CellBadge authorizationTypeBadge(const std::string& authorizationType);
CellBadge enabledBadge(bool enabled);
CellBadge yesNoBadge(bool yes, SystemColor yesColor);

CapsuleBadge* capsuleOf(const CellBadge& badge);
// A label in the caption font above the badge, as the inspectors' flag rows show it; named
// "block:" + label, its badge "badge:" + label.
QWidget* badgeRow(const QString& label, const CellBadge& badge);

}  // namespace pelko
