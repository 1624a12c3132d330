#pragma once
// The state of the DB subnet group screen: the subnet groups of one account and region, their
// search (name, VPC id, description) and the selection. It only reads; every load builds a new RDS
// client, and a reload that brings the same groups redraws nothing.

#include "Pelko/models/rds/RDSSnapshot.h"
#include "Pelko/services/RDSService.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"

#include <QString>

#include <memory>
#include <vector>

namespace pelko {

class RDSSubnetGroupViewModel : public ListViewModel<RDSSubnetGroup> {
    Q_OBJECT
public:
    QString notConfiguredText() const override { return notConfiguredTextOf(service_); }
    explicit RDSSubnetGroupViewModel(QObject* parent = nullptr);

    const std::vector<RDSSubnetGroup>& subnetGroups() const { return items(); }
    std::vector<RDSSubnetGroup> filteredSubnetGroups() const { return filteredItems(); }
    const RDSSubnetGroup* selectedGroup() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;

private:
    std::shared_ptr<RDSService> service_;
};

}  // namespace pelko
