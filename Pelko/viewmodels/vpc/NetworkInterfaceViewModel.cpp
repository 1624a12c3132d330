#include "Pelko/viewmodels/vpc/NetworkInterfaceViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

namespace {

bool matchesOptional(const SearchNeedle& needle, const std::optional<std::string>& text) {
    return text && needle.matches(*text);
}

}  // namespace

NetworkInterfaceViewModel::NetworkInterfaceViewModel(QObject* parent)
    : EC2ResourceViewModel([](const NetworkInterface& eni) { return qs(eni.networkInterfaceId); }, parent) {
    // Interfaces compare equal field by field: a reload that brings the same list redraws nothing.
    ignoreEqualReloads();
}

NetworkInterfaceViewModel::~NetworkInterfaceViewModel() = default;

bool NetworkInterfaceViewModel::matchesSearch(const NetworkInterface& eni, const SearchNeedle& needle) const {
    return needle.matches(eni.networkInterfaceId) || needle.matches(eni.name()) || needle.matches(eni.description) ||
           needle.matches(label(eni.status)) || matchesOptional(needle, eni.instanceId) ||
           matchesOptional(needle, eni.subnetId) || matchesOptional(needle, eni.vpcId) ||
           matchesOptional(needle, eni.privateIpAddress);
}

void NetworkInterfaceViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeNetworkInterfaces, std::move(finished));
}

}  // namespace pelko
