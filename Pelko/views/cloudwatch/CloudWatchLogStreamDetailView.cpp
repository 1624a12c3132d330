#include "Pelko/views/cloudwatch/CloudWatchLogStreamDetailView.h"

#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/cloudwatch/CloudWatchViewSupport.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

CloudWatchLogStreamDetailView::CloudWatchLogStreamDetailView(QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
}

void CloudWatchLogStreamDetailView::setStream(const CloudWatchLogStream& stream) {
    if (stream_ == stream && content_) return;
    stream_ = stream;
    QVBoxLayout* column = replaceInspectorContent(layout_, content_);

    const QString name = qs(stream.logStreamName);
    QLabel* title = inspectorTitle(name);
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    column->addWidget(title);

    column->addWidget(horizontalDivider());

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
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
    column->addStretch(1);
}

}  // namespace pelko
