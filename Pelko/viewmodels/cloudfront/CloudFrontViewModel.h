#pragma once
// The state of the CloudFront distributions screen: the account's distributions, the search over
// id, domain name, aliases, origins (domain and id) and comment, the selected distribution with its
// invalidations and tags, and the actions (enable, disable, delete, add and remove one tag).
//
// CloudFront is global: a load is for a profile alone (every load builds a new client for
// us-east-1), and the region plays no part. A change of profile drops rows, selection,
// invalidations and tags before the new load.
//
// Selecting a distribution reads its invalidations and then its tags; an answer for a distribution
// that is no longer selected is dropped, and a failed read empties its list without a message.
// Clearing the selection loads nothing and keeps what is held.
//
// The actions run in the newest load's profile (before any load they fail with "CloudFront service
// is not configured. Please select a profile." and send nothing). Enable and disable change nothing
// locally: the row keeps its state until the next load. A delete removes its row (and the selection)
// by its own success. A tag change is one key at a time and reads the tags again afterwards.

#include "Pelko/models/TagMap.h"
#include "Pelko/models/cloudfront/CloudFrontDistribution.h"
#include "Pelko/models/cloudfront/CloudFrontInvalidation.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"
#include "Pelko/viewmodels/shared/SideFetch.h"

#include <memory>
#include <vector>

namespace pelko {

class CloudFrontService;

class CloudFrontViewModel : public ListViewModel<CloudFrontDistribution> {
    Q_OBJECT
public:
    QString notConfiguredText() const override;
    explicit CloudFrontViewModel(QObject* parent = nullptr);
    ~CloudFrontViewModel() override;

    const std::vector<CloudFrontDistribution>& distributions() const { return items(); }
    std::vector<CloudFrontDistribution> filteredDistributions() const { return filteredItems(); }
    // Among all distributions, also one the search hides; nullptr when none.
    const CloudFrontDistribution* selectedDistribution() const { return selectedItem(); }

    // For the profile alone: the region is not used.
    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    // --- The selected distribution's invalidations and tags (each says changes with `changed`).
    const SideFetch<std::vector<CloudFrontInvalidation>>& invalidationsFetch() const { return invalidations_; }
    const SideFetch<TagMap>& tagsFetch() const { return tags_; }
    const std::vector<CloudFrontInvalidation>& invalidations() const { return invalidations_.value(); }
    bool isLoadingInvalidations() const { return invalidations_.isLoading(); }
    const TagMap& distributionTags() const { return tags_.value(); }
    // Also while the invalidations that precede the tags are being read.
    bool isLoadingTags() const { return tags_.isLoading() || tagsFollow_; }

    // Reads the invalidations and then the tags of the selected distribution (what a selection
    // does by itself).
    void loadSelectionDetails();

    // --- Actions, each with the distribution's id (tags: its ARN).
    void enableDistribution(const QString& distributionId, ActionDone<void> done = {});
    void disableDistribution(const QString& distributionId, ActionDone<void> done = {});
    void deleteDistribution(const QString& distributionId, ActionDone<void> done = {});
    void addTag(const QString& resourceArn, const QString& key, const QString& value, ActionDone<void> done = {});
    void removeTag(const QString& resourceArn, const QString& key, ActionDone<void> done = {});
    // What tag requests name (bindResourceTags).
    QString tagTarget(const CloudFrontDistribution& d) const { return qs(d.arn); }

signals:
    // isLoadingTags() changed beyond what tagsFetch() says.
    void tagsLoadingChanged();

protected:
    void clearForContextChange() override;

private:
    void setDistributionEnabled(const QString& distributionId, bool enabled, ActionDone<void> done);
    void setTagsFollow(bool follow);
    // Reads the tags of `resourceArn` when it is still the selected distribution's; `finish` after.
    void fetchTags(const QString& resourceArn, Finished finish = {});

    std::shared_ptr<CloudFrontService> service_;
    SideFetch<std::vector<CloudFrontInvalidation>> invalidations_{this, {.clearOnFailure = true}};
    SideFetch<TagMap> tags_{this, {.clearOnFailure = true}};
    // The distribution whose invalidations and tags are held or being read.
    QString detailsId_;
    bool tagsFollow_ = false;
};

}  // namespace pelko
