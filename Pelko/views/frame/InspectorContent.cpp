#include "Pelko/views/frame/InspectorContent.h"

#include "Pelko/views/frame/PropertyRow.h"

#include <QLabel>

namespace pelko {

QVBoxLayout* replaceInspectorContent(QVBoxLayout* host, QWidget*& content) {
    if (content) {
        host->removeWidget(content);
        content->hide();
        content->setParent(nullptr);
        content->deleteLater();
    }
    content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(16);
    host->addWidget(content);
    return column;
}

QVBoxLayout* addInspectorSection(QVBoxLayout* column, const QString& heading) {
    auto* box = new QVBoxLayout;
    box->setSpacing(12);
    box->addWidget(sectionHeading(heading));
    column->addLayout(box);
    return box;
}

}  // namespace pelko
