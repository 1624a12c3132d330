#pragma once
// The state of the DB parameter group screen: the parameter groups of one account and region with
// their search (name, family, description) and selection, and the parameters of the chosen group
// with a search of their own (by name only, kept from one group to the next). It only reads.
//
// Every group load builds a new RDS client; a reload that brings the same groups redraws nothing
// and never touches the parameters. The parameters are read in the newest load's account and
// region, every page of them; only the newest request lands, so the answer for a group that is no
// longer the chosen one is dropped (dropParameters when the selection goes). A failed parameter
// read shows in the banner and leaves the list empty. A change of profile or region drops the
// groups, the selection and the parameters before the new load.

#include "Pelko/models/rds/RDSSnapshot.h"
#include "Pelko/services/RDSService.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"
#include "Pelko/viewmodels/shared/SideFetch.h"

#include <QString>

#include <memory>
#include <vector>

namespace pelko {

class RDSParameterGroupViewModel : public ListViewModel<RDSParameterGroup> {
    Q_OBJECT
public:
    QString notConfiguredText() const override { return notConfiguredTextOf(service_); }

    explicit RDSParameterGroupViewModel(QObject* parent = nullptr);

    const std::vector<RDSParameterGroup>& parameterGroups() const { return items(); }
    std::vector<RDSParameterGroup> filteredParameterGroups() const { return filteredItems(); }
    const RDSParameterGroup* selectedGroup() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    // ---- The parameters of one group, in the service's order.
    SideFetch<std::vector<DBParameter>>& parameters() { return parameters_; }
    const SideFetch<std::vector<DBParameter>>& parameters() const { return parameters_; }
    bool isLoadingParameters() const { return parameters_.isLoading(); }
    // Empties the list and reads every parameter of the group.
    void loadParameters(const QString& groupName);
    // Drops a read in flight (the group is no longer chosen); the list empties.
    void dropParameters();

    const QString& parameterSearchText() const { return parameterSearchText_; }
    void setParameterSearchText(const QString& text);
    // The parameter name holds the search text, both lower-cased; the text is not trimmed.
    bool matchesParameterSearch(const DBParameter& parameter) const;
    std::vector<DBParameter> filteredParameters() const;

signals:
    void parameterSearchTextChanged();

protected:
    void clearForContextChange() override;

private:
    std::shared_ptr<RDSService> service_;
    SideFetch<std::vector<DBParameter>> parameters_{this, {.clearOnStart = true, .clearOnFailure = true}};
    QString parameterSearchText_;
    SearchNeedle parameterNeedle_;
};

}  // namespace pelko
