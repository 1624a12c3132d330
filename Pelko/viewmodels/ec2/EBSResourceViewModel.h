#pragma once
// The view model of an EBS screen (volumes, snapshots): an EC2 resource screen from which the
// create-volume sheet creates volumes. Besides EC2ResourceViewModel<T> it brings what that sheet
// asks of it (VolumeCreator):
//
//   availabilityZones()       the zone names of the region, ascending, with the loading flag of
//                             their lookup; its changed() says every change
//   loadAvailabilityZones()   DescribeAvailabilityZones (one request) in the context of the
//                             newest load; every call looks them up anew
//   createVolume(request)     CreateVolume in that context; `done` hears its own outcome
//
// What differs between the screens is given as Rules: where a failed zone lookup shows, and whether
// a created volume reloads the list. A change of profile or region drops the zones with the rows.

#include "Pelko/viewmodels/ec2/CreateVolumeForm.h"
#include "Pelko/viewmodels/ec2/EC2ResourceViewModel.h"
#include "Pelko/viewmodels/shared/SideFetch.h"

#include <QStringList>

namespace pelko {

// What the create-volume sheet needs of the view model of the screen it opens from. Together with
// the ListViewModelBase it also is (for isPerformingAction), the sheet asks nothing else.
class VolumeCreator {
public:
    virtual const SideFetch<QStringList>& availabilityZones() const = 0;
    virtual void loadAvailabilityZones() = 0;
    virtual void createVolume(const CreateVolumeRequest& request, ListViewModelBase::ActionDone<void> done = {}) = 0;

protected:
    ~VolumeCreator() = default;
};

template <typename T>
class EBSResourceViewModel : public EC2ResourceViewModel<T>, public VolumeCreator {
public:
    using Finished = ListViewModelBase::Finished;
    template <typename R>
    using ActionDone = ListViewModelBase::ActionDone<R>;

    struct Rules {
        // A failed zone lookup keeps the zones of the one before and puts its text into the banner
        // (errorMessage). Otherwise it empties the zones and shows nothing: the sheet then offers
        // no zone, so nothing can be created.
        bool zoneFailureInBanner = false;
        // A created volume reloads the list (the screen lists volumes).
        bool reloadAfterCreate = false;
    };

    const SideFetch<QStringList>& availabilityZones() const override { return zones_; }

    void loadAvailabilityZones() override {
        zones_.fetch([service = this->inContext(this->service_)] {
            QStringList names;
            for (const std::string& name : service()->describeAvailabilityZones()) names << qs(name);
            return names;
        });
    }

    void createVolume(const CreateVolumeRequest& request, ActionDone<void> done = {}) override {
        std::function<void(Finished)> afterSuccess;
        if (rules_.reloadAfterCreate) afterSuccess = [this](Finished finish) { this->reload(std::move(finish)); };
        this->performAction(
            [service = this->inContext(this->service_), r = request] {
                service()->createVolume(r.availabilityZone, r.size, r.volumeType, r.iops, r.throughput, r.encrypted,
                                        r.snapshotId);
            },
            std::move(done), std::move(afterSuccess));
    }

protected:
    EBSResourceViewModel(typename ListViewModel<T>::IdOf idOf, Rules rules, QObject* parent)
        : EC2ResourceViewModel<T>(std::move(idOf), parent),
          rules_(rules),
          zones_(this, {.clearOnFailure = !rules.zoneFailureInBanner}) {
        if (rules_.zoneFailureInBanner) {
            zones_.setFailureHandler(
                [this](const std::exception_ptr& error) { this->setErrorMessage(userFacingMessage(error)); });
        }
    }

    void clearForContextChange() override {
        this->clearItems();
        zones_.reset();
    }

private:
    Rules rules_;
    SideFetch<QStringList> zones_;
};

}  // namespace pelko
