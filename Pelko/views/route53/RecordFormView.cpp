/*
 * Collects a name, a type, a TTL and values and turns them into one write on the record view
 * model. original_ decides the mode: without it the sheet creates, with an alias it is read-only,
 * and with any other record it edits. The value rows live in three parallel vectors, values_,
 * removes_ and valueRows_, where one index means the same row, so addValueRow and removeValueRow
 * change all three together. isValid() serves as the sheet's validator and is asked again by
 * save() before anything is read from the fields.
 */
#include "Pelko/views/route53/RecordFormView.h"

#include "Pelko/viewmodels/route53/RecordSetViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/route53/DNSRecordColumns.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelko {

const QStringList& RecordFormView::dnsTypes() {
    static const QStringList types{"A", "AAAA", "CNAME", "MX", "TXT", "NS", "SOA", "SRV", "CAA", "PTR"};
    return types;
}

// The pattern narrows what toLongLong would accept, such as surrounding spaces. "+300" gives 300;
// " 300" and "1.5" fail the pattern; "0" and "-5" pass it but fail the check for a positive value;
// "9223372036854775808" is one above the 64-bit maximum, so ok becomes false.
std::optional<std::int64_t> RecordFormView::parseTTL(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    if (!digits.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value <= 0) return std::nullopt;
    return value;
}

RecordFormView::RecordFormView(RecordSetViewModel* records, const QString& zoneId,
                               std::optional<DNSRecord> editingRecord, QWidget* parent)
    : FormSheet(editingRecord ? QStringLiteral("Edit Record") : QStringLiteral("Create Record"),
                editingRecord ? QStringLiteral("Update") : QStringLiteral("Create"), parent),
      records_(records),
      zoneId_(zoneId),
      original_(editingRecord),
      name_(new QLineEdit),
      type_(new QComboBox),
      ttl_(new QLineEdit(QStringLiteral("300"))),
      valuesBox_(new QWidget),
      addValue_(new QToolButton) {
    setObjectName(QStringLiteral("recordFormView"));
    setFixedSize(400, 480);
    name_->setObjectName(QStringLiteral("nameField"));
    ttl_->setObjectName(QStringLiteral("ttlField"));
    type_->setObjectName(QStringLiteral("typePicker"));
    type_->addItems(dnsTypes());
    formLayout()->addRow(QStringLiteral("Name"), name_);
    formLayout()->addRow(QStringLiteral("Type"), type_);
    formLayout()->addRow(QStringLiteral("TTL (seconds)"), ttl_);

    auto* heading = new QLabel(QStringLiteral("Values"));
    contentLayout()->addWidget(heading);
    auto* valuesColumn = new QVBoxLayout(valuesBox_);
    valuesColumn->setContentsMargins(0, 0, 0, 0);
    contentLayout()->addWidget(valuesBox_);
    addValue_->setObjectName(QStringLiteral("addValueButton"));
    addValue_->setText(QStringLiteral("Add Value"));
    addValue_->setIcon(pelkoIcon(QStringLiteral("plus.circle")));
    addValue_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addValue_->setAutoRaise(true);
    contentLayout()->addWidget(addValue_);
    connect(addValue_, &QToolButton::clicked, this, [this] { addValueRow(); });

    if (editingRecord) {
        name_->setText(qs(editingRecord->name));
        // A type outside the picker's list is kept and sent unless another is picked.
        if (type_->findText(qs(editingRecord->type)) < 0) type_->addItem(qs(editingRecord->type));
        // A combo box that is not editable ignores a text missing from its items, so an unlisted
        // type has to be added before this call.
        type_->setCurrentText(qs(editingRecord->type));
        // A set without a TTL, which ttl_ cannot show, appears with 300, the same number a new
        // record starts with.
        ttl_->setText(QString::number(editingRecord->ttl.value_or(300)));
        for (const std::string& value : editingRecord->values) addValueRow(qs(value));
        showKeptMembers(*editingRecord);
    }
    // There is at least one value row from the start, for a new record as well as for a set read
    // without values; removeValueRow keeps it that way.
    if (values_.empty()) addValueRow();
    if (isReadOnly()) {
        // The alias target cannot be edited here: nothing of the set can, so nothing is sent.
        for (QWidget* field : std::initializer_list<QWidget*>{name_, type_, ttl_, valuesBox_, addValue_})
            field->setEnabled(false);
        heading->hide();
        valuesBox_->hide();
        addValue_->hide();
    }

    setValidator([this] { return isValid(); });
    // Only fields that isValid() reads are watched. The type has no influence on validity, and
    // each value field is watched by addValueRow.
    watch(name_);
    watch(ttl_);
    // Without a view model the sheet still opens, but save() returns without sending. An error the
    // list already holds is shown in the sheet as it opens.
    if (records_) {
        followBusyOf(records_);
        if (records_->errorMessage()) setErrorText(records_->errorMessage());
    }
    connect(this, &FormSheet::submitted, this, &RecordFormView::save);
}

bool RecordFormView::isReadOnly() const { return original_ && original_->isAlias(); }

// Both parts can apply to one record: an alias with weighted routing gets an alias row and a
// routing row, but only the alias note, because nothing of it can be edited. A record with neither
// returns early and leaves note_ null.
void RecordFormView::showKeptMembers(const DNSRecord& record) {
    QString note;
    if (record.isAlias()) {
        auto* alias = plainLabel(aliasTargetText(record));
        alias->setObjectName(QStringLiteral("aliasTargetLabel"));
        // QLabel guesses the format by default; PlainText makes it show the record's text
        // literally, even if it looks like markup.
        alias->setTextFormat(Qt::PlainText);
        alias->setWordWrap(true);
        alias->setTextInteractionFlags(Qt::TextSelectableByMouse);
        formLayout()->addRow(QStringLiteral("Alias Target"), alias);
        note = QStringLiteral("This record is an alias. Its target cannot be edited here, so the record is shown "
                              "read-only.");
    }
    if (!record.routing.isSimple()) {
        auto* routing = plainLabel(routingText(record));
        routing->setObjectName(QStringLiteral("routingLabel"));
        routing->setTextFormat(Qt::PlainText);
        routing->setWordWrap(true);
        formLayout()->addRow(QStringLiteral("Routing"), routing);
        if (!record.isAlias()) note = QStringLiteral("The routing settings are kept as they are.");
    }
    if (note.isEmpty()) return;
    note_ = captionLabel(note);
    note_->setObjectName(QStringLiteral("keptMembersNote"));
    note_->setWordWrap(true);
    formLayout()->addRow(note_);
}

void RecordFormView::addValueRow(const QString& text) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* field = new QLineEdit(text);
    field->setPlaceholderText(QStringLiteral("Value"));
    field->setAccessibleName(QStringLiteral("Value"));
    auto* remove = new QToolButton;
    remove->setIcon(pelkoIcon(QStringLiteral("minus.circle.fill")));
    remove->setAutoRaise(true);
    remove->setToolTip(QStringLiteral("Remove value"));
    layout->addWidget(field, 1);
    layout->addWidget(remove);
    valuesBox_->layout()->addWidget(row);
    values_.push_back(field);
    removes_.push_back(remove);
    valueRows_.push_back(row);
    // The index is looked up at the click because removals shift it: after row 0 of three goes,
    // the row that was 2 is at 1. The captured widget pointer stays the same.
    connect(remove, &QToolButton::clicked, this, [this, row] {
        for (size_t i = 0; i < valueRows_.size(); ++i)
            if (valueRows_[i] == row) return removeValueRow(static_cast<int>(i));
    });
    watch(field);
    refreshRemoveButtons();
    revalidate();
}

void RecordFormView::removeValueRow(int row) {
    // The last remaining row cannot be removed, and an index out of range is ignored.
    if (values_.size() < 2 || row < 0 || row >= static_cast<int>(values_.size())) return;
    const auto at = static_cast<size_t>(row);
    // The call usually comes from the clicked signal of a button inside this row, so deleting the
    // row at once would destroy the sender while it is still emitting. deleteLater waits for the
    // event loop, and hide() takes the row off the screen until then.
    valueRows_[at]->deleteLater();
    valueRows_[at]->hide();
    values_.erase(values_.begin() + row);
    removes_.erase(removes_.begin() + row);
    valueRows_.erase(valueRows_.begin() + row);
    refreshRemoveButtons();
    revalidate();
}

// With a single row its button is hidden, in step with the guard in removeValueRow.
void RecordFormView::refreshRemoveButtons() {
    for (QToolButton* remove : removes_) remove->setVisible(removes_.size() >= 2);
}

// An alias is never valid, which is what stops a read-only sheet from submitting. For the others
// one value that is not blank is enough; blank rows beside it do no harm.
bool RecordFormView::isValid() const {
    if (isReadOnly()) return false;
    if (trimmedSpacesAndTabs(name_->text()).isEmpty() || !parseTTL(ttl_->text())) return false;
    for (const QLineEdit* value : values_)
        if (!trimmedSpacesAndTabs(value->text()).isEmpty()) return true;
    return false;
}

void RecordFormView::save() {
    // records_ is a QPointer and turns null if the view model is destroyed while the sheet is
    // open. Passing isValid() also guarantees that the TTL parses, so the optional can be
    // dereferenced below.
    if (!records_ || !isValid()) return;
    const std::string name = utf8(trimmedSpacesAndTabs(name_->text()));
    const std::string type = utf8(type_->currentText());
    const std::int64_t ttl = *parseTTL(ttl_->text());
    std::vector<std::string> values;
    // Trimming serves only the blank test: a value of two spaces is dropped, while " a " is sent
    // with its spaces.
    for (const QLineEdit* value : values_)
        if (!trimmedSpacesAndTabs(value->text()).isEmpty()) values.push_back(utf8(value->text()));
    if (!original_) {
        // The fields are captured by copy because the request can outlast this call of save().
        runOperation([this, name, type, ttl, values](OperationDone done) {
            records_->saveRecord(zoneId_, name, type, ttl, values,
                                 [done](AsyncResult<void> result) { done(failureText(result)); });
        });
        return;
    }
    // An edit keeps every member the form does not show (set identifier, routing, health check) and
    // replaces the set AWS has, exactly as read, in one batch.
    DNSRecord updated = *original_;
    updated.name = name;
    updated.type = type;
    updated.ttl = ttl;
    updated.values = values;
    // The whole record is compared after blank values were dropped, so adding an empty row and
    // pressing "Update" can still count as no change and just closes the sheet.
    if (updated == *original_) return accept();
    runOperation([this, updated](OperationDone done) {
        records_->replaceRecord(zoneId_, *original_, updated,
                                [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

#include "moc_RecordFormView.cpp"
