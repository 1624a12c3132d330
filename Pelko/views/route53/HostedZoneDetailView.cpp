#include "Pelko/views/route53/HostedZoneDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

HostedZoneDetailView::HostedZoneDetailView(QWidget* parent)
    : QWidget(parent), title_(inspectorTitle(QString())), id_(new QLabel) {
    setObjectName(QStringLiteral("hostedZoneDetailView"));
    QVBoxLayout* column = inspectorColumn(this);
    addResourceHeader(column, title_, id_, nullptr);
    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    rows_ = {propertyRowBody(QStringLiteral("Name"), QString()),
             new PropertyRow(QStringLiteral("Zone ID"), QString(), QStringLiteral("Zone ID")),
             propertyRowBody(QStringLiteral("Type"), QString()),
             propertyRowBody(QStringLiteral("Record Count"), QString()),
             propertyRowBody(QStringLiteral("Comment"), QString())};
    for (PropertyRow* row : rows_) properties->addWidget(row);
    column->addStretch(1);
}

void HostedZoneDetailView::setZone(const HostedZone& zone) {
    title_->setText(qs(zone.name));
    id_->setText(qs(zone.id));
    const QString values[] = {qs(zone.name), qs(zone.id),
                              zone.isPrivate ? QStringLiteral("Private") : QStringLiteral("Public"),
                              QString::number(zone.recordCount), qs(zone.comment)};
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setValue(values[i]);
    rows_.back()->setVisible(!zone.comment.empty());
}

PropertyRow* HostedZoneDetailView::propertyRow(const QString& label) const {
    for (PropertyRow* row : rows_)
        if (row->label() == label) return row;
    return nullptr;
}

CopyButton* HostedZoneDetailView::copyZoneIdButton() const {
    return propertyRow(QStringLiteral("Zone ID"))->copyButton();
}

}  // namespace pelko
