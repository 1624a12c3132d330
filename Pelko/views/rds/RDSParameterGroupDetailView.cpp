#include "Pelko/views/rds/RDSParameterGroupDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

namespace {

QString orDash(const std::string& text) { return text.empty() ? QStringLiteral("-") : qs(text); }

PropertyRowList::Entries propertyRows(const RDSParameterGroup& g) {
    return {
        {QStringLiteral("Family"), qs(g.dbParameterGroupFamily)},
        {QStringLiteral("Description"), orDash(g.description)},
        {QStringLiteral("ARN"), orDash(g.dbParameterGroupArn)},
    };
}

}  // namespace

RDSParameterGroupDetailView::RDSParameterGroupDetailView(QWidget* parent)
    : QWidget(parent),
      title_(inspectorTitle(QString())),
      nameLabel_(plainLabel()),
      copyName_(new CopyButton(QStringLiteral("group name"))) {
    setObjectName(QStringLiteral("rdsParameterGroupDetailView"));
    QVBoxLayout* column = inspectorColumn(this);
    nameLabel_->setObjectName(QStringLiteral("nameLabel"));
    addResourceHeader(column, title_, nameLabel_, nullptr, copyName_);
    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    rows_.add(properties, propertyRows(RDSParameterGroup{}));
    column->addStretch(1);
}

void RDSParameterGroupDetailView::setGroup(const RDSParameterGroup& group) {
    const QString name = qs(group.dbParameterGroupName);
    title_->setText(name);
    nameLabel_->setText(name);
    copyName_->setValue(name);
    rows_.setValues(propertyRows(group));
}

}  // namespace pelko
