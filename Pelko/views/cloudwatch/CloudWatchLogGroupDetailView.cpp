#include "Pelko/views/cloudwatch/CloudWatchLogGroupDetailView.h"

#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/cloudwatch/CloudWatchViewSupport.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

CloudWatchLogGroupDetailView::CloudWatchLogGroupDetailView(QWidget* parent)
    : ResourceInspector(parent) {
    addHeader({.id = true});
    // The full name under the short one, in the caption font.
    idLabel_->setFont(captionFont());
    idLabel_->setObjectName(QStringLiteral("inspectorSubtitle"));
    addSectionsHost();
    column()->addStretch(1);
}

QString CloudWatchLogGroupDetailView::shortName(const QString& logGroupName) {
    const QStringList pieces = logGroupName.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? logGroupName : pieces.last();
}

void CloudWatchLogGroupDetailView::setLogGroup(const CloudWatchLogGroup& group) {
    if (group_ == group) return;
    group_ = group;
    const QString name = qs(group.logGroupName);
    showHeader(shortName(name));
    idLabel_->setText(name);

    QVBoxLayout* properties = addInspectorSection(replaceSections(), QStringLiteral("Properties"));
    properties->addWidget(propertyRowBody(QStringLiteral("Name"), name));
    properties->addWidget(new PropertyRow(QStringLiteral("ARN"), qs(group.logGroupArn), QStringLiteral("ARN")));
    properties->addWidget(propertyRowBody(QStringLiteral("Retention"), qs(group.retentionText())));
    properties->addWidget(propertyRowBody(QStringLiteral("Stored Size"), qs(group.storedSizeText())));
    properties->addWidget(propertyRowBody(QStringLiteral("Metric Filters"), QString::number(group.metricFilterCount)));
    if (group.creationTime) {
        properties->addWidget(
            propertyRowBody(QStringLiteral("Created"), abbreviatedDateTime(*group.creationTime)));
    }
}

}  // namespace pelko

#include "moc_CloudWatchLogGroupDetailView.cpp"
