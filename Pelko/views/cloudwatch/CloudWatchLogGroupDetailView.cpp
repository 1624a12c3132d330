#include "Pelko/views/cloudwatch/CloudWatchLogGroupDetailView.h"

#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/cloudwatch/CloudWatchViewSupport.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

CloudWatchLogGroupDetailView::CloudWatchLogGroupDetailView(QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
}

QString CloudWatchLogGroupDetailView::shortName(const QString& logGroupName) {
    const QStringList pieces = logGroupName.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? logGroupName : pieces.last();
}

void CloudWatchLogGroupDetailView::setLogGroup(const CloudWatchLogGroup& group) {
    if (group_ == group && content_) return;
    group_ = group;
    QVBoxLayout* column = replaceInspectorContent(layout_, content_);

    const QString name = qs(group.logGroupName);
    auto* header = new QVBoxLayout;
    header->setSpacing(4);
    header->addWidget(inspectorTitle(shortName(name)));
    auto* fullName = new QLabel(name);
    fullName->setTextFormat(Qt::PlainText);
    fullName->setFont(captionFont());
    fullName->setWordWrap(true);
    fullName->setMaximumHeight(fullName->fontMetrics().lineSpacing() * 2 + 2);
    setSecondaryText(fullName);
    fullName->setObjectName(QStringLiteral("inspectorSubtitle"));
    header->addWidget(fullName);
    column->addLayout(header);

    column->addWidget(horizontalDivider());

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    properties->addWidget(propertyRowBody(QStringLiteral("Name"), name));
    auto* arn = new PropertyRow(QStringLiteral("ARN"), qs(group.logGroupArn), QStringLiteral("ARN"));
    copyArn_ = arn->copyButton();
    properties->addWidget(arn);
    properties->addWidget(propertyRowBody(QStringLiteral("Retention"), qs(group.retentionText())));
    properties->addWidget(propertyRowBody(QStringLiteral("Stored Size"), qs(group.storedSizeText())));
    properties->addWidget(propertyRowBody(QStringLiteral("Metric Filters"), QString::number(group.metricFilterCount)));
    if (group.creationTime) {
        properties->addWidget(
            propertyRowBody(QStringLiteral("Created"), abbreviatedDateTime(*group.creationTime)));
    }
    column->addStretch(1);
}

}  // namespace pelko
