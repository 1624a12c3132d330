/*
 * Lists the log groups of a context, keyed by name, and changes them through performAction. The
 * two actions differ in what follows: a delete edits the local rows, while a retention change
 * reads the whole list again.
 */
#include "Pelko/viewmodels/cloudwatch/CloudWatchLogGroupViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include "Pelko/services/CloudWatchLogsService.h"

namespace pelko {

CloudWatchLogGroupViewModel::CloudWatchLogGroupViewModel(QObject* parent)
    : ListViewModel([](const CloudWatchLogGroup& g) { return qs(g.logGroupName); }, parent),
      service_(std::make_shared<CloudWatchLogsService>()) {
    // Name, or failing that the ARN, contains the search text, ignoring case.
    searchRowsBy([](const CloudWatchLogGroup& group, SearchFields& fields) {
        fields.add(group.logGroupName);
        fields.add(group.logGroupArn);
    });
}

CloudWatchLogGroupViewModel::~CloudWatchLogGroupViewModel() = default;

QString CloudWatchLogGroupViewModel::notConfiguredText() const {
    return notConfiguredTextOf(service_);
}

void CloudWatchLogGroupViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &CloudWatchLogsService::describeLogGroups, std::move(finished));
}

void CloudWatchLogGroupViewModel::deleteLogGroup(const QString& logGroupName, ActionDone<void> done) {
    performAction([service = inContext(service_), name = utf8(logGroupName)] { service()->deleteLogGroup(name); },
                  std::move(done),
                  // Runs only while the screen still shows the context the group was deleted in.
                  [this, logGroupName](Finished finish) {
                      // The row goes first, then the selection, and only if it is still this
                      // group: a group chosen while the delete was running stays selected. With no
                      // reload to hand finish to, it is called here directly, after both changes.
                      removeItem(logGroupName);
                      if (selectedId() == logGroupName) clearSelection();
                      finish();
                  });
}

void CloudWatchLogGroupViewModel::setRetention(const QString& logGroupName, std::optional<int> retentionInDays,
                                               ActionDone<void> done) {
    // The optional is passed on untouched, so an empty one reaches the service as a request to
    // remove the retention and is not turned into a number of days.
    performAction(
        [service = inContext(service_), name = utf8(logGroupName), retentionInDays] {
            service()->setRetentionPolicy(name, retentionInDays);
        },
        std::move(done), [this](Finished finish) { reload(std::move(finish)); });
}

}  // namespace pelko

#include "moc_CloudWatchLogGroupViewModel.cpp"
