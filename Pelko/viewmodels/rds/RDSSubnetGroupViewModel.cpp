#include "Pelko/viewmodels/rds/RDSSubnetGroupViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

RDSSubnetGroupViewModel::RDSSubnetGroupViewModel(QObject* parent)
    : ListViewModel([](const RDSSubnetGroup& g) { return qs(g.dbSubnetGroupName); }, parent),
      service_(std::make_shared<RDSService>()) {
    ignoreEqualReloads();
}

bool RDSSubnetGroupViewModel::matchesSearch(const RDSSubnetGroup& g, const SearchNeedle& needle) const {
    return needle.matches(g.dbSubnetGroupName) || needle.matches(g.vpcId) || needle.matches(g.dbSubnetGroupDescription);
}

void RDSSubnetGroupViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &RDSService::describeDBSubnetGroups, std::move(finished));
}

}  // namespace pelko
