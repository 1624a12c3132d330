#pragma once
// "Export to S3": starts a point-in-time export of one table into a bucket (typed, or picked with
// "Browse S3" in the bucket chooser), under an optional key prefix, as DynamoDB JSON or Amazon Ion.
// The bucket and prefix are sent trimmed, the prefix only when it is not empty. The sheet closes once
// AWS accepted the export; the table's exports are then read again, and a failure of that read shows
// in the screen's banner. A change of profile or region closes it.

#include "Pelko/models/dynamodb/DynamoDBTable.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pelko {

class AppViewModel;
class BrowseS3BucketsSheet;
class DynamoDBTableViewModel;

class ExportDynamoDBTableSheet : public FormSheet {
    Q_OBJECT
public:
    ExportDynamoDBTableSheet(AppViewModel& app, const DynamoDBTable& table, DynamoDBTableViewModel* viewModel,
                             QWidget* parent = nullptr);

    QLineEdit* bucketField() const { return bucket_; }
    QLineEdit* prefixField() const { return prefix_; }
    QComboBox* formatPicker() const { return format_; }
    QPushButton* browseButton() const { return browse_; }
    BrowseS3BucketsSheet* bucketChooser() const;
    void openBucketChooser();

private:
    void exportTable();

    AppViewModel& app_;
    QString tableArn_;
    QPointer<DynamoDBTableViewModel> vm_;
    QLineEdit* bucket_;
    QPushButton* browse_;
    QLineEdit* prefix_;
    QComboBox* format_;
    QPointer<BrowseS3BucketsSheet> chooser_;
};

}  // namespace pelko
