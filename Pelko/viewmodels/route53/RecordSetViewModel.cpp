#include "Pelko/viewmodels/route53/RecordSetViewModel.h"

#include "Pelko/services/Route53Service.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

namespace {

std::optional<std::string> partOf(const PageToken& marker, std::string_view name) { return marker.part(name); }

}  // namespace

RecordSetViewModel::RecordSetViewModel(QObject* parent)
    : RecordSetViewModel(std::make_shared<Route53Service>(), Options{}, parent) {}

RecordSetViewModel::RecordSetViewModel(std::shared_ptr<Route53Service> service, Options options, QObject* parent)
    : ListViewModel([](const DNSRecord& r) { return qs(r.id()); }, parent),
      service_(std::move(service)),
      options_(options) {}

RecordSetViewModel::~RecordSetViewModel() = default;

bool RecordSetViewModel::matchesSearch(const DNSRecord& record, const SearchNeedle& needle) const {
    if (needle.matches(record.name) || needle.matches(record.type)) return true;
    for (const std::string& value : record.values)
        if (needle.matches(value)) return true;
    return false;
}

const HostedZone* RecordSetViewModel::selectedZone() const {
    const QString& id = pager_.parentId();
    if (id.isEmpty()) return nullptr;
    for (const HostedZone& zone : zones_)
        if (qs(zone.id) == id) return &zone;
    return nullptr;
}

void RecordSetViewModel::setZones(std::vector<HostedZone> zones) {
    zones_ = std::move(zones);
    emit zonesChanged();
}

void RecordSetViewModel::setIsLoadingZones(bool value) {
    if (value == isLoadingZones_) return;
    isLoadingZones_ = value;
    emit isLoadingZonesChanged();
}

void RecordSetViewModel::setSelectedZoneId(const QString& id) {
    if (!pager_.chooseParent(id)) return;
    setIsLoading(false);
    clearSelection();
    setItems({});
    emit selectedZoneIdChanged();
}

void RecordSetViewModel::clearItems() {
    // A failed zone load empties the zone list; the records on screen stay.
    setZones({});
}

void RecordSetViewModel::clearForContextChange() {
    zoneLoads_.invalidate();
    setIsLoadingZones(false);
    setZones({});
    if (pager_.hasParent()) {
        setSelectedZoneId(QString());
    } else {
        pager_.reset();
        setIsLoading(false);
        setItems({});
    }
}

// --- Zones

void RecordSetViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadChoices(zoneLoads_, profile, region, onNewClient(service_, profile, region, &Route53Service::listHostedZones),
                [this](std::vector<HostedZone> zones) { setZones(std::move(zones)); },
                [this](bool loading) { setIsLoadingZones(loading); }, std::move(finished));
}

// --- Pages

void RecordSetViewModel::reloadRecords(Finished finished) {
    if (!pager_.hasParent() || (options_.ownsZoneList && !selectedZone())) {
        if (finished) finished();
        return;
    }
    pager_.reset();
    if (options_.ownsZoneList) clearSelection();
    fetchPage(PageToken(), std::move(finished));
}

void RecordSetViewModel::nextPage() {
    if (options_.ownsZoneList && !selectedZone()) return;
    if (auto marker = pager_.stepForward()) fetchPage(std::move(*marker));
}

void RecordSetViewModel::previousPage() {
    if (options_.ownsZoneList && !selectedZone()) return;
    if (auto marker = pager_.stepBack()) fetchPage(std::move(*marker));
}

void RecordSetViewModel::fetchPage(PageToken marker, Finished finished) {
    setIsLoading(true);
    pager_.fetch(
        this, std::move(marker),
        [service = inContext(service_), zone = utf8(pager_.parentId())](const PageToken& start) {
            RecordSetPage page = service()->listResourceRecordSets(
                zone, kRecordsPageSize, partOf(start, "name"), partOf(start, "type"), partOf(start, "identifier"));
            PageToken next;
            if (page.isTruncated)
                next = PageToken::of({{"name", page.nextRecordName},
                                      {"type", page.nextRecordType},
                                      {"identifier", page.nextRecordIdentifier}});
            return Page<DNSRecord>{std::move(page.records), std::move(next)};
        },
        [this](std::vector<DNSRecord> records) {
            setItems(std::move(records));
            setIsLoading(false);
        },
        [this](const std::exception_ptr& error) {
            // No access test here: the page number and the markers stay, so Back still works.
            setErrorMessage(userFacingMessage(error));
            setItems({});
            setIsLoading(false);
        },
        std::move(finished));
}

// --- Changes

RecordSetViewModel::ActionDone<void> RecordSetViewModel::reloadingAfterFailure(ActionDone<void> done, bool reload) {
    QPointer<RecordSetViewModel> self(this);
    return [self, reload, done = std::move(done)](AsyncResult<void> result) mutable {
        if (!result.ok() && reload && self) {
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
            if (pager_.parentId() != zoneId) return finish();
            editItems([&](Items& items) { std::erase_if(items, [&](const DNSRecord& r) { return r.id() == id; }); });
            if (!selectedId().isEmpty() && !hasItemWithId(selectedId())) clearSelection();
            finish();
        };
    } else {
        followUp = [this](Finished finish) { reloadRecords(std::move(finish)); };
    }
    // The set as read, so that AWS deletes that one set; a plain set read without a TTL goes with 300.
    DNSRecord asRead = record;
    if (!asRead.isAlias() && !asRead.ttl) asRead.ttl = 300;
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
