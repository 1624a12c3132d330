#pragma once
// The state of the read-only cache subnet group screen: the groups of one account and region, their
// search (name, description, VPC id) and selection.

#include "Pelko/models/elasticache/ElastiCacheSubnetGroup.h"
#include "Pelko/viewmodels/elasticache/ElastiCacheListViewModel.h"

#include <QString>

#include <vector>

namespace pelko {

class ElastiCacheSubnetGroupViewModel : public ElastiCacheListViewModel<ElastiCacheSubnetGroup> {
    Q_OBJECT
public:
    explicit ElastiCacheSubnetGroupViewModel(QObject* parent = nullptr);

    const std::vector<ElastiCacheSubnetGroup>& subnetGroups() const { return items(); }
    std::vector<ElastiCacheSubnetGroup> filteredSubnetGroups() const { return filteredItems(); }
    const ElastiCacheSubnetGroup* selectedSubnetGroup() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
};

}  // namespace pelko
