#pragma once
// The read-only inspector of one log group: its short name as the title, the full name below it,
// and its properties (name, ARN with its copy button, retention, stored size, metric filters and,
// when known, the creation time).

#include "Pelko/models/cloudwatch/CloudWatchLogGroup.h"

#include "Pelko/views/frame/ResourceInspector.h"

#include <QString>

#include <optional>

namespace pelko {

class CloudWatchLogGroupDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit CloudWatchLogGroupDetailView(QWidget* parent = nullptr);

    // Shows `group`, built anew (the copy mark starts off).
    void setLogGroup(const CloudWatchLogGroup& group);
    const std::optional<CloudWatchLogGroup>& logGroup() const { return group_; }

    // The last non-empty piece between "/" characters; the whole name when there is none.
    static QString shortName(const QString& logGroupName);

private:
    std::optional<CloudWatchLogGroup> group_;
};

}  // namespace pelko
