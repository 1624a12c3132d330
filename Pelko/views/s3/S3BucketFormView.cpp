/*
 * Collects a name and a region and passes them to S3ViewModel::createBucket. FormSheet drives the
 * flow: the validator judges the name field, submitted leads to create(), and the result returns
 * through the done callback.
 */
#include "Pelko/views/s3/S3BucketFormView.h"

#include "Pelko/viewmodels/s3/S3ViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/shared/TextTrimming.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace pelko {

// " ab " trims to two characters and fails; "abc" has three and passes.
bool S3BucketFormView::isValidName(const QString& name) {
    return graphemeCount(trimmedText(name)) >= 3;
}

S3BucketFormView::S3BucketFormView(S3ViewModel* viewModel, AWSRegion currentRegion, QWidget* parent)
    : FormSheet(QStringLiteral("Create Bucket"), QStringLiteral("Create"), parent),
      viewModel_(viewModel),
      name_(new QLineEdit),
      region_(new QComboBox) {
    setObjectName(QStringLiteral("createBucketSheet"));
    setFixedSize(450, 340);
    name_->setObjectName(QStringLiteral("bucketNameField"));
    formLayout()->addRow(QStringLiteral("Bucket Name"), name_);
    region_->setObjectName(QStringLiteral("regionPicker"));
    for (const AWSRegion& region : AWSRegion::allCases()) {
        // The label is for reading only; create() takes the region id from the item's data.
        region_->addItem(qs(region.id()) + QStringLiteral(" \u2013 ") + qs(region.displayName()), qs(region.id()));
        // The item just added is the last one. If no region matches, the combo box stays on its
        // first entry.
        if (region == currentRegion) region_->setCurrentIndex(region_->count() - 1);
    }
    formLayout()->addRow(QStringLiteral("Region"), region_);

    setValidator([this] { return isValidName(name_->text()); });
    watch(name_);
    connect(this, &FormSheet::submitted, this, &S3BucketFormView::create);
    // Another write action of the screen blocks Create and shows the spinner.
    followBusyOf(viewModel_);
}

// Trims again, so the name sent is the one the validator measured. Does nothing once the view
// model is gone, which the QPointer reports as null.
void S3BucketFormView::create() {
    if (!viewModel_) return;
    const QString name = trimmedText(name_->text());
    const QString region = region_->currentData().toString();
    runOperation([this, name, region](OperationDone done) {
        viewModel_->createBucket(name, region, [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

#include "moc_S3BucketFormView.cpp"
