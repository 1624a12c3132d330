#include "Pelko/views/CloudWatchLogStreamDetailView.h"

#include "Pelko/views/InspectorContent.h"
#include "Pelko/views/CloudWatchViewSupport.h"
#include "Pelko/views/PropertyRow.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

using cloudwatch::qs;

CloudWatchLogStreamDetailView::CloudWatchLogStreamDetailView(QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
}

void CloudWatchLogStreamDetailView::setStream(const CloudWatchLogStream& stream) {
    if (stream_ == stream && content_) return;
    stream_ = stream;
    QVBoxLayout* column = replaceInspectorContent(layout_, content_);

    const QString name = qs(stream.logStreamName);
    auto* title = new QLabel(name);
    title->setTextFormat(Qt::PlainText);
    title->setFont(cloudwatch::inspectorTitleFont());
    title->setWordWrap(true);
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    title->setObjectName(QStringLiteral("inspectorTitle"));
    column->addWidget(title);

    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);

    auto* properties = new QVBoxLayout;
    properties->setSpacing(12);
    properties->addWidget(sectionHeading(QStringLiteral("Properties")));
    properties->addWidget(propertyRowBody(QStringLiteral("Stream Name"), name));
    if (stream.creationTime) {
        properties->addWidget(propertyRowBody(QStringLiteral("Created"), cloudwatch::abbreviatedDateTime(*stream.creationTime)));
    }
    if (stream.lastEventTimestamp) {
        properties->addWidget(
            propertyRowBody(QStringLiteral("Last Event"), cloudwatch::abbreviatedDateTime(*stream.lastEventTimestamp)));
    }
    if (stream.lastIngestionTime) {
        properties->addWidget(
            propertyRowBody(QStringLiteral("Last Ingestion"), cloudwatch::abbreviatedDateTime(*stream.lastIngestionTime)));
    }
    column->addLayout(properties);
    column->addStretch(1);
}

}  // namespace pelko
