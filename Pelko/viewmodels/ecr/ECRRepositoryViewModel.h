#pragma once
// The state of the ECR repository screen: the repositories of one account and region, their search
// (name, URI, ARN) and selection, creating a repository and force-deleting one with all its images,
// each followed by a reload.

#include "Pelko/models/ecr/ECRRepository.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"

#include <QString>

#include <memory>
#include <vector>

namespace pelko {

class ECRService;

class ECRRepositoryViewModel : public ListViewModel<ECRRepository> {
    Q_OBJECT
public:
    explicit ECRRepositoryViewModel(QObject* parent = nullptr);
    ~ECRRepositoryViewModel() override;

    const std::vector<ECRRepository>& repositories() const { return items(); }
    std::vector<ECRRepository> filteredRepositories() const { return filteredItems(); }
    const ECRRepository* selectedRepository() const { return selectedItem(); }
    QString selectedRepositoryName() const { return selectedId(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
    QString notConfiguredText() const override;

    // The mutability the create form's choice stands for: IMMUTABLE only for exactly "IMMUTABLE",
    // every other text (lower case, empty) MUTABLE.
    static ECRImageTagMutability mutabilityForChoice(const QString& choice);

    // CreateRepository with the name exactly as typed (AWS judges it), then a reload.
    void createRepository(const QString& name, const QString& mutabilityChoice, bool scanOnPush,
                          ActionDone<void> done = {});
    // DeleteRepository with force, then a reload. The selection stays on the deleted name.
    void deleteRepository(const QString& name, ActionDone<void> done = {});

private:
    std::shared_ptr<ECRService> service_;
};

}  // namespace pelko
