#pragma once
// One HTTP or WebSocket API of a region, read from an `Api` record of GetApis. Every member the
// screens show is filled: a missing text is "-" (the description is empty), a missing flag false;
// only the creation date may be absent. The id of its rows and selections is `apiId`.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonValue.h"
#include "Pelko/models/NamedColor.h"

#include <optional>
#include <string>

namespace pelko {

struct ApiGatewayApi {
    std::string apiId = "-";
    std::string name = "-";
    // "HTTP", "WEBSOCKET" or "-".
    std::string protocolType = "-";
    std::string apiEndpoint = "-";
    std::string description;
    std::optional<aws::TimePoint> createdDate;
    bool disableExecuteApiEndpoint = false;
    // A CORS configuration is present (whatever it holds).
    bool corsEnabled = false;
    // "IPv4", "Dualstack" or "-".
    std::string ipAddressType = "-";
    std::string version = "-";

    static ApiGatewayApi fromApi(aws::JsonValue record);

    // The protocol as the screens write it: "HTTP" and "WEBSOCKET" as they are, anything else "-".
    static std::string protocolTypeText(const std::optional<std::string>& wire);
    // "ipv4" reads "IPv4", "dualstack" "Dualstack", anything else "-".
    static std::string ipAddressTypeText(const std::optional<std::string>& wire);
    // The protocol badge: HTTP blue, WEBSOCKET purple, anything else gray.
    static NamedColor protocolTypeColor(const std::string& protocolType);
    NamedColor protocolTypeColor() const { return protocolTypeColor(protocolType); }

    bool operator==(const ApiGatewayApi&) const = default;
};

}  // namespace pelko
