/*
 * Shows one hosted zone in a set of rows built once. The constructor lays the rows out from a
 * default-constructed zone, and setZone later writes new values into the same rows, so it can be
 * called again for each newly selected zone.
 */
#include "Pelko/views/route53/HostedZoneDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

namespace {

// Building and updating both take their entries from here, which keeps labels and order the same
// in both.
PropertyRowList::Entries propertyRows(const HostedZone& zone) {
    return {{QStringLiteral("Name"), qs(zone.name)},
            {QStringLiteral("Zone ID"), qs(zone.id)},
            {QStringLiteral("Type"), zone.isPrivate ? QStringLiteral("Private") : QStringLiteral("Public")},
            {QStringLiteral("Record Count"), QString::number(zone.recordCount)},
            {QStringLiteral("Comment"), qs(zone.comment)}};
}

}  // namespace

HostedZoneDetailView::HostedZoneDetailView(QWidget* parent)
    : ResourceInspector(parent) {
    setObjectName(QStringLiteral("hostedZoneDetailView"));
    addHeader({.id = true});
    rows_.add(addInspectorSection(column(), QStringLiteral("Properties")), propertyRows(HostedZone{}),
              {QStringLiteral("Zone ID")});
    column()->addStretch(1);
}

void HostedZoneDetailView::setZone(const HostedZone& zone) {
    showHeader(qs(zone.name));
    idLabel_->setText(qs(zone.id));
    rows_.setValues(propertyRows(zone));
    // The row is hidden, not removed, because the next zone may have a comment. It is looked up by
    // its label, so this text must match the one in propertyRows.
    rows_.row(QStringLiteral("Comment"))->setVisible(!zone.comment.empty());
}

CopyButton* HostedZoneDetailView::copyZoneIdButton() const {
    return propertyRow(QStringLiteral("Zone ID"))->copyButton();
}

}  // namespace pelko

#include "moc_HostedZoneDetailView.cpp"
