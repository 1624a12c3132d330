#pragma once
// What the routes and stages screens share: a chosen API's children (ChildListViewModel), the API
// summaries as the parents of the "API:" picker (sorted by name, each standing for its id), the
// children read in one go (every page) and deleted one at a time. A concrete screen names its
// children's operations:
//
//   ApiGatewayRouteViewModel::ApiGatewayRouteViewModel(QObject* parent)
//       : ApiGatewayChildViewModel([](const ApiGatewayRoute& r) { return qs(r.routeId); },
//                                  &ApiGatewayV2Service::getRoutes, &ApiGatewayV2Service::deleteRoute, parent) {}

#include "Pelko/services/ApiGatewayV2Service.h"
#include "Pelko/viewmodels/shared/ChildListViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pelko {

// Sorted stably by name, case-insensitive in the user's locale; digits compare as text, so "api10"
// comes before "api9", and names equal but for their case keep the service's order.
std::vector<ApiGatewayApiSummary> sortedApiSummaries(std::vector<ApiGatewayApiSummary> summaries);

template <typename T>
class ApiGatewayChildViewModel : public ChildListViewModel<T, ApiGatewayApiSummary> {
public:
    using Base = ChildListViewModel<T, ApiGatewayApiSummary>;
    using Finished = ListViewModelBase::Finished;
    template <typename R>
    using ActionDone = ListViewModelBase::ActionDone<R>;

    // --- The picker.
    const std::vector<ApiGatewayApiSummary>& apiSummaries() const { return this->parents(); }
    bool isLoadingApis() const { return this->isLoadingParents(); }
    // Empty: no API chosen.
    const QString& selectedApiId() const { return this->selectedParentId(); }
    // Choosing another API (or none) drops the old one's children, the selection and any load still
    // on its way for it. The screen then calls loadChildren().
    void setSelectedApiId(const QString& apiId) { this->selectParent(apiId); }

    QString notConfiguredText() const override { return notConfiguredTextOf(service_); }

protected:
    // The service's operations that list an API's children and delete one of them; they run on the
    // thread pool, on the service bound to the newest load's account and region.
    using Fetch = std::vector<T> (ApiGatewayV2Service::*)(const std::string& apiId) const;
    using Remove = void (ApiGatewayV2Service::*)(const std::string& apiId, const std::string& childId) const;

    ApiGatewayChildViewModel(typename Base::IdOf idOf, Fetch fetch, Remove remove, QObject* parent = nullptr)
        : Base(std::move(idOf),
               [](const ApiGatewayApiSummary& api) { return ParentChoices::Choice{qs(api.name), qs(api.id)}; }, parent),
          service_(std::make_shared<ApiGatewayV2Service>()), fetch_(fetch), remove_(remove) {}

    std::function<std::vector<ApiGatewayApiSummary>()> parentsWork(const QString& profile,
                                                                    const QString& region) override {
        return onNewClient(service_, profile, region,
                           [](const ApiGatewayV2Service& s) { return sortedApiSummaries(s.getApiSummaries()); });
    }
    typename Base::ChildPage childPage(const QString& apiId) override {
        // The whole list is one page: the service follows the tokens itself.
        return Base::wholeList([fetch = fetch_, service = this->inContext(service_), api = utf8(apiId)] {
            return std::invoke(fetch, *service(), api);
        });
    }

    // Deletes the chosen API's child `childId`, then reads its children again. Nothing without a
    // chosen API.
    void deleteChild(const QString& childId, ActionDone<void> done) {
        if (selectedApiId().isEmpty()) return;
        this->performAction(
            [remove = remove_, service = this->inContext(service_), api = utf8(selectedApiId()), id = utf8(childId)] {
                std::invoke(remove, *service(), api, id);
            },
            std::move(done), this->reloadingChildren());
    }

    std::shared_ptr<ApiGatewayV2Service> service_;

private:
    Fetch fetch_;
    Remove remove_;
};

}  // namespace pelko
