#pragma once
// What the ECS services and tasks screens share: a chosen cluster's rows (ChildListViewModel), the
// cluster names as the parents, and the ECS service. A screen names the operation that lists a
// cluster's rows:
//
//   ECSTaskViewModel::ECSTaskViewModel(QObject* parent)
//       : ECSClusterChildViewModel([](const ECSTask& t) { return qs(t.taskArn); }, &ECSService::listTasks, parent) {}
//
// A cluster's whole list is one page. Actions run in the newest load's account and region on the
// cluster chosen when they were asked for, and reload the rows to their end before the screen's
// busy state ends.

#include "Pelko/services/ECSService.h"
#include "Pelko/viewmodels/shared/ChildListViewModel.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pelko {

template <typename T>
class ECSClusterChildViewModel : public ChildListViewModel<T, std::string> {
public:
    using Base = ChildListViewModel<T, std::string>;
    using Finished = typename Base::Finished;
    template <typename R>
    using ActionDone = typename Base::template ActionDone<R>;

    // --- The cluster picker.
    QStringList clusterNames() const { return this->parentChoices().ids(); }
    bool isLoadingClusterNames() const { return this->isLoadingParents(); }
    // Empty: no cluster chosen.
    const QString& selectedClusterName() const { return this->selectedParentId(); }
    // Choosing another cluster (or none) drops the rows and the selection of the old one and every
    // answer still on its way for it. The screen then calls loadChildren().
    void setSelectedClusterName(const QString& name) { this->selectParent(name); }

    QString notConfiguredText() const override { return notConfiguredTextOf(service_); }

protected:
    // The service's operation that lists a cluster's rows.
    using ListRows = std::vector<T> (ECSService::*)(const std::string& cluster) const;

    ECSClusterChildViewModel(typename Base::IdOf idOf, ListRows listRows, QObject* parent)
        : Base(std::move(idOf), nameChoice, parent), service_(std::make_shared<ECSService>()), listRows_(listRows) {}

    std::function<std::vector<std::string>()> parentsWork(const QString& profile, const QString& region) override {
        return onNewClient(service_, profile, region, &ECSService::listClusterNames);
    }
    typename Base::ChildPage childPage(const QString& cluster) override {
        return Base::wholeList([service = this->inContext(service_), list = listRows_, cluster = utf8(cluster)] {
            return std::invoke(list, *service(), cluster);
        });
    }

    // Runs `work` (an action on the cluster chosen now) and then reloads the rows to their end.
    void performOnCluster(std::function<void()> work, ActionDone<void> done) {
        this->performAction(std::move(work), std::move(done), this->reloadingChildren());
    }

    std::shared_ptr<ECSService> service_;

private:
    ListRows listRows_;
};

}  // namespace pelko
