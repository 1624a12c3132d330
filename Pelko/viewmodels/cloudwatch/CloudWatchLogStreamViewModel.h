#pragma once
// The state of the log stream screen and its events panel: the log groups of one profile and region
// for the group picker, the chosen group's streams one page of 50 at a time (with a stack of page
// tokens for stepping forward and back), the search over the page on screen, the chosen stream, and
// that stream's events, as many as GetLogEvents gives a page (10,000), with "Load More".
//
// The rows of the list (items(), selectedId()) are the streams of the page on screen and the chosen
// stream. isLoading() is the load of a stream page, which is what the screen's content shows;
// isLoadingGroups() is the load of the group list, which the group picker shows.
//
// Late answers never land: a stream page whose group is no longer chosen, an event page whose group
// or stream is no longer chosen, and a group list of a profile or region no longer selected are all
// dropped. A change of profile or region drops the groups, the chosen group, its streams and events.

#include "Pelko/models/cloudwatch/CloudWatchLogEvent.h"
#include "Pelko/models/cloudwatch/CloudWatchLogGroup.h"
#include "Pelko/models/cloudwatch/CloudWatchLogStream.h"
#include "Pelko/viewmodels/shared/ChildListViewModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

class CloudWatchLogsService;

class CloudWatchLogStreamViewModel : public ChildListViewModel<CloudWatchLogStream, CloudWatchLogGroup> {
    Q_OBJECT
public:
    static constexpr int kStreamPageSize = 50;
    static constexpr int kEventPageSize = 10'000;  // the most GetLogEvents gives at once

    explicit CloudWatchLogStreamViewModel(QObject* parent = nullptr);
    ~CloudWatchLogStreamViewModel() override;

    // --- Groups.
    const std::vector<CloudWatchLogGroup>& logGroups() const { return parents(); }
    bool isLoadingGroups() const { return isLoadingParents(); }
    // Empty: no group chosen.
    const QString& selectedLogGroupName() const { return selectedParentId(); }
    // Choosing another group (or none) drops the streams, the stream selection and the events of the
    // old one, and every page still on its way for it. The screen then calls loadStreams().
    void setSelectedLogGroupName(const QString& name) { selectParent(name); }

    // --- Streams (the page on screen).
    const std::vector<CloudWatchLogStream>& streams() const { return items(); }
    std::vector<CloudWatchLogStream> filteredStreams() const { return filteredItems(); }
    // The chosen stream when it is on the page on screen; nullptr otherwise.
    const CloudWatchLogStream* selectedStream() const { return selectedItem(); }
    QString selectedStreamName() const { return selectedId(); }
    bool isLoadingStreams() const { return isLoading(); }
    // The chosen group and the page of its streams on screen are pager()'s; entry i of the tokens is
    // the token of page i + 1, entry 0 (page 1) always none.
    const std::vector<PageToken>& pageTokens() const { return pager().tokens(); }

    // --- Events of the chosen stream.
    const std::vector<CloudWatchLogEvent>& events() const { return *events_; }
    // The same events, shared with the table that shows them (a page adds up to 10,000).
    std::shared_ptr<const std::vector<CloudWatchLogEvent>> sharedEvents() const { return events_; }
    void setEvents(std::vector<CloudWatchLogEvent> events);
    void setEvents(std::shared_ptr<const std::vector<CloudWatchLogEvent>> events);
    // The events loaded followed by a further page of them: what "Load More" makes off the UI thread.
    static std::shared_ptr<const std::vector<CloudWatchLogEvent>> joinedEvents(
        const std::vector<CloudWatchLogEvent>& loaded, std::vector<CloudWatchLogEvent> more);
    bool isLoadingEvents() const { return isLoadingEvents_; }
    // Where the next page of events starts (none before the first page).
    std::optional<std::string> eventsNextToken() const;
    bool hasMoreEvents() const { return hasMoreEvents_; }

    QString notConfiguredText() const override;
    // Page 1 of the chosen group's streams, with a fresh token stack; clears the stream selection and
    // the events.
    void loadStreams() { loadChildren(); }
    // The first page of the chosen stream's events.
    void loadEvents();
    // The next page, appended; an empty page ends "Load More".
    void loadMoreEvents();

signals:
    void eventsChanged();
    void isLoadingEventsChanged();
    void hasMoreEventsChanged();

protected:
    std::function<std::vector<CloudWatchLogGroup>()> parentsWork(const QString& profile, const QString& region) override;
    ChildPage childPage(const QString& group) override;
    // The events hang off the chosen stream.
    void clearChildDetails() override;

private:
    void setIsLoadingEvents(bool value);
    void setHasMoreEvents(bool value);
    // The request of one page of the stream's events, as the pager asks for it.
    std::function<Page<CloudWatchLogEvent>(const PageToken&)> eventPage(const QString& stream) const;
    void eventPageFailed(const std::exception_ptr& error);
    void dropEventWork();

    std::shared_ptr<CloudWatchLogsService> service_;

    std::shared_ptr<const std::vector<CloudWatchLogEvent>> events_ = std::make_shared<const std::vector<CloudWatchLogEvent>>();
    bool isLoadingEvents_ = false;
    // The events of the chosen stream, appended page by page ("Load More").
    TokenPager eventPager_;
    bool hasMoreEvents_ = false;
};

}  // namespace pelko
