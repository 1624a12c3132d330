#pragma once
// The inspector of the serverless cache screen: the cache's name and status, "Delete" after the
// "Delete Serverless Cache" confirmation, its properties with a copy button for the ARN, its usage
// limits, its writer and reader endpoints to copy as "host:port", its snapshot settings, security
// groups and subnets. The deletion goes through the list's view model, which reloads the list
// afterwards.

#include "Pelko/models/elasticache/ElastiCacheServerlessCache.h"
#include "Pelko/views/elasticache/ElastiCacheInspectorText.h"
#include "Pelko/views/frame/ResourceInspector.h"
#include "Pelko/views/frame/PropertyRowList.h"

#include <optional>

namespace pelko {

class ElastiCacheServerlessCacheViewModel;

class ElastiCacheServerlessCacheDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit ElastiCacheServerlessCacheDetailView(ElastiCacheServerlessCacheViewModel* viewModel,
                                                  QWidget* parent = nullptr);

    void setCache(const ElastiCacheServerlessCache& cache);
    const std::optional<ElastiCacheServerlessCache>& cache() const { return cache_; }

    // What "Delete" does.
    void confirmDelete();

    QWidget* securityGroupsSection() const { return securityGroupsSection_; }
    QWidget* subnetsSection() const { return subnetsSection_; }
    // The values of the rows of those sections, in order (for tests).
    QStringList securityGroupTexts() const;
    QStringList subnetTexts() const;

private:
    ElastiCacheServerlessCacheViewModel* vm_;
    std::optional<ElastiCacheServerlessCache> cache_;
    PropertyRowList properties_;
    PropertyRow* created_;
    PropertyRow* kmsKey_;
    PropertyRowList limits_;
    PropertyRow* writer_;
    PropertyRow* reader_;
    PropertyRowList snapshots_;
    QWidget* securityGroupsSection_;
    QVBoxLayout* securityGroupsHost_ = nullptr;
    QWidget* securityGroupsList_ = nullptr;
    QWidget* subnetsSection_;
    QVBoxLayout* subnetsHost_ = nullptr;
    QWidget* subnetsList_ = nullptr;
};

}  // namespace pelko
