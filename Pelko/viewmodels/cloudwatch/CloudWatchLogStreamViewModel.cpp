/*
 * Shows the streams of a chosen log group and, page by page, the events of the chosen stream. The
 * base class asks parentsWork for the groups and childPage for the streams; loadEvents and
 * loadMoreEvents drive eventPager_ with the work that eventPage builds. The loaded events are a
 * shared immutable list that is replaced and never edited, so a worker can read it while the
 * screen shows it. A change of stream cancels the page on its way.
 */
#include "Pelko/viewmodels/cloudwatch/CloudWatchLogStreamViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include "Pelko/services/CloudWatchLogsService.h"

namespace pelko {

CloudWatchLogStreamViewModel::CloudWatchLogStreamViewModel(QObject* parent)
    : ChildListViewModel([](const CloudWatchLogStream& s) { return qs(s.logStreamName); },
                         [](const CloudWatchLogGroup& g) { return ParentChoices::Choice{qs(g.logGroupName), qs(g.logGroupName)}; },
                         parent),
      service_(std::make_shared<CloudWatchLogsService>()) {
    searchRowsBy([](const CloudWatchLogStream& stream, SearchFields& fields) {
        fields.add(stream.logStreamName);
    });
    // An event page still on its way belongs to the stream that was chosen when it was asked for.
    connect(this, &ListViewModelBase::selectedIdsChanged, this, [this] {
        // Cancelling and lowering the flag go together, because the callbacks that would lower it
        // belong to the page being dropped.
        eventPager_.cancel();
        setIsLoadingEvents(false);
    });
    // hasMoreEvents_ only mirrors the pager, so its notification is tied to the pager's own
    // change.
    connect(&eventPager_, &TokenPager::pagesChanged, this, [this] { setHasMoreEvents(eventPager_.hasNextPage()); });
}

CloudWatchLogStreamViewModel::~CloudWatchLogStreamViewModel() = default;

// --- State setters (equal values notify nobody; lists always notify).

void CloudWatchLogStreamViewModel::setEvents(std::vector<CloudWatchLogEvent> events) {
    setEvents(std::make_shared<const std::vector<CloudWatchLogEvent>>(std::move(events)));
}

void CloudWatchLogStreamViewModel::setEvents(std::shared_ptr<const std::vector<CloudWatchLogEvent>> events) {
    // A null list becomes an empty one, which lets loadMoreEvents dereference the held pointer
    // without a test. Passing the pointer also spares the main thread a copy of the events.
    events_ = events ? std::move(events) : std::make_shared<const std::vector<CloudWatchLogEvent>>();
    emit eventsChanged();
}

void CloudWatchLogStreamViewModel::setIsLoadingEvents(bool value) {
    if (value == isLoadingEvents_) return;
    isLoadingEvents_ = value;
    emit isLoadingEventsChanged();
}

void CloudWatchLogStreamViewModel::setHasMoreEvents(bool value) {
    if (value == hasMoreEvents_) return;
    hasMoreEvents_ = value;
    emit hasMoreEventsChanged();
}

void CloudWatchLogStreamViewModel::dropEventWork() {
    eventPager_.cancel();
    setIsLoadingEvents(false);
}

// The running page is cancelled before the list is emptied, so that it cannot fill it again with
// events of the former group.
void CloudWatchLogStreamViewModel::clearChildDetails() {
    dropEventWork();
    setEvents(std::vector<CloudWatchLogEvent>{});
    eventPager_.reset();
}

// --- Groups and streams

QString CloudWatchLogStreamViewModel::notConfiguredText() const {
    return notConfiguredTextOf(service_);
}

std::function<std::vector<CloudWatchLogGroup>()> CloudWatchLogStreamViewModel::parentsWork(const QString& profile,
                                                                                          const QString& region) {
    // Listing the groups sets up a new client for this profile and region; the stream and event
    // pages then use the service through inContext.
    return onNewClient(service_, profile, region, &CloudWatchLogsService::describeLogGroups);
}

CloudWatchLogStreamViewModel::ChildPage CloudWatchLogStreamViewModel::childPage(const QString& group) {
    return [service = inContext(service_), group = utf8(group)](const PageToken& page) {
        // The profile and region the group was listed in.
        return service()->describeLogStreams(group, kStreamPageSize, page);
    };
}

// --- Events

std::optional<std::string> CloudWatchLogStreamViewModel::eventsNextToken() const {
    const PageToken& token = eventPager_.nextToken();
    return token ? std::optional<std::string>(*token) : std::nullopt;
}

void CloudWatchLogStreamViewModel::loadEvents() {
    const QString stream = selectedId();
    // Without both a group and a stream nothing is asked for, and the events, error and loading
    // flag keep their values.
    if (selectedLogGroupName().isEmpty() || stream.isEmpty()) return;
    setIsLoadingEvents(true);
    setErrorMessage(std::nullopt);
    // The old events go before the request, so a failed first page leaves an empty list and not
    // another stream's events.
    setEvents(std::vector<CloudWatchLogEvent>{});
    eventPager_.fetchFirst(this, eventPage(stream), [this](std::vector<CloudWatchLogEvent> events) {
        setEvents(std::move(events));
        setIsLoadingEvents(false);
    }, [this](const std::exception_ptr& error) { eventPageFailed(error); });
}

namespace {

// A further page of events joined to those loaded, on the worker: a page holds up to 10,000 events,
// and copying the ones already loaded into one list with them is the longest part of an append.
struct JoinedEvents {
    std::shared_ptr<const std::vector<CloudWatchLogEvent>> all;
    size_t added = 0;
    // Counts only what the new page brought: with 500 events loaded and none added, the page still
    // reads as empty.
    bool empty() const { return added == 0; }
};
struct JoinedPage {
    JoinedEvents items;
    PageToken nextToken;
};

}  // namespace

// Reserves the full size first, so 10,000 loaded and 10,000 new events need one allocation of
// 20,000. The loaded ones are copied, since the screen still shares that list; the new ones are
// moved.
std::shared_ptr<const std::vector<CloudWatchLogEvent>> CloudWatchLogStreamViewModel::joinedEvents(
    const std::vector<CloudWatchLogEvent>& loaded, std::vector<CloudWatchLogEvent> more) {
    auto all = std::make_shared<std::vector<CloudWatchLogEvent>>();
    all->reserve(loaded.size() + more.size());
    all->insert(all->end(), loaded.begin(), loaded.end());
    all->insert(all->end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    return all;
}

void CloudWatchLogStreamViewModel::loadMoreEvents() {
    const QString stream = selectedId();
    if (selectedLogGroupName().isEmpty() || stream.isEmpty()) return;
    // Captures the pointer, not the events: the list stays alive and unchanged for the worker even
    // if events_ is replaced meanwhile.
    auto work = [page = eventPage(stream), loaded = events_](const PageToken& token) {
        Page<CloudWatchLogEvent> more = page(token);
        // Read before the items are moved out below.
        const size_t added = more.items.size();
        JoinedPage joined{{nullptr, added}, std::move(more.nextToken)};
        // A page without events skips the copy and leaves the pointer null, which is why the
        // callback tests added before using it.
        if (added > 0) joined.items.all = joinedEvents(*loaded, std::move(more.items));
        return joined;
    };
    // Holds the same pointer as the work, so comparing it with events_ tells by identity, without
    // looking at the events, whether the list was replaced in between.
    const bool asked = eventPager_.fetchMore(this, std::move(work), [this, loaded = events_](JoinedEvents joined) {
        // "Load More" waits while a page loads, and a new stream's first page drops this one, so
        // the events are still those the page was joined to.
        if (joined.added > 0 && loaded == events_) setEvents(std::move(joined.all));
        setIsLoadingEvents(false);
    }, [this](const std::exception_ptr& error) { eventPageFailed(error); });
    // Raised only when the pager took the request; otherwise no callback would come to lower it.
    if (asked) setIsLoadingEvents(true);
}

std::function<Page<CloudWatchLogEvent>(const PageToken&)> CloudWatchLogStreamViewModel::eventPage(const QString& stream) const {
    // Group and stream are fixed here, so a later change of selection cannot mix one group's name
    // with another's stream. An empty token asks for the first page.
    return [service = inContext(service_), group = utf8(selectedLogGroupName()), stream = utf8(stream)](const PageToken& token) {
        CloudWatchLogsService::LogEventsPage page = service()->getLogEvents(
            group, stream, kEventPageSize, token ? std::optional<std::string>(*token) : std::nullopt);
        return Page<CloudWatchLogEvent>{std::move(page.events), PageToken(std::move(page.nextForwardToken))};
    };
}

// Serves first and further pages alike and leaves the events alone: after a failed further page,
// those already loaded stay on show.
void CloudWatchLogStreamViewModel::eventPageFailed(const std::exception_ptr& error) {
    setErrorMessage(userFacingMessage(error));
    setIsLoadingEvents(false);
}

}  // namespace pelko

#include "moc_CloudWatchLogStreamViewModel.cpp"
