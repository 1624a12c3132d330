#pragma once
// The read-only inspector of one log group: its short name as the title, the full name below it,
// and its properties (name, ARN with its copy button, retention, stored size, metric filters and,
// when known, the creation time).

#include "Pelko/models/cloudwatch/CloudWatchLogGroup.h"

#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace pelko {

class CopyButton;

class CloudWatchLogGroupDetailView : public QWidget {
    Q_OBJECT
public:
    explicit CloudWatchLogGroupDetailView(QWidget* parent = nullptr);

    // Shows `group`, built anew (the copy mark starts off).
    void setLogGroup(const CloudWatchLogGroup& group);
    const std::optional<CloudWatchLogGroup>& logGroup() const { return group_; }

    // The last non-empty piece between "/" characters; the whole name when there is none.
    static QString shortName(const QString& logGroupName);

    CopyButton* copyArnButton() const { return copyArn_; }

private:
    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
    CopyButton* copyArn_ = nullptr;
    std::optional<CloudWatchLogGroup> group_;
};

}  // namespace pelko
