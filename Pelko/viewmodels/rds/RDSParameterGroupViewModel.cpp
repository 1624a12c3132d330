/*
 * Reads the DB parameter groups as list rows and, separately, the parameters of one group through
 * the parameters_ side fetch. Both use service_, and a context change empties both. The parameter
 * search is applied on demand: setParameterSearchText prepares the needle, and filteredParameters
 * runs it over whatever the fetch holds at that moment, returning copies in the same order.
 */
#include "Pelko/viewmodels/rds/RDSParameterGroupViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

RDSParameterGroupViewModel::RDSParameterGroupViewModel(QObject* parent)
    : ListViewModel([](const RDSParameterGroup& g) { return qs(g.dbParameterGroupName); }, parent),
      service_(std::make_shared<RDSService>()) {
    searchRowsBy([](const RDSParameterGroup& g, SearchFields& fields) {
        fields.add(g.dbParameterGroupName);
        fields.add(g.dbParameterGroupFamily);
        fields.add(g.description);
    });
    ignoreEqualReloads();
    parameters_.setFailureHandler([this](const std::exception_ptr& error) { setErrorMessage(userFacingMessage(error)); });
}

void RDSParameterGroupViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &RDSService::describeDBParameterGroups, std::move(finished));
}

void RDSParameterGroupViewModel::loadParameters(const QString& groupName) {
    parameters_.fetch(
        [service = inContext(service_), name = utf8(groupName)] { return service()->describeDBParameters(name); });
}

void RDSParameterGroupViewModel::dropParameters() {
    parameters_.reset();
}

void RDSParameterGroupViewModel::clearForContextChange() {
    // The parameter search text is not touched here, so it also filters the parameters read after
    // the change.
    clearItems();
    parameters_.reset();
}

void RDSParameterGroupViewModel::setParameterSearchText(const QString& text) {
    if (text == parameterSearchText_) return;
    parameterSearchText_ = text;
    // Built before the signal, so a slot that calls filteredParameters already gets the new
    // filter.
    parameterNeedle_ = SearchNeedle(text);
    emit parameterSearchTextChanged();
}

bool RDSParameterGroupViewModel::matchesParameterSearch(const DBParameter& parameter) const {
    return parameterNeedle_.matches(parameter.parameterName);
}

std::vector<DBParameter> RDSParameterGroupViewModel::filteredParameters() const {
    std::vector<DBParameter> result;
    for (const DBParameter& p : parameters_.value()) {
        if (matchesParameterSearch(p)) result.push_back(p);
    }
    return result;
}

}  // namespace pelko

#include "moc_RDSParameterGroupViewModel.cpp"
