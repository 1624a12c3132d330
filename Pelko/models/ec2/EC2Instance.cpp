/*
 * Builds an EC2Instance from one XML instance record, and gives the texts for its state and for
 * the price of its type. The record path and the price path are separate: from reads the XML once
 * and stores the results, while the price methods take just a type name and look it up in a fixed
 * list. Both price texts go through hourlyPrice, which indexes that list on first use, so a type
 * missing from the list has no price text at all.
 */
#include "Pelko/models/ec2/EC2Instance.h"

#include "Pelko/models/DecimalText.h"
#include "Pelko/models/StateTable.h"

#include <array>
#include <unordered_map>

namespace pelko {

namespace {

// Read in both directions: by API text in stateFromRawValue, by enum value in rawValue,
// displayName and color. The last row is the fallback for a value without a row, so new states go
// above it.
constexpr std::array<StateRow<EC2InstanceState>, 7> kStates{{
    {EC2InstanceState::pending, "pending", "Pending", NamedColor::orange},
    {EC2InstanceState::running, "running", "Running", NamedColor::green},
    {EC2InstanceState::shuttingDown, "shutting-down", "Shutting Down", NamedColor::orange},
    {EC2InstanceState::terminated, "terminated", "Terminated", NamedColor::gray},
    {EC2InstanceState::stopping, "stopping", "Stopping", NamedColor::orange},
    {EC2InstanceState::stopped, "stopped", "Stopped", NamedColor::red},
    {EC2InstanceState::unknown, "unknown", "Unknown", NamedColor::gray},
}};

// The last non-empty "/"-separated piece of an instance-profile ARN: the profile's name.
std::optional<std::string> lastPathPiece(std::string_view arn) {
    // Stays empty when the text has no non-empty piece, as for "" or "/".
    std::optional<std::string> last;
    std::size_t start = 0;
    while (start <= arn.size()) {
        const std::size_t slash = arn.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? arn.size() : slash;
        // Empty pieces are passed over, so a closing slash does not wipe the name:
        // "profile/app/web/" sets last to "profile", "app" and then "web", and the empty rest
        // leaves "web". A text without a slash is returned whole.
        if (end > start) last = std::string(arn.substr(start, end - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return last;
}

// The hours of a 365-day year spread over twelve months: 8760 / 12 = 730.
constexpr double kHoursPerMonth = 730.0;

}  // namespace

std::string_view rawValue(EC2InstanceState state) { return stateRowOrLast(kStates, state).apiText; }

std::string_view displayName(EC2InstanceState state) { return stateRowOrLast(kStates, state).label; }

NamedColor color(EC2InstanceState state) { return stateRowOrLast(kStates, state).color; }

// The unknown state counts as not terminating, as do stopping and stopped.
bool isNotTerminating(EC2InstanceState state) {
    return state != EC2InstanceState::shuttingDown && state != EC2InstanceState::terminated;
}

std::optional<EC2InstanceState> EC2Instance::stateFromRawValue(std::string_view raw) {
    // A text without a row gives nullopt, while the listed text "unknown" gives the unknown state;
    // from folds both into unknown.
    return stateCase(kStates, raw);
}

EC2Instance EC2Instance::from(const aws::XmlNode& item) {
    EC2Instance instance;
    instance.instanceId = aws::textOr(item, "instanceId", ec2::kUnknown);
    instance.instanceType = aws::textOr(item, "instanceType", ec2::kUnknown);

    // The state name sits one level down, inside instanceState. Without it the state keeps its
    // default.
    if (const auto stateName = aws::optionalText(item.child("instanceState"), "name")) {
        instance.state = stateFromRawValue(*stateName).value_or(InstanceState::unknown);
    }

    instance.publicIP = aws::optionalText(item, "ipAddress");
    instance.publicDnsName = aws::optionalText(item, "dnsName");
    instance.privateIP = aws::optionalText(item, "privateIpAddress");
    instance.launchTime = aws::optionalTime(item, "launchTime");
    instance.availabilityZone = aws::optionalText(item.child("placement"), "availabilityZone");
    instance.vpcId = aws::optionalText(item, "vpcId");
    instance.subnetId = aws::optionalText(item, "subnetId");
    instance.platform = aws::optionalText(item, "platformDetails");
    instance.architecture = aws::optionalText(item, "architecture");
    instance.imageId = aws::optionalText(item, "imageId");
    instance.keyName = aws::optionalText(item, "keyName");
    if (const auto arn = aws::optionalText(item.child("iamInstanceProfile"), "arn")) {
        // Holds the bare profile name, not the ARN; an ARN without a usable piece leaves it empty.
        instance.iamInstanceProfile = lastPathPiece(*arn);
    }

    // Lists sized to what the record holds: 100,000 instances keep no spare room.
    const std::vector<aws::XmlNode> groups = aws::members(item, "groupSet");
    instance.securityGroups.reserve(groups.size());
    for (const aws::XmlNode& group : groups) {
        auto groupId = group.optionalChildText("groupId");
        // A group is identified by its id, so an entry without one is dropped.
        if (!groupId) continue;
        auto groupName = group.optionalChildText("groupName");
        // A group without a name is shown by its id. The id is copied, not moved, because the same
        // expression may read it a second time.
        instance.securityGroups.push_back({*groupId, groupName ? std::move(*groupName) : *groupId});
    }

    const std::vector<aws::XmlNode> mappings = aws::members(item, "blockDeviceMapping");
    instance.blockDeviceMappings.reserve(mappings.size());
    for (const aws::XmlNode& mapping : mappings) {
        auto deviceName = mapping.optionalChildText("deviceName");
        const aws::XmlNode ebs = mapping.child("ebs");
        auto volumeId = aws::optionalText(ebs, "volumeId");
        // This check must come before the moves below, which read both optionals without testing
        // them. A skipped device leaves the list shorter than the space reserved.
        if (!deviceName || !ebs || !volumeId) continue;  // instance-store devices have no volume
        instance.blockDeviceMappings.push_back(
            {std::move(*deviceName), std::move(*volumeId), aws::textOr(ebs, "status", ec2::kUnknown)});
    }

    instance.tags = ec2::tagMap(item);
    // Taken from the tag map, so the tags must be filled first.
    instance.name = ec2::nameTag(instance.tags);
    return instance;
}

// The returned reference stays valid until the program ends. hourlyPrice builds its index from
// this list once, so each type should appear a single time here.
const std::vector<std::pair<std::string_view, double>>& EC2Instance::instanceTypePriceList() {
    // On-demand Linux prices in US dollars per hour.
    static const std::vector<std::pair<std::string_view, double>> list{
        // Burstable
        {"t2.micro", 0.0116}, {"t2.small", 0.023}, {"t2.medium", 0.0464}, {"t2.large", 0.0928},
        {"t2.xlarge", 0.1856}, {"t2.2xlarge", 0.3712},
        {"t3.nano", 0.0052}, {"t3.micro", 0.0104}, {"t3.small", 0.0208}, {"t3.medium", 0.0416},
        {"t3.large", 0.0832}, {"t3.xlarge", 0.1664}, {"t3.2xlarge", 0.3328},
        {"t3a.nano", 0.0047}, {"t3a.micro", 0.0094}, {"t3a.small", 0.0188}, {"t3a.medium", 0.0376},
        {"t3a.large", 0.0752}, {"t3a.xlarge", 0.1504}, {"t3a.2xlarge", 0.3008},
        {"t4g.nano", 0.0042}, {"t4g.micro", 0.0084}, {"t4g.small", 0.0168}, {"t4g.medium", 0.0336},
        {"t4g.large", 0.0672}, {"t4g.xlarge", 0.1344}, {"t4g.2xlarge", 0.2688},
        // General purpose
        {"m5.large", 0.096}, {"m5.xlarge", 0.192}, {"m5.2xlarge", 0.384}, {"m5.4xlarge", 0.768},
        {"m5a.large", 0.086}, {"m5a.xlarge", 0.172}, {"m5a.2xlarge", 0.344}, {"m5a.4xlarge", 0.688},
        {"m6i.large", 0.096}, {"m6i.xlarge", 0.192}, {"m6i.2xlarge", 0.384}, {"m6i.4xlarge", 0.768},
        {"m6g.medium", 0.0385}, {"m6g.large", 0.077}, {"m6g.xlarge", 0.154}, {"m6g.2xlarge", 0.308},
        {"m6g.4xlarge", 0.616},
        {"m7i.large", 0.1008}, {"m7i.xlarge", 0.2016}, {"m7i.2xlarge", 0.4032}, {"m7i.4xlarge", 0.8064},
        {"m7g.medium", 0.0408}, {"m7g.large", 0.0816}, {"m7g.xlarge", 0.1632}, {"m7g.2xlarge", 0.3264},
        {"m7g.4xlarge", 0.6528},
        // Compute optimized
        {"c5.large", 0.085}, {"c5.xlarge", 0.17}, {"c5.2xlarge", 0.34}, {"c5.4xlarge", 0.68},
        {"c5a.large", 0.077}, {"c5a.xlarge", 0.154}, {"c5a.2xlarge", 0.308}, {"c5a.4xlarge", 0.616},
        {"c6i.large", 0.085}, {"c6i.xlarge", 0.17}, {"c6i.2xlarge", 0.34}, {"c6i.4xlarge", 0.68},
        {"c6g.medium", 0.034}, {"c6g.large", 0.068}, {"c6g.xlarge", 0.136}, {"c6g.2xlarge", 0.272},
        {"c6g.4xlarge", 0.544},
        {"c7i.large", 0.08925}, {"c7i.xlarge", 0.1785}, {"c7i.2xlarge", 0.357}, {"c7i.4xlarge", 0.714},
        {"c7g.medium", 0.0363}, {"c7g.large", 0.0725}, {"c7g.xlarge", 0.145}, {"c7g.2xlarge", 0.29},
        {"c7g.4xlarge", 0.58},
        // Memory optimized
        {"r5.large", 0.126}, {"r5.xlarge", 0.252}, {"r5.2xlarge", 0.504}, {"r5.4xlarge", 1.008},
        {"r5a.large", 0.113}, {"r5a.xlarge", 0.226}, {"r5a.2xlarge", 0.452}, {"r5a.4xlarge", 0.904},
        {"r6i.large", 0.126}, {"r6i.xlarge", 0.252}, {"r6i.2xlarge", 0.504}, {"r6i.4xlarge", 1.008},
        {"r6g.large", 0.1008}, {"r6g.xlarge", 0.2016}, {"r6g.2xlarge", 0.4032}, {"r6g.4xlarge", 0.8064},
        {"r7i.large", 0.1323}, {"r7i.xlarge", 0.2646}, {"r7i.2xlarge", 0.5292}, {"r7i.4xlarge", 1.0584},
        {"r7g.large", 0.1071}, {"r7g.xlarge", 0.2142}, {"r7g.2xlarge", 0.4284}, {"r7g.4xlarge", 0.8568},
        // Storage optimized
        {"i3.large", 0.156}, {"i3.xlarge", 0.312}, {"i3.2xlarge", 0.624}, {"i3.4xlarge", 1.248},
        {"i3en.large", 0.226}, {"i3en.xlarge", 0.452}, {"i3en.2xlarge", 0.904},
        {"d3.xlarge", 0.499}, {"d3.2xlarge", 0.999}, {"d3.4xlarge", 1.998},
        // Accelerated computing
        {"g4dn.xlarge", 0.526}, {"g4dn.2xlarge", 0.752}, {"g4dn.4xlarge", 1.204}, {"g4dn.8xlarge", 2.176},
        {"g5.xlarge", 1.006}, {"g5.2xlarge", 1.212}, {"g5.4xlarge", 1.624}, {"g5.8xlarge", 2.448},
        {"p3.2xlarge", 3.06}, {"p3.8xlarge", 12.24}, {"p3.16xlarge", 24.48},
    };
    return list;
}

std::optional<double> EC2Instance::hourlyPrice(std::string_view instanceType) {
    // Built once on first use; a function-local static is initialised exactly once even when
    // several threads arrive together. The keys view the list's static texts.
    static const std::unordered_map<std::string_view, double> prices{instanceTypePriceList().begin(),
                                                                     instanceTypePriceList().end()};
    // The lookup is exact and case-sensitive; a size that is not listed gets no estimate from its
    // siblings.
    const auto it = prices.find(instanceType);
    if (it == prices.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> EC2Instance::hourlyPriceText(std::string_view instanceType) {
    const auto price = hourlyPrice(instanceType);
    if (!price) return std::nullopt;
    // Four significant digits keep the small prices apart: 0.08925 is kept in full, while 1.0584
    // is cut to 1.058.
    return "$" + significantDecimal(*price, 4) + "/hr";
}

std::optional<std::string> EC2Instance::priceText(std::string_view instanceType) {
    const auto price = hourlyPrice(instanceType);
    if (!price) return std::nullopt;
    // The monthly figure is computed from the unrounded hourly price and shown without decimals:
    // for m5.large, 0.096 * 730 = 70.08 gives "(~$70/mo)". It assumes an instance that runs all
    // month.
    return "$" + significantDecimal(*price, 4) + "/hr (~$" + fixedDecimal(*price * kHoursPerMonth, 0) +
           "/mo)";
}

}  // namespace pelko
