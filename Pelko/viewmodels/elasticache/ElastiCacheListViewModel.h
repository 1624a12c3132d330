#pragma once
// The view model of a screen that lists one kind of ElastiCache resource: ListViewModel<T> plus
// the screen's own ElastiCacheService and what its actions share. Every load builds a new client
// for the account and region; an action runs in the newest load's account and region (before any
// load it fails with "ElastiCache service is not configured. Please select a profile and region."
// and sends nothing) and, when it worked, reloads the list, so the busy veil stays until the list
// shows what AWS made of it. Each action reports its own outcome through `done`.

#include "Pelko/services/ElastiCacheService.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace pelko {

template <typename T>
class ElastiCacheListViewModel : public ListViewModel<T> {
public:
    using Finished = ListViewModelBase::Finished;
    template <typename R>
    using ActionDone = ListViewModelBase::ActionDone<R>;

    QString notConfiguredText() const override { return notConfiguredTextOf(service_); }

protected:
    ElastiCacheListViewModel(typename ListViewModel<T>::IdOf idOf, QObject* parent)
        : ListViewModel<T>(std::move(idOf), parent), service_(std::make_shared<ElastiCacheService>()) {}

    // The whole list from one of the service's describe operations.
    void loadList(const QString& profile, const QString& region,
                  std::vector<T> (ElastiCacheService::*describe)() const, Finished finished) {
        this->loadRows(profile, region, service_, describe, std::move(finished));
    }

    // `work` on the service in the newest load's context, then a reload.
    void actThenReload(std::function<void(const ElastiCacheService&)> work, ActionDone<void> done) {
        this->performAction([service = this->inContext(service_), work = std::move(work)] { work(*service()); },
                            std::move(done), [this](Finished finish) { this->reload(std::move(finish)); });
    }

    // One of the service's operations that names its resource by one text, then a reload.
    void actOnThenReload(void (ElastiCacheService::*operation)(const std::string&) const, const QString& name,
                         ActionDone<void> done) {
        actThenReload([operation, n = utf8(name)](const ElastiCacheService& service) { (service.*operation)(n); },
                      std::move(done));
    }

    std::shared_ptr<ElastiCacheService> service_;
};

}  // namespace pelko
