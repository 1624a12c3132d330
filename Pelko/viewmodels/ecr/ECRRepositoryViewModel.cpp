/*
 * Runs the repository list, creation and deletion against one ECR service object. Rows are
 * identified by repository name, the same text that deleteRepository takes. Both actions copy
 * their arguments into a closure for performAction and name a follow-up step that reads the list
 * again.
 */
#include "Pelko/viewmodels/ecr/ECRRepositoryViewModel.h"

#include "Pelko/services/ECRService.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

ECRRepositoryViewModel::ECRRepositoryViewModel(QObject* parent)
    : ListViewModel([](const ECRRepository& r) { return qs(r.repositoryName); }, parent),
      service_(std::make_shared<ECRService>()) {
    searchRowsBy([](const ECRRepository& r, SearchFields& fields) {
        fields.add(r.repositoryName);
        fields.add(r.repositoryUri);
        fields.add(r.repositoryArn);
    });
}

ECRRepositoryViewModel::~ECRRepositoryViewModel() = default;

void ECRRepositoryViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &ECRService::describeRepositories, std::move(finished));
}

QString ECRRepositoryViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

ECRImageTagMutability ECRRepositoryViewModel::mutabilityForChoice(const QString& choice) {
    return choice == QStringLiteral("IMMUTABLE") ? ECRImageTagMutability::immutable : ECRImageTagMutability::mutable_;
}

void ECRRepositoryViewModel::createRepository(const QString& name, const QString& mutabilityChoice, bool scanOnPush,
                                              ActionDone<void> done) {
    // The choice becomes an enum value while the closure is being built, so the work holds plain
    // copies and does not touch the view model or the form.
    performAction(
        [service = inContext(service_), name = utf8(name), mutability = mutabilityForChoice(mutabilityChoice),
         scanOnPush] { service()->createRepository(name, mutability, scanOnPush); },
        std::move(done), rereadingQuietly());
}

void ECRRepositoryViewModel::deleteRepository(const QString& name, ActionDone<void> done) {
    // The reload receives the action's own `finish`, so the action's end is tied to the end of the
    // reload, not to the delete request.
    performAction([service = inContext(service_), name = utf8(name)] { service()->deleteRepository(name); },
                  std::move(done), [this](Finished finish) { reload(std::move(finish)); });
}

}  // namespace pelko

#include "moc_ECRRepositoryViewModel.cpp"
