#pragma once
// The cost dashboard's state: the month's headline figures, the month's cost by service and the
// last 30 days and today, with the loading, banner and access-denied state every screen shares.
//
// One load asks for the three at once on one client built anew for the profile (Cost Explorer is
// global: the region plays no part), and publishes them together once all have arrived. A failure
// of any of them drops the others and clears every figure; a newer load or a change of profile
// drops the whole load.

#include "Pelko/models/costexplorer/CostModels.h"
#include "Pelko/viewmodels/shared/ListViewModelBase.h"

#include <memory>
#include <optional>
#include <vector>

namespace pelko {

class CostExplorerService;

class CostExplorerViewModel : public ListViewModelBase {
    Q_OBJECT
public:
    // How many days before today the daily series starts.
    static constexpr int kDailyDays = 30;

    explicit CostExplorerViewModel(QObject* parent = nullptr);
    // A view model over a service of the caller's (tests fix its date).
    explicit CostExplorerViewModel(std::shared_ptr<CostExplorerService> service, QObject* parent = nullptr);
    ~CostExplorerViewModel() override;

    const std::optional<CostSummary>& summary() const { return summary_; }
    const std::vector<CostByService>& costByService() const { return costByService_; }
    const std::vector<DailyCost>& dailyCosts() const { return dailyCosts_; }

    // The figures come from the profile alone; `region` is the context's (us-east-1 for a global
    // screen) and is not used. itemsChanged() tells each publication.
    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    bool hasItemWithId(const QString&) const override { return false; }
    QString notConfiguredText() const override;

protected:
    void clearItems() override;

private:
    std::shared_ptr<CostExplorerService> service_;
    std::optional<CostSummary> summary_;
    std::vector<CostByService> costByService_;
    std::vector<DailyCost> dailyCosts_;
};

}  // namespace pelko
