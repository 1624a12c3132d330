#pragma once
// The state of the CloudWatch Logs log group screen: the log groups of one profile and region, the
// search over name and ARN, the selected group, deleting a group (its row goes without a reload)
// and setting or removing a group's retention (followed by a reload).
//
// Every load builds a new CloudWatch Logs client (resetConfiguration, then configure); the actions
// run in the context of the newest load and reuse its client.

#include "Pelko/models/cloudwatch/CloudWatchLogGroup.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"

#include <memory>
#include <optional>

namespace pelko {

class CloudWatchLogsService;

class CloudWatchLogGroupViewModel : public ListViewModel<CloudWatchLogGroup> {
    Q_OBJECT
public:
    explicit CloudWatchLogGroupViewModel(QObject* parent = nullptr);
    ~CloudWatchLogGroupViewModel() override;

    const std::vector<CloudWatchLogGroup>& logGroups() const { return items(); }
    std::vector<CloudWatchLogGroup> filteredLogGroups() const { return filteredItems(); }
    const CloudWatchLogGroup* selectedLogGroup() const { return selectedItem(); }
    QString selectedLogGroupName() const { return selectedId(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
    QString notConfiguredText() const override;
    // The actions run in the context of the newest load.
    // DeleteLogGroup; on success the group's row is removed (the others keep their order) and a
    // selection of it is cleared.
    void deleteLogGroup(const QString& logGroupName, ActionDone<void> done = {});
    // With days PutRetentionPolicy, without DeleteRetentionPolicy; then a reload.
    void setRetention(const QString& logGroupName, std::optional<int> retentionInDays, ActionDone<void> done = {});

private:
    std::shared_ptr<CloudWatchLogsService> service_;
};

}  // namespace pelko
