#include "Pelko/views/cloudwatch/CloudWatchLogStreamDetailView.h"

#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/cloudwatch/CloudWatchViewSupport.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

CloudWatchLogStreamDetailView::CloudWatchLogStreamDetailView(QWidget* parent)
    : ResourceInspector(parent) {
    title_->setMaximumHeight(title_->fontMetrics().lineSpacing() * 2 + 2);
    addHeader();
    addSectionsHost();
    column()->addStretch(1);
}

void CloudWatchLogStreamDetailView::setStream(const CloudWatchLogStream& stream) {
    if (stream_ == stream) return;
    stream_ = stream;
    const QString name = qs(stream.logStreamName);
    showHeader(name);
    QVBoxLayout* properties = addInspectorSection(replaceSections(), QStringLiteral("Properties"));
    properties->addWidget(propertyRowBody(QStringLiteral("Stream Name"), name));
    if (stream.creationTime) {
        properties->addWidget(propertyRowBody(QStringLiteral("Created"), abbreviatedDateTime(*stream.creationTime)));
    }
    if (stream.lastEventTimestamp) {
        properties->addWidget(
            propertyRowBody(QStringLiteral("Last Event"), abbreviatedDateTime(*stream.lastEventTimestamp)));
    }
    if (stream.lastIngestionTime) {
        properties->addWidget(
            propertyRowBody(QStringLiteral("Last Ingestion"), abbreviatedDateTime(*stream.lastIngestionTime)));
    }
}

}  // namespace pelko

#include "moc_CloudWatchLogStreamDetailView.cpp"
