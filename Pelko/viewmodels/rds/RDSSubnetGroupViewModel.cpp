/*
 * Reads DB subnet groups into list rows identified by group name, with load handing loadRows the
 * service pointer and the describe call to run, and the constructor setting up the search before
 * the first load.
 */
#include "Pelko/viewmodels/rds/RDSSubnetGroupViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

RDSSubnetGroupViewModel::RDSSubnetGroupViewModel(QObject* parent)
    : ListViewModel([](const RDSSubnetGroup& g) { return qs(g.dbSubnetGroupName); }, parent),
      service_(std::make_shared<RDSService>()) {
    searchRowsBy([](const RDSSubnetGroup& g, SearchFields& fields) {
        fields.add(g.dbSubnetGroupName);
        fields.add(g.vpcId);
        fields.add(g.dbSubnetGroupDescription);
    });
    ignoreEqualReloads();
}

void RDSSubnetGroupViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &RDSService::describeDBSubnetGroups, std::move(finished));
}

}  // namespace pelko

#include "moc_RDSSubnetGroupViewModel.cpp"
