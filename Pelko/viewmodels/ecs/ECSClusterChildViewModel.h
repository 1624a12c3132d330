#pragma once
// What the ECS services and tasks screens share: the rows of one chosen cluster.
//
// load() lists the cluster names for the picker (always with a new client), with a flag and request
// numbering of its own, so the rows of the chosen cluster stay while the names reload. The chosen
// cluster is the pager's parent: choosing another one (or none) drops its rows, its selection and
// every answer still on its way for it. loadChildren() asks for the chosen cluster's whole list as
// one page. A change of profile or region drops the names, the chosen cluster and its rows before
// the names reload, so an action can never reach a same-named cluster of another account or region;
// Refresh keeps the chosen cluster.
//
// Actions run in the newest load's account and region on the cluster chosen when they were asked
// for, and reload the rows to their end before the screen's busy state ends.

#include "Pelko/viewmodels/ecs/ECSClusterPicker.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"
#include "Pelko/viewmodels/shared/RequestSequence.h"
#include "Pelko/viewmodels/shared/TokenPager.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pelko {

template <typename T>
class ECSClusterChildViewModel : public ListViewModel<T> {
public:
    using Base = ListViewModel<T>;
    using Finished = typename Base::Finished;
    template <typename R>
    using ActionDone = typename Base::template ActionDone<R>;

    // --- The cluster picker.
    const ECSClusterPicker& clusterPicker() const { return picker_; }
    const QStringList& clusterNames() const { return picker_.names(); }
    bool isLoadingClusterNames() const { return picker_.isLoading(); }
    // Empty: no cluster chosen.
    const QString& selectedClusterName() const { return pager_.parentId(); }
    // Choosing another cluster (or none) drops the rows and the selection of the old one and every
    // answer still on its way for it. The screen then calls loadChildren().
    void setSelectedClusterName(const QString& name) {
        if (!pager_.chooseParent(name)) return;
        this->setIsLoading(false);
        this->clearSelection();
        this->setItems({});
        picker_.announceChoice();
    }

    // The cluster names of (profile, region), with a new client. `finished` runs when the load has
    // ended, also when its answer was dropped.
    void load(const QString& profile, const QString& region, Finished finished = {}) override {
        this->loadChoices(
            nameLoads_, profile, region, clusterNamesWork(utf8(profile), utf8(region)),
            [this](const std::vector<std::string>& names) { picker_.setNames(qStringList(names)); },
            [this](bool loading) { picker_.setLoading(loading); }, std::move(finished));
    }

    // The chosen cluster's rows, in the newest load's account and region; clears the selection.
    // Nothing without a chosen cluster (`finished` runs at once).
    void loadChildren(Finished finished = {}) {
        if (!pager_.hasParent()) {
            if (finished) finished();
            return;
        }
        this->setIsLoading(true);
        this->setErrorMessage(std::nullopt);
        this->clearSelection();
        pager_.fetch(
            this, PageToken(),
            [work = rowsWork(utf8(pager_.parentId()))](const PageToken&) { return Page<T>{work(), PageToken()}; },
            [this](std::vector<T> rows) {
                this->setItems(std::move(rows));
                this->setIsLoading(false);
            },
            [this](const std::exception_ptr& error) {
                // A refusal here is a message: the cluster list itself was allowed.
                this->setErrorMessage(userFacingMessage(error));
                this->setItems({});
                this->setIsLoading(false);
            },
            std::move(finished));
    }

protected:
    explicit ECSClusterChildViewModel(typename Base::IdOf idOf, QObject* parent) : Base(std::move(idOf), parent) {}

    // The work (run off the main thread) that lists the cluster names with a client built anew for
    // (profile, region).
    virtual std::function<std::vector<std::string>()> clusterNamesWork(const std::string& profile,
                                                                        const std::string& region) = 0;
    // The work that lists `cluster`'s rows in the newest load's account and region.
    virtual std::function<std::vector<T>()> rowsWork(const std::string& cluster) const = 0;

    // Runs `work` (an action on the cluster chosen now) and then reloads the rows to their end.
    void performOnCluster(std::function<void()> work, ActionDone<void> done) {
        this->performAction(std::move(work), std::move(done),
                            [this](Finished finish) { loadChildren(std::move(finish)); });
    }

    // A failed name load empties the picker; the chosen cluster's rows stay.
    void clearItems() override { picker_.setNames({}); }

    void clearForContextChange() override {
        nameLoads_.invalidate();
        picker_.setLoading(false);
        picker_.setNames({});
        if (pager_.hasParent()) {
            setSelectedClusterName(QString());
        } else {
            pager_.reset();
            this->setIsLoading(false);
            this->setItems({});
        }
    }

private:
    ECSClusterPicker picker_;
    TokenPager pager_;
    RequestSequence nameLoads_;
};

}  // namespace pelko
