#include "Pelko/views/route53/DNSRecordDetailView.h"

#include "Pelko/viewmodels/route53/RecordSetViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/route53/DNSRecordColumns.h"
#include "Pelko/views/route53/RecordFormView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

// A selectable monospaced value with its copy button after it.
QWidget* copyableValue(QLabel* value, CopyButton* copy) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    value->setFont(monospacedFont());
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setWordWrap(true);
    layout->addWidget(value, 1);
    layout->addWidget(copy, 0, Qt::AlignVCenter);
    return row;
}

}  // namespace

DNSRecordDetailView::DNSRecordDetailView(RecordSetViewModel* records, QWidget* parent)
    : ResourceInspector(records, parent),
      records_(records),
      badge_(new CapsuleBadge(QString(), systemColor(SystemColor::blue))),
      edit_(actionButton(QStringLiteral("pencil"), QStringLiteral("Edit"), QStringLiteral("editButton"))),
      delete_(actionButton(QStringLiteral("trash"), QStringLiteral("Delete"), QStringLiteral("deleteButton"))),
      name_(new BoundedLabel(PropertyRow::kValueLines)),
      copyName_(new CopyButton(QStringLiteral("Name"))),
      type_(propertyRowBody(QStringLiteral("Type"), QString())),
      ttl_(propertyRowBody(QStringLiteral("TTL"), QString())),
      alias_(propertyRowBody(QStringLiteral("Alias Target"), QString())),
      routing_(propertyRowBody(QStringLiteral("Routing"), QString())),
      values_(new QVBoxLayout) {
    setObjectName(QStringLiteral("dnsRecordDetailView"));
    QVBoxLayout* column = this->column();
    addHeader({.badge = badge_});
    addActions({edit_, delete_});

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    properties->addWidget(captionLabel(QStringLiteral("Name")));
    properties->addWidget(copyableValue(name_, copyName_));
    properties->addWidget(type_);
    properties->addWidget(ttl_);
    properties->addWidget(alias_);
    properties->addWidget(routing_);
    properties->addWidget(captionLabel(QStringLiteral("Values")));
    values_->setSpacing(4);
    properties->addLayout(values_);
    column->addStretch(1);

    connect(edit_, &QPushButton::clicked, this, &DNSRecordDetailView::openEditForm);
    connect(delete_, &QPushButton::clicked, this, &DNSRecordDetailView::confirmDelete);
}

void DNSRecordDetailView::setRecord(const DNSRecord& record, const QString& zoneId) {
    record_ = record;
    zoneId_ = zoneId;
    showHeader(qs(record.name));
    badge_->setText(qs(record.type));
    name_->setText(qs(record.name));
    copyName_->setValue(qs(record.name));
    type_->setValue(qs(record.type));
    ttl_->setValue(record.ttl ? QString::number(*record.ttl) : QStringLiteral("-"));
    alias_->setValue(aliasTargetText(record));
    alias_->setVisible(record.isAlias());
    routing_->setValue(routingText(record));
    routing_->setVisible(!record.routing.isSimple());

    while (QLayoutItem* item = values_->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    valueCopies_.clear();
    if (record.values.empty()) {
        auto* none = new QLabel(QStringLiteral("-"));
        none->setFont(monospacedFont());
        setSecondaryText(none);
        values_->addWidget(none);
    }
    for (const std::string& value : record.values) {
        auto* copy = new CopyButton(QStringLiteral("value"));
        copy->setValue(qs(value));
        valueCopies_.push_back(copy);
        values_->addWidget(copyableValue(new BoundedLabel(qs(value), PropertyRow::kValueLines), copy));
    }
}

QString DNSRecordDetailView::deleteMessage(const DNSRecord& record) {
    // A set of a routing policy is named with its identifier: only that set goes.
    const QString set = record.routing.setIdentifier
                            ? QStringLiteral(" (set \"") + qs(*record.routing.setIdentifier) + QStringLiteral("\")")
                            : QString();
    return QStringLiteral("Are you sure you want to delete ") + qs(record.type) + QStringLiteral(" record \"") +
           qs(record.name) + QStringLiteral("\"") + set + QStringLiteral("? This action cannot be undone.");
}

void DNSRecordDetailView::openEditForm() {
    if (!record_) return;
    form_ = new RecordFormView(records_, zoneId_, record_, window());
    form_->open();
}

void DNSRecordDetailView::confirmDelete() {
    if (!record_) return;
    confirmDeletion(QStringLiteral("Delete Record?"), deleteMessage(*record_),
                    [this, record = *record_, zone = zoneId_] { records_->deleteRecord(zone, record); });
}

void DNSRecordDetailView::closeDialogs() {
    if (form_) form_->reject();
    closeConfirmation();
}

RecordFormView* DNSRecordDetailView::editForm() const { return form_; }

}  // namespace pelko

#include "moc_DNSRecordDetailView.cpp"
