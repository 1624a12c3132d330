#pragma once
// The state of the bucket chooser sheet: the buckets of one account, loaded once with a service
// object of its own, a filter over their names and the chosen name. A failure shows the error's own
// description (no access-denied state, no retry).

#include "Pelko/models/s3/S3Bucket.h"
#include "Pelko/viewmodels/shared/AccountContext.h"
#include "Pelko/viewmodels/shared/RequestSequence.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace pelko {

class S3Service;

class S3BucketChooser : public QObject {
    Q_OBJECT
public:
    explicit S3BucketChooser(QObject* parent = nullptr);
    ~S3BucketChooser() override;

    const std::vector<S3Bucket>& buckets() const { return buckets_; }
    bool isLoading() const { return isLoading_; }
    const std::optional<QString>& errorMessage() const { return errorMessage_; }
    const QString& searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    // The buckets whose lower-cased name holds the lower-cased filter (not trimmed), in order.
    std::vector<S3Bucket> filteredBuckets() const;
    // Kept when the filter changes.
    const std::optional<QString>& selectedBucketName() const { return selectedBucketName_; }
    void setSelectedBucketName(const std::optional<QString>& name);

    // ListBuckets in `context`; without a profile, "No AWS profile selected." and nothing is sent.
    void load(const AccountContext& context);

signals:
    // Any field changed.
    void changed();

private:
    std::shared_ptr<S3Service> service_;
    RequestSequence loads_;
    std::vector<S3Bucket> buckets_;
    bool isLoading_ = false;
    std::optional<QString> errorMessage_;
    QString searchText_;
    std::optional<QString> selectedBucketName_;
};

}  // namespace pelko
