#pragma once
// A list read one page at a time below a chosen parent (a log group's streams; a bucket's objects,
// a table's items, a cluster's services and tasks, a repository's images): the chosen parent, the
// page on screen, and the stack of page tokens that steps forward and back through the pages.
//
//   TokenPager pager_;
//   ...
//   if (auto token = pager_.stepForward()) {
//       pager_.fetch(this, *token,
//                    [service = inContext(service_), parent = utf8(pager_.parentId())](const PageToken& t) {
//                        return service()->listChildren(parent, 50, t);
//                    },
//                    [this](std::vector<Child> rows) { setItems(std::move(rows)); },
//                    [this](const std::exception_ptr& error) { ... });
//   }
//
// tokens()[i] is where page i + 1 starts; tokens()[0] (page 1) is always none. A page that comes
// back with a next token adds it to the stack when its successor has none stored yet, so stepping
// back and forward again asks for the same pages as the first time.
//
// Appending ("Load More", as a stream's log events are read) uses the same pager without a parent:
// fetchFirst starts again at page 1, whose rows replace those shown; fetchMore asks for the page at
// nextToken() and hands its rows on to be appended. A page without rows ends the list for now
// (hasNextPage() false) and its token is not kept: asked again, the kept token brings what was
// added since.
//
// Only the newest page lands: a page request replaces one still in flight, and choosing another
// parent (or none) or reset() drops every page on its way, so a page of a parent no longer chosen
// never reaches the screen. The owner calls chooseParent({}) on a change of profile or region: a
// parent chosen in one account must not stand for a same-named one of another. Main thread only.

#include "Pelko/services/Pagination.h"
#include "Pelko/viewmodels/shared/Async.h"
#include "Pelko/viewmodels/shared/RequestSequence.h"

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace pelko {

class TokenPager : public QObject {
    Q_OBJECT
public:
    explicit TokenPager(QObject* parent = nullptr) : QObject(parent) {}

    // --- The chosen parent. Empty: none chosen.
    const QString& parentId() const { return parentId_; }
    bool hasParent() const { return !parentId_.isEmpty(); }
    // Makes `id` the chosen parent. When it differs from the one chosen, drops the pages in flight,
    // goes back to page 1 with a fresh stack, says parentChanged() and returns true.
    bool chooseParent(const QString& id);

    // --- The pages.
    int currentPage() const { return currentPage_; }
    bool hasNextPage() const { return hasNextPage_; }
    bool hasPreviousPage() const { return currentPage_ > 1; }
    const std::vector<PageToken>& tokens() const { return tokens_; }

    // Back to page 1 with a fresh stack; drops the pages in flight.
    void reset();
    // Drops the pages in flight and keeps the page number and the stack.
    void cancel() { pages_.invalidate(); }

    // Step to the next or the previous page and return the token to ask for it with; none (and no
    // step) when there is no such page or no parent is chosen.
    std::optional<PageToken> stepForward();
    std::optional<PageToken> stepBack();

    // Asks for the page at `token` as the newest page request: `work(token)` runs on the thread pool
    // and returns a Page<T>. When no newer request, parent change or reset came meanwhile,
    // `onPage(items)` receives its rows and then the stack learns its next token; a failure goes to
    // `onFailure(error)` and leaves the page number and the stack as they were, so Back still works.
    // `finished`, when given, runs last in every case, also when the page was dropped (a caller
    // that waits for the listing to end, such as an action's reload, always hears).
    template <typename Work, typename OnPage, typename OnFailure>
    void fetch(QObject* receiver, PageToken token, Work&& work, OnPage&& onPage, OnFailure&& onFailure,
               std::function<void()> finished = {}) {
        request(receiver, std::move(token), std::forward<Work>(work), std::forward<OnFailure>(onFailure),
                [this, onPage = std::forward<OnPage>(onPage)](auto page) mutable {
                    onPage(std::move(page.items));
                    pageArrived(std::move(page.nextToken));
                },
                std::move(finished));
    }

    // --- Appending. The newest token kept (none before the first page, or when the list has none).
    const PageToken& nextToken() const { return tokens_.back(); }
    // Page 1 afresh: `onRows(items)` receives its rows to show instead of those shown.
    template <typename Work, typename OnRows, typename OnFailure>
    void fetchFirst(QObject* receiver, Work&& work, OnRows&& onRows, OnFailure&& onFailure) {
        reset();
        request(receiver, PageToken(), std::forward<Work>(work), std::forward<OnFailure>(onFailure),
                [this, onRows = std::forward<OnRows>(onRows)](auto page) mutable {
                    const bool empty = page.items.empty();
                    onRows(std::move(page.items));
                    pageAppended(std::move(page.nextToken), true, empty);
                });
    }
    // The page at nextToken(), when there is one (false and nothing asked otherwise): `onRows(items)`
    // receives its rows to append (none for a page that ends the list).
    template <typename Work, typename OnRows, typename OnFailure>
    bool fetchMore(QObject* receiver, Work&& work, OnRows&& onRows, OnFailure&& onFailure) {
        if (!nextToken()) return false;
        request(receiver, nextToken(), std::forward<Work>(work), std::forward<OnFailure>(onFailure),
                [this, onRows = std::forward<OnRows>(onRows)](auto page) mutable {
                    const bool empty = page.items.empty();
                    onRows(std::move(page.items));
                    pageAppended(std::move(page.nextToken), false, empty);
                });
        return true;
    }

signals:
    void parentChanged();
    // currentPage, hasNextPage or tokens changed.
    void pagesChanged();

private:
    void setPages(int currentPage, bool hasNextPage, std::vector<PageToken> tokens);
    // Asks for the page at `token` as the newest page request; `arrived(page)` receives it, and
    // `finished` (when given) runs after, in every case.
    template <typename Work, typename OnFailure, typename Arrived>
    void request(QObject* receiver, PageToken token, Work&& work, OnFailure&& onFailure, Arrived&& arrived,
                 std::function<void()> finished = {});
    // Records the next token of the page on screen.
    void pageArrived(PageToken next);
    // Records the next token of an appended page (the first one when `first`).
    void pageAppended(PageToken next, bool first, bool empty);

    QString parentId_;
    int currentPage_ = 1;
    bool hasNextPage_ = false;
    std::vector<PageToken> tokens_{PageToken()};
    RequestSequence pages_;
};

template <typename Work, typename OnFailure, typename Arrived>
void TokenPager::request(QObject* receiver, PageToken token, Work&& work, OnFailure&& onFailure, Arrived&& arrived,
                         std::function<void()> finished) {
    auto call = [work = std::forward<Work>(work), token = std::move(token)] { return work(token); };
    using R = detail::WorkResult<decltype(call)>;
    const RequestSequence::Ticket ticket = pages_.begin();
    runAsync(receiver, cancellable(pages_.cancellation(), std::move(call)),
             [this, ticket, onFailure = std::forward<OnFailure>(onFailure), arrived = std::forward<Arrived>(arrived),
              finished = std::move(finished)](AsyncResult<R> result) mutable {
                 if (pages_.isCurrent(ticket)) {
                     if (result.ok()) arrived(result.takeValue());
                     else onFailure(result.error());
                 }
                 if (finished) finished();
             });
}

}  // namespace pelko
