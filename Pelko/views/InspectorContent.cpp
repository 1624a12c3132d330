#include "Pelko/views/InspectorContent.h"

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

}  // namespace pelko
