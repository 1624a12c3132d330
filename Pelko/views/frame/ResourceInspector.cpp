#include "Pelko/views/frame/ResourceInspector.h"

#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QMessageBox>

#include <initializer_list>

namespace pelko {

ResourceInspector::ResourceInspector(QWidget* parent)
    : QWidget(parent),
      title_(inspectorTitle(QString())),
      idLabel_(new BoundedLabel(2)),
      busy_(new BusyIndicator(14)),
      tags_(new TagSection) {}

ResourceInspector::~ResourceInspector() {
    for (QWidget* part : std::initializer_list<QWidget*>{idLabel_, busy_, tags_}) {
        if (!part->parent()) delete part;
    }
}

PropertyRow* ResourceInspector::propertyRow(const QString& label) const {
    return propertyRowLabelled(this, label);
}

}  // namespace pelko
