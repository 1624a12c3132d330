#pragma once
// ChildListViewModel<T, Parent>: the view model of a screen whose rows are the children of a parent
// the user picks (a log group's streams, a table's items, a zone's record sets, a repository's
// images, a load balancer's listeners, an app's branches and jobs, a cluster's services and tasks,
// an API's routes and stages). A screen names its two calls and how a parent is shown:
//
//   ECRImageViewModel::ECRImageViewModel(QObject* parent)
//       : ChildListViewModel([](const ECRImage& i) { return qs(i.imageDigest); }, nameChoice, parent) {}
//   std::function<std::vector<std::string>()> parentsWork(const QString& profile, const QString& region) override {
//       return onNewClient(service_, profile, region, &ECRService::listRepositoryNames);
//   }
//   ChildPage childPage(const QString& repository) override {
//       return wholeList([service = inContext(service_), r = utf8(repository)] { return service()->describeImages(r); });
//   }
//
// and the screen wires its picker with wireParentPicker (views/frame/ParentPager.h).
//
// The rules, written here once:
//   - load() lists the parents (always with a new client), numbered apart from the children, so the
//     chosen parent's rows stay while the parents reload. A refused parent list is the screen's
//     access denial, a failed one its banner: an empty picker never reads as a region without any.
//   - The rows (items(), selectedId()) are the chosen parent's children, one page at a time
//     (pager()); a whole list comes as one page (wholeList). isLoading() is their load. A failed
//     page, refusal included, is the banner's (the picker stays usable) and leaves no rows, so the
//     screen shows the failure, never "none found"; the page number and the tokens stay, so Back
//     still works.
//   - Choosing a parent (selectParent) drops the old one's rows; the screen's wiring then loads the
//     new one's (loadChosenParent).
//   - Only the newest page lands: choosing another parent (or none), a new page request or a change
//     of profile or region drops and cancels every page still on its way.
//   - A change of profile or region drops the parents, the chosen parent and its rows before the
//     parents load again, so nothing of one account or region is listed or acted upon in another.
//     Refresh (refreshChildren after load) keeps the chosen parent.
//   - Children load and actions run in the newest load's account and region (inContext); before
//     any load they fail with the service's "not configured" text and send nothing.

#include "Pelko/services/Pagination.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"
#include "Pelko/viewmodels/shared/ParentChoices.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/shared/RequestSequence.h"
#include "Pelko/viewmodels/shared/TokenPager.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pelko {

// A parent listed by its name alone (a repository, a table, a cluster): shown as it is.
inline ParentChoices::Choice nameChoice(const std::string& name) { return {qs(name), qs(name)}; }

template <typename T, typename Parent>
class ChildListViewModel : public ListViewModel<T> {
public:
    using Base = ListViewModel<T>;
    using Finished = ListViewModelBase::Finished;
    template <typename R>
    using ActionDone = ListViewModelBase::ActionDone<R>;
    // How the picker shows a parent, and the id that stands for it.
    using ChoiceOf = std::function<ParentChoices::Choice(const Parent&)>;
    // One page of the chosen parent's children, run on the thread pool with the page's token.
    using ChildPage = std::function<Page<T>(const PageToken&)>;

    // --- The parents.
    const ParentChoices& parentChoices() const { return choices_; }
    const std::vector<Parent>& parents() const { return parents_; }
    bool isLoadingParents() const { return choices_.isLoading(); }
    // Empty: none chosen.
    const QString& selectedParentId() const { return pager_.parentId(); }
    // The chosen parent when the parent list holds it; nullptr otherwise.
    const Parent* selectedParent() const {
        if (!pager_.hasParent()) return nullptr;
        for (const Parent& parent : parents_)
            if (choiceOf_(parent).second == pager_.parentId()) return &parent;
        return nullptr;
    }
    // Makes `id` the chosen parent (empty: none). Choosing another one drops the old one's rows, its
    // selection, what hangs off them and every page still on its way; chosenChanged() then tells,
    // and the screen asks for the new one's rows (loadChosenParent). The parent already chosen
    // changes nothing.
    void selectParent(const QString& id) {
        if (!pager_.chooseParent(id)) return;
        dropChildren();
        parentChanged();
        choices_.announceChoice();
    }
    // What the screen loads once another parent is chosen: page 1 of its rows.
    virtual void loadChosenParent() { loadChildren(); }

    // The parents of (profile, region). `finished` runs when the load has ended (also when dropped).
    void load(const QString& profile, const QString& region, Finished finished = {}) override {
        this->loadChoices(
            parentLoads_, profile, region, parentsWork(profile, region),
            [this](std::vector<Parent> parents) { setParents(std::move(parents)); },
            [this](bool loading) { choices_.setLoading(loading); }, std::move(finished));
    }

    // --- The children.
    const TokenPager& pager() const { return pager_; }
    int currentPage() const { return pager_.currentPage(); }
    bool hasNextPage() const { return pager_.hasNextPage(); }

    // Page 1 of the chosen parent's children with fresh tokens; clears the banner, the selection
    // and what hangs off the rows. Nothing while canLoadChildren() is false. `finished` runs when it
    // has ended (also when dropped or when nothing was asked).
    void loadChildren(Finished finished = {}) {
        if (!canLoadChildren()) {
            if (finished) finished();
            return;
        }
        this->setErrorMessage(std::nullopt);
        this->clearSelection();
        clearChildDetails();
        restartPages(std::move(finished));
    }
    // Refresh, once the parents have loaded again: the chosen parent's rows afresh.
    virtual void refreshChildren(Finished finished = {}) { loadChildren(std::move(finished)); }
    void nextPage() {
        if (!canLoadChildren()) return;
        if (auto token = pager_.stepForward()) fetchPage(std::move(*token));
    }
    void previousPage() {
        if (!canLoadChildren()) return;
        if (auto token = pager_.stepBack()) fetchPage(std::move(*token));
    }

protected:
    ChildListViewModel(typename Base::IdOf idOf, ChoiceOf choiceOf, QObject* parent = nullptr)
        : Base(std::move(idOf), parent), choiceOf_(std::move(choiceOf)) {}

    // The work (run off the main thread) that lists the parents with a client built anew for
    // (profile, region): usually onNewClient(service_, profile, region, &Service::listParents).
    virtual std::function<std::vector<Parent>()> parentsWork(const QString& profile, const QString& region) = 0;
    // The request of one page of `parentId`'s children, made on the main thread when the page is
    // asked for; it captures inContext(service_) and whatever else the page depends on.
    virtual ChildPage childPage(const QString& parentId) = 0;

    // A children list read whole by the service (which follows the tokens itself), as one page.
    template <typename Work>
    static ChildPage wholeList(Work work) {
        return [work = std::move(work)](const PageToken&) { return Page<T>{std::vector<T>(work()), PageToken()}; };
    }

    // Whether the chosen parent's children can be asked for. Default: a parent is chosen.
    virtual bool canLoadChildren() const { return pager_.hasParent(); }
    // Drops what hangs off the rows (a selected row's rules or events): with the rows, on a page 1
    // load, on another parent and on a change of context.
    virtual void clearChildDetails() {}
    // Another parent (or none) was chosen: drops what belonged to the old one beside its rows.
    virtual void parentChanged() {}
    // A page arrived or failed; runs before its rows (or its failure) are shown.
    virtual void pageSettled() {}

    // Back to page 1 with fresh tokens and asks for it, leaving the banner and the selection be.
    void restartPages(Finished finished = {}) {
        pager_.reset();
        fetchPage(PageToken(), std::move(finished));
    }
    // Drops the rows, the selection, what hangs off them and every page on its way (the parent stays).
    void dropChildren() {
        pager_.reset();
        this->setIsLoading(false);
        this->clearSelection();
        clearChildDetails();
        this->setItems({});
    }

    // The follow-up of an action on the chosen parent's children: their page 1 again.
    std::function<void(Finished)> reloadingChildren() {
        return [this](Finished finish) { loadChildren(std::move(finish)); };
    }

    // A failed parent load empties the picker; the chosen parent's rows stay.
    void clearItems() override { setParents({}); }

    void clearForContextChange() override {
        parentLoads_.invalidate();
        choices_.setLoading(false);
        setParents({});
        // A parent's id names it in one account and region: the old choice means nothing here.
        if (pager_.hasParent()) {
            selectParent(QString());
        } else {
            dropChildren();
        }
    }

private:
    void setParents(std::vector<Parent> parents) {
        parents_ = std::move(parents);
        QList<ParentChoices::Choice> choices;
        choices.reserve(static_cast<qsizetype>(parents_.size()));
        for (const Parent& parent : parents_) choices.append(choiceOf_(parent));
        choices_.setChoices(std::move(choices));
    }

    void fetchPage(PageToken token, Finished finished = {}) {
        this->setIsLoading(true);
        pager_.fetch(
            this, std::move(token), childPage(pager_.parentId()),
            [this](std::vector<T> rows) {
                pageSettled();
                this->setItems(std::move(rows));
                this->setIsLoading(false);
            },
            [this](const std::exception_ptr& error) {
                // Below the picker every failure is the banner's, refusal included: the picker
                // stays usable, and the screen shows the failure instead of an empty list.
                pageSettled();
                this->setErrorMessage(userFacingMessage(error));
                this->setItems({});
                this->setIsLoading(false);
            },
            std::move(finished));
    }

    ChoiceOf choiceOf_;
    std::vector<Parent> parents_;
    ParentChoices choices_;
    // The chosen parent and the page of its children on screen.
    TokenPager pager_;
    RequestSequence parentLoads_;
};

}  // namespace pelko
