/*
 * Reads a hosted zone's record sets page by page and runs the deletes, creates and edits made on
 * them, with Options settling where its two screens differ. The base class does the paging:
 * canLoadChildren decides whether a page may be asked for, and childPage supplies the function
 * that turns a page token into rows and the next token. A change goes through performAction with a
 * follow-up for success and a wrapped `done` for failure. Both lead back to reloadRecords, except
 * where a deleted set is taken off the page locally.
 */
#include "Pelko/viewmodels/route53/RecordSetViewModel.h"

#include "Pelko/services/Route53Service.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

namespace {

// One named part of a page marker, as the optional that listResourceRecordSets takes for its start
// values.
std::optional<std::string> partOf(const PageToken& marker, std::string_view name) { return marker.part(name); }

}  // namespace

RecordSetViewModel::RecordSetViewModel(QObject* parent)
    : RecordSetViewModel(std::make_shared<Route53Service>(), Options{}, parent) {}

// Rows are keyed by DNSRecord::id(), which includes the set identifier, so sets of one routing
// policy that share name and type stay separate rows.
RecordSetViewModel::RecordSetViewModel(std::shared_ptr<Route53Service> service, Options options, QObject* parent)
    : ChildListViewModel([](const DNSRecord& r) { return qs(r.id()); },
                         [](const HostedZone& zone) {
                             // The label carries the id because zones can share a name: name
                             // "example.com." with id "Z1" shows as "example.com. (Z1)".
                             return ParentChoices::Choice{qs(zone.name) + QStringLiteral(" (") + qs(zone.id) +
                                                              QStringLiteral(")"),
                                                          qs(zone.id)};
                         },
                         parent),
      service_(std::move(service)),
      options_(options) {
    searchRowsBy([](const DNSRecord& record, SearchFields& fields) {
        fields.add(record.name);
        fields.add(record.type);
        for (const std::string& value : record.values) fields.add(value);
    });
}

RecordSetViewModel::~RecordSetViewModel() = default;

std::function<std::vector<HostedZone>()> RecordSetViewModel::parentsWork(const QString& profile,
                                                                        const QString& region) {
    return onNewClient(service_, profile, region, &Route53Service::listHostedZones);
}

// With ownsZoneList, an id chosen before the zone list holds it loads nothing. Without it, a
// non-empty id is enough, since the owner picks the zone from its own list.
bool RecordSetViewModel::canLoadChildren() const {
    // The record-set screen reads only a zone its zone list holds.
    return !selectedZoneId().isEmpty() && (!options_.ownsZoneList || selectedZone());
}

// --- Pages

void RecordSetViewModel::reloadRecords(Finished finished) {
    // `finished` has to run here too: a failed change reports through it, so its `done` would
    // never be called if the zone was deselected meanwhile.
    if (!canLoadChildren()) {
        if (finished) finished();
        return;
    }
    if (options_.ownsZoneList) clearSelection();
    restartPages(std::move(finished));
}

RecordSetViewModel::ChildPage RecordSetViewModel::childPage(const QString& zoneId) {
    // The zone id is captured by value, so later pages are read from the zone this function was
    // made for, whatever is selected by then.
    return [service = inContext(service_), zone = utf8(zoneId)](const PageToken& start) {
        RecordSetPage page = service()->listResourceRecordSets(zone, kRecordsPageSize, partOf(start, "name"),
                                                               partOf(start, "type"), partOf(start, "identifier"));
        // Stays empty on the last page, which ends the paging: 650 sets come as 300, 300 and 50,
        // and the third answer carries no marker.
        PageToken next;
        if (page.isTruncated)
            next = PageToken::of({{"name", page.nextRecordName},
                                  {"type", page.nextRecordType},
                                  {"identifier", page.nextRecordIdentifier}});
        return Page<DNSRecord>{std::move(page.records), std::move(next)};
    };
}

// --- Changes

RecordSetViewModel::ActionDone<void> RecordSetViewModel::reloadingAfterFailure(ActionDone<void> done, bool reload) {
    // The answer can arrive after this object is destroyed. The QPointer is then null and `done`
    // is called without a reload.
    QPointer<RecordSetViewModel> self(this);
    return [self, reload, done = std::move(done)](AsyncResult<void> result) mutable {
        if (!result.ok() && reload && self) {
            // The shared pointer keeps the original failure until the reload has ended; `done`
            // hears that failure and not how the reload went. The result is moved out there, so
            // the closure may run only once.
            auto shared = std::make_shared<AsyncResult<void>>(std::move(result));
            self->reloadRecords([shared, done = std::move(done)]() mutable {
                if (done) done(std::move(*shared));
            });
            return;
        }
        if (done) done(std::move(result));
    };
}

void RecordSetViewModel::deleteRecord(const QString& zoneId, const DNSRecord& record, ActionDone<void> done) {
    std::function<void(Finished)> followUp;
    if (options_.removeDeletedLocally) {
        followUp = [this, zoneId, id = record.id()](Finished finish) {
            // Only the page of the zone the record was deleted from loses it, and only that set
            // (the other sets of its routing policy stay).
            if (selectedZoneId() != zoneId) return finish();
            editItems([&](Items& items) { std::erase_if(items, [&](const DNSRecord& r) { return r.id() == id; }); });
            // The selection goes only if it pointed at the removed row; another selected record
            // stays selected.
            if (!selectedId().isEmpty() && !hasItemWithId(selectedId())) clearSelection();
            finish();
        };
    } else {
        followUp = [this](Finished finish) { reloadRecords(std::move(finish)); };
    }
    // The set as read, so that AWS deletes that one set; a plain set read without a TTL goes with 300.
    DNSRecord asRead = record;
    if (!asRead.isAlias() && !asRead.ttl) asRead.ttl = 300;
    // When the set is removed locally, `reload` is false and a failed delete leaves the page as
    // shown. Otherwise page 1 is read before `done` hears of the failure.
    performAction(
        [service = inContext(service_), zone = utf8(zoneId), set = std::move(asRead)] {
            service()->deleteRecordSet(zone, set);
        },
        reloadingAfterFailure(std::move(done), !options_.removeDeletedLocally), std::move(followUp));
}

void RecordSetViewModel::saveRecord(const QString& zoneId, const std::string& name, const std::string& type,
                                    std::int64_t ttl, const std::vector<std::string>& values, ActionDone<void> done) {
    // The page is read again after a failed save too: the zone may have changed meanwhile.
    performAction(
        [service = inContext(service_), zone = utf8(zoneId), name, type, ttl, values] {
            service()->createRecordSet(zone, name, type, ttl, values);
        },
        reloadingAfterFailure(std::move(done), true), [this](Finished finish) { reloadRecords(std::move(finish)); });
}

void RecordSetViewModel::replaceRecord(const QString& zoneId, const DNSRecord& old, const DNSRecord& updated,
                                       ActionDone<void> done) {
    // Here `done` runs before the method returns, unlike the path below, so callers must be ready
    // for an immediate answer.
    if (old == updated) {
        if (done) done(AsyncResult<void>::success());
        return;
    }
    performAction(
        [service = inContext(service_), zone = utf8(zoneId), old, updated] {
            service()->replaceRecordSet(zone, old, updated);
        },
        reloadingAfterFailure(std::move(done), true), [this](Finished finish) { reloadRecords(std::move(finish)); });
}

QString RecordSetViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

}  // namespace pelko

#include "moc_RecordSetViewModel.cpp"
