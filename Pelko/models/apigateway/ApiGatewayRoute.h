#pragma once
// One route of an API, read from a `Route` record of GetRoutes. A missing id, key, target or an
// unknown authorization type is "-"; a missing authorizer id or operation name is empty; missing
// flags are false. The id of its rows and selections is `routeId`.

#include "Pelko/aws/JsonValue.h"
#include "Pelko/models/NamedColor.h"

#include <optional>
#include <string>

namespace pelko {

struct ApiGatewayRoute {
    std::string routeId = "-";
    std::string routeKey = "-";
    std::string target = "-";
    // "NONE", "AWS_IAM", "JWT", "CUSTOM" or "-".
    std::string authorizationType = "-";
    std::string authorizerId;
    bool apiKeyRequired = false;
    bool apiGatewayManaged = false;
    std::string operationName;

    static ApiGatewayRoute fromRoute(aws::JsonValue record);

    static std::string authorizationTypeText(const std::optional<std::string>& wire);
    // The authorization badge: NONE gray, AWS_IAM blue, JWT green, CUSTOM purple, anything else gray.
    static NamedColor authorizationTypeColor(const std::string& authorizationType);
    NamedColor authorizationTypeColor() const { return authorizationTypeColor(authorizationType); }

    bool operator==(const ApiGatewayRoute&) const = default;
};

}  // namespace pelko
