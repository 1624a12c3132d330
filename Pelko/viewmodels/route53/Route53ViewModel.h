#pragma once
// The hosted-zone screen's state: the account's hosted zones (the first page AWS lists) with their
// search (name and id), the selected zone, and the selected zone's record table, a RecordSetViewModel
// that shares this view model's Route53Service. Selecting a zone chooses it for the record table,
// which reads its first page; the record selection starts empty.
//
// Zone creation runs in the newest load's profile with a new client, and replaces the zone list with
// the one listed right after it; before any load it fails with the service's "not configured" text.

#include "Pelko/models/route53/HostedZone.h"
#include "Pelko/viewmodels/route53/RecordSetViewModel.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"

#include <memory>
#include <optional>
#include <string>

namespace pelko {

class Route53Service;

class Route53ViewModel : public ListViewModel<HostedZone> {
    Q_OBJECT
public:
    QString notConfiguredText() const override;
    explicit Route53ViewModel(QObject* parent = nullptr);
    ~Route53ViewModel() override;

    const std::vector<HostedZone>& zones() const { return items(); }
    const HostedZone* selectedZone() const { return selectedItem(); }
    // The selected zone's records (its search is the record table's filter).
    RecordSetViewModel& records() const { return *records_; }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
    // Creates the zone, then reads the zones again quietly (selection and records untouched). The
    // create's outcome is its own: a zone made is reported done, so its sheet closes and no second
    // press makes a second zone of that name, also when the re-read fails (its failure shows in the
    // banner over the rows).
    void createHostedZone(const std::string& name, bool isPrivate, const std::optional<std::string>& comment,
                          ActionDone<void> done = {});

private:
    std::shared_ptr<Route53Service> service_;
    RecordSetViewModel* records_;
};

}  // namespace pelko
