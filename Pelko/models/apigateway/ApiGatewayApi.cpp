/*
 * Maps one Api record to the values the screens show. Protocol and address type pass through small
 * text functions that accept only known values, and the badge colour is then chosen from the
 * resulting text, not from what was sent.
 */
#include "Pelko/models/apigateway/ApiGatewayApi.h"

#include "Pelko/aws/JsonRecord.h"

namespace pelko {

ApiGatewayApi ApiGatewayApi::fromApi(aws::JsonValue record) {
    ApiGatewayApi api;
    api.apiId = aws::textOr(record, "apiId", "-");
    api.name = aws::textOr(record, "name", "-");
    api.protocolType = protocolTypeText(aws::optionalText(record, "protocolType"));
    api.apiEndpoint = aws::textOr(record, "apiEndpoint", "-");
    api.description = aws::textOr(record, "description", "");
    api.createdDate = aws::optionalTimestamp(record, "createdDate");
    api.disableExecuteApiEndpoint = aws::optionalBool(record, "disableExecuteApiEndpoint").value_or(false);
    // An empty configuration still switches CORS on; a null one is no configuration.
    api.corsEnabled = aws::optionalObject(record, "corsConfiguration").has_value();
    api.ipAddressType = ipAddressTypeText(aws::optionalText(record, "ipAddressType"));
    api.version = aws::textOr(record, "version", "-");
    return api;
}

// An empty optional compares unequal to any literal, so `*wire` is read only when a value is
// there; absent and unknown protocols both end as "-".
std::string ApiGatewayApi::protocolTypeText(const std::optional<std::string>& wire) {
    if (wire == "HTTP" || wire == "WEBSOCKET") return *wire;
    return "-";
}

// The match is exact and case-sensitive: "ipv4" reads "IPv4", while "IPV4" would read "-".
std::string ApiGatewayApi::ipAddressTypeText(const std::optional<std::string>& wire) {
    if (wire == "ipv4") return "IPv4";
    if (wire == "dualstack") return "Dualstack";
    return "-";
}

// Takes the text protocolTypeText returns, so its "-" lands on gray.
NamedColor ApiGatewayApi::protocolTypeColor(const std::string& protocolType) {
    if (protocolType == "HTTP") return NamedColor::blue;
    if (protocolType == "WEBSOCKET") return NamedColor::purple;
    return NamedColor::gray;
}

}  // namespace pelko
