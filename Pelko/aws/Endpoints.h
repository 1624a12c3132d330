#pragma once
// Where a request goes and which region it is signed for.

#include "Pelko/aws/ServiceInfo.h"

#include <functional>
#include <optional>
#include <string>

namespace pelko::aws {

struct ResolvedEndpoint {
    std::string url;            // scheme://host[:port][/base-path], no trailing slash
    std::string signingRegion;  // the region the signature names
    bool custom = false;        // from endpoint_url / AWS_ENDPOINT_URL*: S3 then uses path-style addressing
};

// The 34 regions of the aws partition the application offers, in menu order.
const std::vector<std::string>& knownRegionIds();

// The standard AWS endpoint of a service in a region (global services: their one endpoint, signed
// for us-east-1), with the overrides AWS SDKs honour, most specific first:
//   AWS_ENDPOINT_URL_<SERVICE>, AWS_ENDPOINT_URL, the profile's "services" section entry
//   (<service> = endpoint_url), the profile's own endpoint_url.
// `ignoreConfiguredEndpoints` mirrors AWS_IGNORE_CONFIGURED_ENDPOINT_URLS / the profile's
// ignore_configured_endpoint_urls.
struct EndpointOverrides {
    std::string profileEndpointUrl;          // the profile's endpoint_url
    std::string profileServiceEndpointUrl;   // endpoint_url of this service in the profile's services section
    bool ignoreConfiguredEndpoints = false;
};

// Reads the environment through `getenv` so tests can feed their own.
using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;
EnvLookup processEnvironment();

ResolvedEndpoint resolveEndpoint(const ServiceInfo& service, const std::string& region,
                                 const EndpointOverrides& overrides = {},
                                 const EnvLookup& env = processEnvironment());

}  // namespace pelko::aws
