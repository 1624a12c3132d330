#pragma once
// The inspector of one record set, on both Route 53 screens: its name (with a copy button), type,
// TTL ("-" when it has none), alias target and routing (each only when the set has one) and values
// (each with a copy button, "-" when it has none), "Edit",
// which opens the record form for it, and "Delete", which asks "Delete Record?" first. The delete
// and its follow-up belong to the screen's record list (the hosted-zone screen takes the set off
// the page; the record-set screen reads page 1 again). A confirmation answered after the profile
// changed sends nothing.

#include "Pelko/models/route53/DNSRecord.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <QPointer>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace pelko {

class CapsuleBadge;
class CopyButton;
class PropertyRow;
class RecordFormView;
class RecordSetViewModel;

class DNSRecordDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit DNSRecordDetailView(RecordSetViewModel* records, QWidget* parent = nullptr);

    // The record shown and the zone that holds it.
    void setRecord(const DNSRecord& record, const QString& zoneId);

    static QString deleteMessage(const DNSRecord& record);

    QPushButton* editButton() const { return edit_; }
    CopyButton* copyNameButton() const { return copyName_; }
    PropertyRow* ttlRow() const { return ttl_; }
    PropertyRow* aliasRow() const { return alias_; }
    PropertyRow* routingRow() const { return routing_; }
    const std::vector<CopyButton*>& valueCopyButtons() const { return valueCopies_; }
    RecordFormView* editForm() const;

    void openEditForm();
    void confirmDelete();
    // Closes an open edit form or confirmation (the profile changed under them).
    void closeDialogs();

private:
    RecordSetViewModel* records_;
    std::optional<DNSRecord> record_;
    QString zoneId_;
    CapsuleBadge* badge_;
    QPushButton* edit_;
    QPushButton* delete_;
    QLabel* name_;
    CopyButton* copyName_;
    PropertyRow* type_;
    PropertyRow* ttl_;
    PropertyRow* alias_;
    PropertyRow* routing_;
    QVBoxLayout* values_;
    std::vector<CopyButton*> valueCopies_;
    QPointer<RecordFormView> form_;
};

}  // namespace pelko
