/*
 * Maps one Route record to an ApiGatewayRoute; the authorization type is first narrowed to a known
 * text or "-", and the badge colour is looked up from that text.
 */
#include "Pelko/models/apigateway/ApiGatewayRoute.h"

#include "Pelko/aws/JsonRecord.h"

namespace pelko {

ApiGatewayRoute ApiGatewayRoute::fromRoute(aws::JsonValue record) {
    ApiGatewayRoute route;
    route.routeId = aws::textOr(record, "routeId", "-");
    route.routeKey = aws::textOr(record, "routeKey", "-");
    route.target = aws::textOr(record, "target", "-");
    route.authorizationType = authorizationTypeText(aws::optionalText(record, "authorizationType"));
    route.authorizerId = aws::textOr(record, "authorizerId", "");
    route.apiKeyRequired = aws::optionalBool(record, "apiKeyRequired").value_or(false);
    route.apiGatewayManaged = aws::optionalBool(record, "apiGatewayManaged").value_or(false);
    route.operationName = aws::textOr(record, "operationName", "");
    return route;
}

// A type added here passes through unchanged but stays gray until authorizationTypeColor names it
// too. A missing value equals none of the literals, so it is never dereferenced.
std::string ApiGatewayRoute::authorizationTypeText(const std::optional<std::string>& wire) {
    if (wire == "NONE" || wire == "AWS_IAM" || wire == "JWT" || wire == "CUSTOM") return *wire;
    return "-";
}

// "NONE" has no branch of its own: it shares the final gray with "-".
NamedColor ApiGatewayRoute::authorizationTypeColor(const std::string& authorizationType) {
    if (authorizationType == "AWS_IAM") return NamedColor::blue;
    if (authorizationType == "JWT") return NamedColor::green;
    if (authorizationType == "CUSTOM") return NamedColor::purple;
    return NamedColor::gray;
}

}  // namespace pelko
