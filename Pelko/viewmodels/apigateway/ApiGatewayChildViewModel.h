#pragma once
// What the routes and stages screens share: the API summaries for the "API:" picker, the chosen
// API, and its children (routes or stages) as the rows of the list, read in one go (every page)
// whenever the screen asks, searched, and deleted one at a time.
//
// The rows (items(), selectedId()) are the chosen API's children; isLoading() is their load, which
// the screen's content shows, while the summaries' load shows in the picker (choices()).
// A concrete screen names its children's operations:
//
//   ApiGatewayRouteViewModel::ApiGatewayRouteViewModel(QObject* parent)
//       : ApiGatewayChildViewModel([](const ApiGatewayRoute& r) { return qs(r.routeId); },
//                                  &ApiGatewayV2Service::getRoutes, &ApiGatewayV2Service::deleteRoute, parent) {}
//
// Late answers never land: children of an API no longer chosen, or superseded by a newer load, and
// summaries of a profile or region no longer selected are dropped. A change of profile or region
// drops the summaries, the chosen API, its children and the selection before the summaries load
// anew, so nothing of one account or region is listed or deleted under another. The children and
// the deletes run in the newest load's account and region; before any load they fail with the
// service's "not configured" text and send nothing.

#include "Pelko/services/ApiGatewayV2Service.h"
#include "Pelko/viewmodels/apigateway/ApiGatewayApiChoices.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/shared/RequestSequence.h"
#include "Pelko/viewmodels/shared/TokenPager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pelko {

template <typename T>
class ApiGatewayChildViewModel : public ListViewModel<T> {
public:
    using Base = ListViewModel<T>;
    using Finished = ListViewModelBase::Finished;
    template <typename R>
    using ActionDone = ListViewModelBase::ActionDone<R>;

    // --- The picker.
    const ApiGatewayApiChoices& choices() const { return choices_; }
    const std::vector<ApiGatewayApiSummary>& apiSummaries() const { return choices_.summaries(); }
    bool isLoadingApis() const { return choices_.isLoading(); }
    // Empty: no API chosen.
    const QString& selectedApiId() const { return pager_.parentId(); }
    // Choosing another API (or none) drops the old one's children, the selection and any load still
    // on its way for it. The screen then calls loadChildren().
    void setSelectedApiId(const QString& apiId) {
        if (!pager_.chooseParent(apiId)) return;
        this->setIsLoading(false);
        this->clearSelection();
        this->setItems({});
        emit choices_.selectedApiIdChanged();
    }

    // The summaries (always with a new client); the chosen API and its children stay.
    void load(const QString& profile, const QString& region, Finished finished = {}) override {
        this->loadChoices(
            apiLoads_, profile, region,
            onNewClient(service_, profile, region,
                        [](const ApiGatewayV2Service& s) { return sortedApiSummaries(s.getApiSummaries()); }),
            [this](std::vector<ApiGatewayApiSummary> summaries) { choices_.setSummaries(std::move(summaries)); },
            [this](bool loading) { choices_.setIsLoading(loading); }, std::move(finished));
    }

    QString notConfiguredText() const override { return notConfiguredTextOf(service_); }

    // The chosen API's children, every page; clears the selection at once. Nothing without a chosen
    // API. `finished` runs when it has ended (also when dropped or when nothing was asked).
    void loadChildren(Finished finished = {}) {
        if (!pager_.hasParent()) {
            if (finished) finished();
            return;
        }
        this->setIsLoading(true);
        this->setErrorMessage(std::nullopt);
        this->clearSelection();
        pager_.reset();
        pager_.fetch(
            this, PageToken(),
            [fetch = fetch_, service = this->inContext(service_), api = utf8(pager_.parentId())](const PageToken&) {
                // The whole list is one page: the service follows the tokens itself.
                return Page<T>{std::invoke(fetch, *service(), api), PageToken()};
            },
            [this](std::vector<T> children) {
                this->setItems(std::move(children));
                this->setIsLoading(false);
            },
            [this](const std::exception_ptr& error) {
                // Below the picker every failure is a banner, access denial included: the picker
                // stays usable.
                this->setErrorMessage(userFacingMessage(error));
                this->setItems({});
                this->setIsLoading(false);
            },
            std::move(finished));
    }

protected:
    // The service's operations that list an API's children and delete one of them; they run on the
    // thread pool, on the service bound to the newest load's account and region.
    using Fetch = std::vector<T> (ApiGatewayV2Service::*)(const std::string& apiId) const;
    using Remove = void (ApiGatewayV2Service::*)(const std::string& apiId, const std::string& childId) const;

    ApiGatewayChildViewModel(typename Base::IdOf idOf, Fetch fetch, Remove remove, QObject* parent = nullptr)
        : Base(std::move(idOf), parent), service_(std::make_shared<ApiGatewayV2Service>()), fetch_(fetch),
          remove_(remove) {}

    // Deletes the chosen API's child `childId`, then reads its children again. Nothing without a
    // chosen API.
    void deleteChild(const QString& childId, ActionDone<void> done) {
        if (!pager_.hasParent()) return;
        this->performAction(
            [remove = remove_, service = this->inContext(service_), api = utf8(pager_.parentId()),
             id = utf8(childId)] { std::invoke(remove, *service(), api, id); },
            std::move(done), [this](Finished finish) { loadChildren(std::move(finish)); });
    }

    // A failed summaries load empties the picker; the chosen API's children stay.
    void clearItems() override { choices_.setSummaries({}); }

    void clearForContextChange() override {
        apiLoads_.invalidate();
        choices_.setIsLoading(false);
        choices_.setSummaries({});
        if (pager_.hasParent()) {
            setSelectedApiId(QString());
        } else {
            pager_.reset();
            this->setIsLoading(false);
            this->setItems({});
        }
    }

    std::shared_ptr<ApiGatewayV2Service> service_;

private:
    Fetch fetch_;
    Remove remove_;
    ApiGatewayApiChoices choices_;
    TokenPager pager_;
    RequestSequence apiLoads_;
};

}  // namespace pelko
