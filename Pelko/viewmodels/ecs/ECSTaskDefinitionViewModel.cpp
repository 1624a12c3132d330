/*
 * Builds the task definition list from one request for the families and one more per family,
 * tolerating single failures. latestRevisions does this on a service it is given and touches no
 * view model state, so load can pass it on as the work. Deregistering a revision goes by row id
 * and then runs the same load again.
 */
#include "Pelko/viewmodels/ecs/ECSTaskDefinitionViewModel.h"

#include "Pelko/services/ECSService.h"

#include <exception>

namespace pelko {

ECSTaskDefinitionViewModel::ECSTaskDefinitionViewModel(QObject* parent)
    : ListViewModel([](const ECSTaskDefinition& d) { return qs(d.id()); }, parent),
      service_(std::make_shared<ECSService>()) {
    // The family and the status are searched.
    searchRowsBy([](const ECSTaskDefinition& definition, SearchFields& fields) {
        fields.add(definition.family);
        fields.add(definition.status);
    });
}

ECSTaskDefinitionViewModel::~ECSTaskDefinitionViewModel() = default;

std::vector<ECSTaskDefinition> ECSTaskDefinitionViewModel::latestRevisions(const ECSService& service) {
    const std::vector<std::string> families = service.listTaskDefinitionFamilies();
    std::vector<ECSTaskDefinition> definitions;
    std::exception_ptr firstError;
    size_t failures = 0;
    // One after another: no burst of requests against the API's rate limit.
    for (const std::string& family : families) {
        try {
            // An empty result adds no row and is not counted as a failure.
            if (auto definition = service.describeTaskDefinition(family)) definitions.push_back(std::move(*definition));
        } catch (...) {
            // Only the first error is kept; later ones just raise the count.
            if (!firstError) firstError = std::current_exception();
            ++failures;
        }
    }
    // With three families, two failures still return the rest, while three failures rethrow the
    // first error. The empty check matters because with no families 0 == 0 would hold and there
    // would be no exception to rethrow.
    if (!families.empty() && failures == families.size()) std::rethrow_exception(firstError);
    return definitions;
}

void ECSTaskDefinitionViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &ECSTaskDefinitionViewModel::latestRevisions, std::move(finished));
}

QString ECSTaskDefinitionViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

void ECSTaskDefinitionViewModel::deregisterTaskDefinition(const QString& id, ActionDone<void> done) {
    performAction([service = inContext(service_), id = utf8(id)] { service()->deregisterTaskDefinition(id); },
                  std::move(done), [this](Finished finish) { reload(std::move(finish)); });
}

}  // namespace pelko

#include "moc_ECSTaskDefinitionViewModel.cpp"
