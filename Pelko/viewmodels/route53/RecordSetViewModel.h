#pragma once
// One page of a hosted zone's record sets, 300 at a time, paged forward and back by the record
// markers AWS hands back (the name, type and set identifier the next page starts at): the record-set
// screen's view model, and the record table of the hosted-zone screen (owned there by
// Route53ViewModel).
//
// The rows (items(), selectedId()) are the record sets of the page on screen and the selected record
// (id: DNSRecord::id(), the set identifier included); isLoading() is the fetch of a page. The chosen
// zone is the pager's parent; the page markers are its tokens, each
// PageToken::of({{"name", ...}, {"type", ...}, {"identifier", ...}}) (the identifier only when AWS
// gave one), entry k starting page k + 1. The search is the filter over the page on screen (name, type and values).
//
// The two screens differ in a few rules, given as Options:
//   - the record-set screen lists the zones itself (load()), starts a first page only for a chosen
//     zone that its zone list holds, and clears the record selection when it does;
//   - after a delete, the hosted-zone screen takes the deleted set off the page; the record-set
//     screen reads page 1 again, also after a failed delete.
//
// Late answers never land: a page of a zone no longer chosen, or superseded by a newer page request,
// is dropped. A change of profile drops the zones, the chosen zone, its records and selection.
// Changes (save, delete) run in the newest load's profile; before any load they fail with the
// service's "not configured" text and send nothing.

#include "Pelko/models/route53/DNSRecord.h"
#include "Pelko/models/route53/HostedZone.h"
#include "Pelko/viewmodels/shared/ChildListViewModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

class Route53Service;

class RecordSetViewModel : public ChildListViewModel<DNSRecord, HostedZone> {
    Q_OBJECT
public:
    QString notConfiguredText() const override;
    static constexpr int kRecordsPageSize = 300;

    struct Options {
        // The record-set screen: a first page only for a zone the zone list holds, and the record
        // selection cleared when it starts.
        bool ownsZoneList = true;
        // After a delete: take the set off the page (true) or read page 1 again (false).
        bool removeDeletedLocally = false;
    };

    explicit RecordSetViewModel(QObject* parent = nullptr);
    RecordSetViewModel(std::shared_ptr<Route53Service> service, Options options, QObject* parent = nullptr);
    ~RecordSetViewModel() override;

    // --- Zones (the record-set screen's menu).
    const std::vector<HostedZone>& zones() const { return parents(); }
    bool isLoadingZones() const { return isLoadingParents(); }
    // Empty: no zone chosen.
    const QString& selectedZoneId() const { return selectedParentId(); }
    // The chosen zone when the zone list holds it; nullptr otherwise.
    const HostedZone* selectedZone() const { return selectedParent(); }
    // Choosing another zone (or none) drops the old one's records, selection and pages in flight.
    // The screen then calls reloadRecords().
    void setSelectedZoneId(const QString& id) { selectParent(id); }
    void loadChosenParent() override { reloadRecords(); }

    // --- The page on screen.
    const std::vector<DNSRecord>& records() const { return items(); }
    const DNSRecord* selectedRecord() const { return selectedItem(); }
    bool isLoadingRecords() const { return isLoading(); }
    const std::vector<PageToken>& pageMarkers() const { return pager().tokens(); }

    // Page 1 of the chosen zone, with fresh markers; the banner stays (it may tell why a change
    // failed). `finished` runs when it has ended (also when dropped or when nothing was asked).
    void reloadRecords(Finished finished = {});
    void refreshChildren(Finished finished = {}) override { reloadRecords(std::move(finished)); }

    // --- Changes. `zoneId` is the zone the form or inspector was opened for.
    // Deletes the record set as read, alias target and routing members included (a plain set
    // without TTL with 300), then follows up as Options say.
    void deleteRecord(const QString& zoneId, const DNSRecord& record, ActionDone<void> done = {});
    // Creates a plain record set (a new record), which AWS refuses when a set of that name and type
    // exists rather than replacing it, then reads the chosen zone's page 1 again (after a failure
    // too).
    void saveRecord(const QString& zoneId, const std::string& name, const std::string& type, std::int64_t ttl,
                    const std::vector<std::string>& values, ActionDone<void> done = {});
    // An edit: deletes `old` exactly as read and creates `updated` in one atomic batch (a set
    // changed meanwhile is refused whole), then reads page 1 again as saveRecord does. Nothing
    // changed: nothing is sent and `done` hears of a success.
    void replaceRecord(const QString& zoneId, const DNSRecord& old, const DNSRecord& updated,
                       ActionDone<void> done = {});

protected:
    std::function<std::vector<HostedZone>()> parentsWork(const QString& profile, const QString& region) override;
    // One page of the zone's record sets, from the record markers of a page token.
    ChildPage childPage(const QString& zoneId) override;
    bool canLoadChildren() const override;

private:
    // `done`, after page 1 was read again when the change failed and `reload` is set.
    ActionDone<void> reloadingAfterFailure(ActionDone<void> done, bool reload);

    std::shared_ptr<Route53Service> service_;
    Options options_;
};

}  // namespace pelko
