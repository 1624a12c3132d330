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

std::vector<std::pair<QString, QString>> propertyRows(const RDSParameterGroup& g) {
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
    for (const auto& [label, value] : propertyRows(RDSParameterGroup{})) {
        PropertyRow* row = propertyRowBody(label, value);
        rows_.push_back(row);
        properties->addWidget(row);
    }
    column->addStretch(1);
}

void RDSParameterGroupDetailView::setGroup(const RDSParameterGroup& group) {
    const QString name = qs(group.dbParameterGroupName);
    title_->setText(name);
    nameLabel_->setText(name);
    copyName_->setValue(name);
    const auto values = propertyRows(group);
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setValue(values[i].second);
}

PropertyRow* RDSParameterGroupDetailView::propertyRow(const QString& label) const {
    for (PropertyRow* row : rows_) {
        if (row->label() == label) return row;
    }
    return nullptr;
}

}  // namespace pelko
