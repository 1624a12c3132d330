/*
 * Shows one parameter group in an inspector whose widgets are built once and then refilled. The
 * constructor lays out the header and creates the rows from an empty group; each setGroup() call
 * replaces the texts and the value behind the copy button.
 */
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

// Serves both to create the rows and to fill them, so the labels and their order must stay the
// same for every group. An empty description gives "-", while the family is shown as it is, even
// when empty.
PropertyRowList::Entries propertyRows(const RDSParameterGroup& g) {
    return {
        {QStringLiteral("Family"), qs(g.dbParameterGroupFamily)},
        {QStringLiteral("Description"), orDash(g.description)},
        {QStringLiteral("ARN"), orDash(g.dbParameterGroupArn)},
    };
}

}  // namespace

RDSParameterGroupDetailView::RDSParameterGroupDetailView(QWidget* parent)
    : ResourceInspector(parent),
      copyName_(new CopyButton(QStringLiteral("group name"))) {
    setObjectName(QStringLiteral("rdsParameterGroupDetailView"));
    idLabel_->setObjectName(QStringLiteral("nameLabel"));
    addHeader({.id = true, .besideId = copyName_});
    rows_.add(addInspectorSection(column(), QStringLiteral("Properties")), propertyRows(RDSParameterGroup{}));
    column()->addStretch(1);
}

void RDSParameterGroupDetailView::setGroup(const RDSParameterGroup& group) {
    const QString name = qs(group.dbParameterGroupName);
    showHeader(name);
    idLabel_->setText(name);
    copyName_->setValue(name);
    rows_.setValues(propertyRows(group));
}

}  // namespace pelko

#include "moc_RDSParameterGroupDetailView.cpp"
