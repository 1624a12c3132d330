/*
 * Fetches the summary, the cost by service and the daily series as one piece of work and publishes
 * them in one step. The first lambda given to startLoad() touches no member: it holds the service
 * and the profile by value and returns a tuple. The second moves that tuple into the members
 * before a single itemsChanged(), and clearItems() empties the same members under the same signal.
 */
#include "Pelko/viewmodels/costexplorer/CostExplorerViewModel.h"

#include "Pelko/services/CostExplorerService.h"

#include <future>
#include <tuple>

namespace pelko {

CostExplorerViewModel::CostExplorerViewModel(QObject* parent)
    : CostExplorerViewModel(std::make_shared<CostExplorerService>(), parent) {}

CostExplorerViewModel::CostExplorerViewModel(std::shared_ptr<CostExplorerService> service, QObject* parent)
    : ListViewModelBase(parent), service_(std::move(service)) {}

CostExplorerViewModel::~CostExplorerViewModel() = default;

QString CostExplorerViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

void CostExplorerViewModel::load(const QString& profile, const QString& region, Finished finished) {
    using Costs = std::tuple<CostSummary, std::vector<CostByService>, std::vector<DailyCost>>;
    startLoad(
        profile, region,
        [service = service_, p = utf8(profile)]() -> Costs {
            service->resetConfiguration();
            const std::shared_ptr<const CostExplorerService> bound = service->configure(p);
            // A bound copy serves several operations at once: the three requests overlap. A future
            // left unread still waits for its request when it goes, so a failure met first leaves
            // nothing running behind it.
            auto summary = std::async(std::launch::async, [bound] { return bound->getCostSummary(); });
            auto byService = std::async(std::launch::async, [bound] { return bound->getCostByService(); });
            auto daily = std::async(std::launch::async, [bound] { return bound->getDailyCosts(kDailyDays); });
            // The braces evaluate left to right, so when several requests fail the error that
            // leaves here is the first in this order: with byService and daily both failed, it is
            // byService's.
            return Costs{summary.get(), byService.get(), daily.get()};
        },
        [this](Costs costs) {
            summary_ = std::move(std::get<0>(costs));
            costByService_ = std::move(std::get<1>(costs));
            dailyCosts_ = std::move(std::get<2>(costs));
            emit itemsChanged();
        },
        std::move(finished));
}

void CostExplorerViewModel::clearItems() {
    // Left without a value rather than set to zeros, so no figures differs from a month that cost
    // nothing.
    summary_.reset();
    costByService_.clear();
    dailyCosts_.clear();
    emit itemsChanged();
}

}  // namespace pelko

#include "moc_CostExplorerViewModel.cpp"
