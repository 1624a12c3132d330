/*
 * Holds the title and icon of each service and derives its list of screens. A service's numeric
 * value is its row in kServices, so the enum and the table must keep the same order. The title
 * doubles as the raw value, so changing one also changes what fromRawValue accepts.
 */
#include "Pelko/models/AWSService.h"

#include "Pelko/models/NavigationItem.h"

#include <utility>

namespace pelko {

namespace {
struct ServiceInfo {
    std::string_view title;
    std::string_view icon;
};

// Indexed by AWSService::Value.
constexpr std::array<ServiceInfo, AWSService::caseCount> kServices{{
    {"EC2", "server.rack"},
    {"S3", "tray.2"},
    {"RDS", "cylinder.split.1x2.fill"},
    {"Lambda", "function"},
    {"CloudFront", "globe"},
    {"IAM", "person.badge.key.fill"},
    {"Route 53", "signpost.right.fill"},
    {"SQS", "tray.full.fill"},
    {"SNS", "bell.fill"},
    {"VPC", "network"},
    {"DynamoDB", "tablecells"},
    {"CloudWatch", "chart.xyaxis.line"},
    {"ELB", "rectangle.connected.to.line.below"},
    {"ElastiCache", "memorychip"},
    {"Secrets Manager", "key.viewfinder"},
    {"Systems Manager", "gearshape.2"},
    {"ECR", "shippingbox"},
    {"ECS", "cpu"},
    {"API Gateway", "point.3.connected.trianglepath.dotted"},
    {"Amplify", "antenna.radiowaves.left.and.right"},
    {"Cost Explorer", "dollarsign.circle"},
}};

// Builds the list from the numbers 0 to caseCount - 1, which works because the enum counts up from
// 0 without gaps: 0 is ec2 and 20 is costExplorer.
template <std::size_t... I>
constexpr std::array<AWSService, sizeof...(I)> makeAllServices(std::index_sequence<I...>) {
    return {AWSService(static_cast<AWSService::Value>(I))...};
}
}  // namespace

std::string_view AWSService::rawValue() const { return kServices[value_].title; }

std::string_view AWSService::icon() const { return kServices[value_].icon; }

std::vector<NavigationItem> AWSService::navigationItems() const {
    std::vector<NavigationItem> items;
    for (NavigationItem item : NavigationItem::allCases()) {
        // Each screen names its service, so a new screen appears here without a second list to
        // maintain.
        if (item.service() == value_) items.push_back(item);
    }
    return items;
}

const std::array<AWSService, AWSService::caseCount>& AWSService::allCases() {
    // Computed at compile time and static, so the returned reference stays valid.
    static constexpr std::array<AWSService, caseCount> cases =
        makeAllServices(std::make_index_sequence<caseCount>{});
    return cases;
}

std::optional<AWSService> AWSService::fromRawValue(std::string_view rawValue) {
    for (AWSService service : allCases()) {
        // Compares titles, not case names: "Route 53" is found, "route53" is not.
        if (service.rawValue() == rawValue) return service;
    }
    return std::nullopt;
}

}  // namespace pelko
