#include "Pelko/views/dynamodb/ExportDynamoDBTableSheet.h"

#include "Pelko/viewmodels/dynamodb/DynamoDBTableViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/s3/BrowseS3BucketsSheet.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelko {

ExportDynamoDBTableSheet::ExportDynamoDBTableSheet(AppViewModel& app, const DynamoDBTable& table,
                                                   DynamoDBTableViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Export to S3"), QStringLiteral("Export"), parent),
      app_(app),
      tableArn_(qs(table.tableArn)),
      vm_(viewModel),
      bucket_(new QLineEdit),
      browse_(new QPushButton(QStringLiteral("Browse S3"))),
      prefix_(new QLineEdit),
      format_(new QComboBox) {
    setObjectName(QStringLiteral("exportDynamoDBTableSheet"));
    setFixedSize(450, 360);
    bucket_->setObjectName(QStringLiteral("bucketField"));
    browse_->setAutoDefault(false);
    auto* bucketRow = new QHBoxLayout;
    bucketRow->addWidget(bucket_, 1);
    bucketRow->addWidget(browse_);
    formLayout()->addRow(QStringLiteral("S3 Bucket"), bucketRow);
    prefix_->setObjectName(QStringLiteral("prefixField"));
    formLayout()->addRow(QStringLiteral("S3 Prefix (optional)"), prefix_);
    formLayout()->addRow(captionLabel(QStringLiteral("Objects will be exported under s3://bucket/prefix/")));
    format_->addItem(QStringLiteral("DynamoDB JSON"), QStringLiteral("DYNAMODB_JSON"));
    format_->addItem(QStringLiteral("Amazon Ion"), QStringLiteral("ION"));
    formLayout()->addRow(QStringLiteral("Export Format"), format_);
    QLabel* tableName = plainLabel(qs(table.tableName));
    setSecondaryText(tableName);
    formLayout()->addRow(QStringLiteral("Table"), tableName);

    setValidator([this] { return !bucket_->text().trimmed().isEmpty(); });
    watch(bucket_);
    connect(browse_, &QPushButton::clicked, this, &ExportDynamoDBTableSheet::openBucketChooser);
    connect(this, &FormSheet::submitted, this, &ExportDynamoDBTableSheet::exportTable);
    followBusyOf(viewModel);
    // The table belongs to the account and region it was listed in.
    onSelectedContextChanged(app_, this, [this] { close(); });
}

BrowseS3BucketsSheet* ExportDynamoDBTableSheet::bucketChooser() const { return chooser_; }

void ExportDynamoDBTableSheet::openBucketChooser() {
    QPointer<ExportDynamoDBTableSheet> self(this);
    chooser_ = new BrowseS3BucketsSheet(app_, [self](const QString& name) {
        if (self) self->bucket_->setText(name);
    }, this);
    chooser_->open();
}

void ExportDynamoDBTableSheet::exportTable() {
    if (!vm_) return;
    const QString bucket = bucket_->text().trimmed();
    const QString prefix = prefix_->text().trimmed();
    const std::optional<QString> s3Prefix = prefix.isEmpty() ? std::nullopt : std::optional<QString>(prefix);
    const QString format = format_->currentData().toString();
    runOperation([this, bucket, s3Prefix, format](OperationDone done) {
        vm_->exportTable(tableArn_, bucket, s3Prefix, format, [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

#include "moc_ExportDynamoDBTableSheet.cpp"
