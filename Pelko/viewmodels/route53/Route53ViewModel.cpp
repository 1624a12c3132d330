/*
 * Lists the account's hosted zones and lets the selected one drive a nested record table. Both
 * view models share one service object, and the table is a QObject child, destroyed with this one.
 * A selection change flows one way, from the zone list into the table.
 */
#include "Pelko/viewmodels/route53/Route53ViewModel.h"

#include "Pelko/services/Route53Service.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

Route53ViewModel::Route53ViewModel(QObject* parent)
    : ListViewModel([](const HostedZone& z) { return qs(z.id); }, parent),
      service_(std::make_shared<Route53Service>()),
      records_(new RecordSetViewModel(service_, {.ownsZoneList = false, .removeDeletedLocally = true}, this)) {
    searchRowsBy([](const HostedZone& zone, SearchFields& fields) {
        fields.add(zone.name);
        fields.add(zone.id);
    });
    connect(this, &ListViewModelBase::selectedIdsChanged, this, [this] {
        const HostedZone* zone = selectedZone();
        // The zone id is set first because reloadRecords reads the chosen zone. With no zone, the
        // empty id drops the old rows and nothing is loaded.
        records_->setSelectedZoneId(zone ? qs(zone->id) : QString());
        records_->clearSelection();
        if (zone) records_->reloadRecords();
    });
}

Route53ViewModel::~Route53ViewModel() = default;

void Route53ViewModel::load(const QString& profile, const QString& region, Finished finished) {
    // The record table belongs to the same account: a change of profile drops its zone and page.
    records_->switchContext(profile, region);
    loadRows(profile, region, service_, &Route53Service::listHostedZones, std::move(finished));
}

void Route53ViewModel::createHostedZone(const std::string& name, bool isPrivate,
                                        const std::optional<std::string>& comment, ActionDone<void> done) {
    performAction(
        [service = service_, configured = inContext(service_), name, isPrivate, comment] {
            // A new client, so credentials changed since the last load take effect.
            service->resetConfiguration();
            // Must follow the reset: asked for earlier, the client would still be the one with the
            // old credentials.
            configured()->createHostedZone(name, isPrivate, comment);
        },
        std::move(done), rereadingQuietly());
}

QString Route53ViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

}  // namespace pelko

#include "moc_Route53ViewModel.cpp"
