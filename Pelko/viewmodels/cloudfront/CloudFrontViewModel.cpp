/*
 * Keeps the distribution list and the two reads that hang on its selection. A new selection calls
 * loadSelectionDetails, which reads the invalidations and, once they have answered, passes the ARN
 * to fetchTags. detailsId_ ties an answer to the distribution it was asked for, and tagsFollow_
 * covers the time before tags_ itself starts loading. The actions go through performAction; a
 * delete then removes its row, and a tag change comes back through fetchTags.
 */
#include "Pelko/viewmodels/cloudfront/CloudFrontViewModel.h"

#include "Pelko/services/CloudFrontService.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

CloudFrontViewModel::CloudFrontViewModel(QObject* parent)
    : ListViewModel([](const CloudFrontDistribution& d) { return qs(d.distributionId); }, parent),
      service_(std::make_shared<CloudFrontService>()) {
    searchRowsBy([](const CloudFrontDistribution& d, SearchFields& fields) {
        fields.add(d.distributionId);
        fields.add(d.domainName);
        fields.add(d.comment);
        for (const std::string& alias : d.aliases) fields.add(alias);
        for (const auto& origin : d.origins) {
            fields.add(origin.domainName);
            fields.add(origin.id);
        }
    });
    // A selection that matches no row, such as a cleared one, is skipped here, so the details
    // already held stay as they are.
    connect(this, &ListViewModelBase::selectedIdsChanged, this, [this] {
        if (selectedDistribution()) loadSelectionDetails();
    });
}

CloudFrontViewModel::~CloudFrontViewModel() = default;

void CloudFrontViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &CloudFrontService::listDistributions, std::move(finished));
}

void CloudFrontViewModel::loadSelectionDetails() {
    const CloudFrontDistribution* selected = selectedDistribution();
    if (!selected) return;
    // Id and ARN are copied because the callback below runs after this call, when the row behind
    // the pointer may have been replaced by a load.
    const QString id = qs(selected->distributionId);
    const QString arn = qs(selected->arn);
    // Another distribution's tags must not show under this one while its invalidations load, nor
    // land later.
    if (id != detailsId_) tags_.reset();
    // Set before the fetch, since the callback compares against it. With A selected and then B, an
    // answer for A finds B here and returns, leaving the flag raised for B's own answer.
    detailsId_ = id;
    setTagsFollow(true);
    // The callback does not look at the result, so the tags are read even when the invalidations
    // failed.
    invalidations_.fetch([service = inContext(service_), id = utf8(id)] { return service()->listInvalidations(id); },
                         [this, id, arn](AsyncResult<std::vector<CloudFrontInvalidation>>) {
                             // A newer selection (or a change of profile) took over: its own
                             // invalidations bring its own tags.
                             if (detailsId_ != id || selectedId() != id) return;
                             setTagsFollow(false);
                             fetchTags(arn);
                         });
}

void CloudFrontViewModel::fetchTags(const QString& resourceArn, Finished finish) {
    const CloudFrontDistribution* selected = selectedDistribution();
    // Compares ARNs because a tag action may end after the user has moved to another distribution,
    // whose tags must not be replaced. finish runs on this way out too, so a caller waiting for it
    // is not left hanging.
    if (!selected || qs(selected->arn) != resourceArn) {
        if (finish) finish();
        return;
    }
    tags_.fetch([service = inContext(service_), arn = utf8(resourceArn)] { return service()->listTagsForResource(arn); },
                [finish = std::move(finish)](AsyncResult<TagMap>) {
                    // loadSelectionDetails passes no finish, and calling an empty function would
                    // throw.
                    if (finish) finish();
                });
}

void CloudFrontViewModel::setTagsFollow(bool follow) {
    if (tagsFollow_ == follow) return;
    tagsFollow_ = follow;
    emit tagsLoadingChanged();
}

void CloudFrontViewModel::clearForContextChange() {
    ListViewModel::clearForContextChange();
    // With the id emptied, an invalidations answer still on its way fails its comparison and
    // returns before lowering the flag, so the flag is lowered here.
    detailsId_.clear();
    setTagsFollow(false);
    invalidations_.reset();
    tags_.reset();
}

void CloudFrontViewModel::enableDistribution(const QString& distributionId, ActionDone<void> done) {
    setDistributionEnabled(distributionId, true, std::move(done));
}

void CloudFrontViewModel::disableDistribution(const QString& distributionId, ActionDone<void> done) {
    setDistributionEnabled(distributionId, false, std::move(done));
}

void CloudFrontViewModel::setDistributionEnabled(const QString& distributionId, bool enabled, ActionDone<void> done) {
    // inContext and utf8 are evaluated now, when the action is asked for; the work itself uses
    // only these captured values and never the fields.
    performAction([service = inContext(service_), id = utf8(distributionId),
                   enabled] { service()->updateDistribution(id, enabled); },
                  std::move(done));
}

void CloudFrontViewModel::deleteDistribution(const QString& distributionId, ActionDone<void> done) {
    performAction([service = inContext(service_), id = utf8(distributionId)] { service()->deleteDistribution(id); },
                  std::move(done), removingRow(distributionId));
}

void CloudFrontViewModel::addTag(const QString& resourceArn, const QString& key, const QString& value,
                                 ActionDone<void> done) {
    // The ARN is captured twice, as UTF-8 for the request and as a QString for the follow-up,
    // where fetchTags compares it with the distribution selected by then.
    performAction([service = inContext(service_), arn = utf8(resourceArn), key = utf8(key),
                   value = utf8(value)] { service()->tagResource(arn, {{key, value}}); },
                  std::move(done), [this, resourceArn](Finished finish) { fetchTags(resourceArn, std::move(finish)); });
}

void CloudFrontViewModel::removeTag(const QString& resourceArn, const QString& key, ActionDone<void> done) {
    performAction([service = inContext(service_), arn = utf8(resourceArn),
                   key = utf8(key)] { service()->untagResource(arn, {key}); },
                  std::move(done), [this, resourceArn](Finished finish) { fetchTags(resourceArn, std::move(finish)); });
}

QString CloudFrontViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

}  // namespace pelko

#include "moc_CloudFrontViewModel.cpp"
