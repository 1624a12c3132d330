#pragma once
// The sheet that creates ("Create Record") or edits ("Edit Record") a record set of a hosted zone:
// name, type, TTL and any number of values. A new record is written with one upsert into the zone
// it was opened for; an edit deletes the set exactly as it was read and creates the edited one in
// one atomic batch, carrying over every member the form does not show (set identifier, weight,
// region, failover, location, health check...), which it lists read-only with a note. An alias set
// opens read-only (its target shown, nothing to send). Pressing "Update" with nothing changed
// sends nothing. Both Route 53 screens use it with their record list: the list reads the zone's
// first page again after the change. The sheet closes or shows the error by its own outcome.
//
// Validity: the name trimmed of spaces and tabs (not line breaks) is not empty; one value is not
// blank; the TTL, as typed, is a whole number above 0 within 64 bits. Values go as typed, blank
// ones left out.

#include "Pelko/models/route53/DNSRecord.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace pelko {

class RecordSetViewModel;

class RecordFormView : public FormSheet {
    Q_OBJECT
public:
    // The types the picker offers, in order.
    static const QStringList& dnsTypes();
    // The TTL `text` stands for: an optional sign and digits, within 64 bits, above 0.
    static std::optional<std::int64_t> parseTTL(const QString& text);

    RecordFormView(RecordSetViewModel* records, const QString& zoneId, std::optional<DNSRecord> editingRecord,
                   QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    QComboBox* typePicker() const { return type_; }
    QLineEdit* ttlField() const { return ttl_; }
    const std::vector<QLineEdit*>& valueFields() const { return values_; }
    QToolButton* removeButton(int row) const { return removes_.at(static_cast<size_t>(row)); }
    QToolButton* addValueButton() const { return addValue_; }
    void addValueRow(const QString& text = {});
    void removeValueRow(int row);

    // The note under the members an edit keeps as they are; nullptr for a plain set.
    QLabel* keptMembersNote() const { return note_; }

private:
    bool isReadOnly() const;
    void showKeptMembers(const DNSRecord& record);
    bool isValid() const;
    void save();
    void refreshRemoveButtons();

    QPointer<RecordSetViewModel> records_;
    QString zoneId_;
    std::optional<DNSRecord> original_;
    QLabel* note_ = nullptr;
    QLineEdit* name_;
    QComboBox* type_;
    QLineEdit* ttl_;
    QWidget* valuesBox_;
    std::vector<QLineEdit*> values_;
    std::vector<QToolButton*> removes_;
    std::vector<QWidget*> valueRows_;
    QToolButton* addValue_;
};

}  // namespace pelko
