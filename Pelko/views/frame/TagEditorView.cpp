/*
 * Runs one input row whose button state is recomputed in a single place, refresh(), from the typed
 * key, the set of known keys and three flags. Keystrokes in the key field and the setters that
 * feed that state all end there. A click on the button goes to add(), which passes the trimmed
 * texts to the callback and then empties the fields for the next entry. An addition does not
 * extend the key set; that changes only through setExistingKeys().
 */
#include "Pelko/views/frame/TagEditorView.h"

#include "Pelko/viewmodels/shared/TextTrimming.h"
#include "Pelko/views/frame/RowCells.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace pelko {

QString tagDeleteConfirmationText(const QString& key) {
    return QStringLiteral("Are you sure you want to delete the tag \"") + key + QStringLiteral("\"?");
}

TagEditorView::TagEditorView(QWidget* parent)
    : QWidget(parent), key_(new QLineEdit), value_(new QLineEdit), add_(new QPushButton(QStringLiteral("Add"))) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    key_->setPlaceholderText(QStringLiteral("Key"));
    key_->setMaximumWidth(120);
    key_->setObjectName(QStringLiteral("tagKeyField"));
    key_->setAccessibleName(key_->placeholderText());
    value_->setPlaceholderText(QStringLiteral("Value"));
    value_->setMaximumWidth(160);
    value_->setObjectName(QStringLiteral("tagValueField"));
    value_->setAccessibleName(value_->placeholderText());
    // In a dialog, Return presses an auto-default button; switching that off keeps Return in the
    // fields from adding a tag.
    add_->setAutoDefault(false);
    add_->setDefault(false);
    add_->setObjectName(QStringLiteral("tagAddButton"));
    row->addWidget(key_, 0, Qt::AlignVCenter);
    row->addWidget(value_, 0, Qt::AlignVCenter);
    row->addWidget(add_, 0, Qt::AlignVCenter);
    row->addStretch(1);

    // Return adds nothing: it moves on from the key to the value, and from the value to "Add".
    returnMovesToNextCell(key_, [this] { return value_; });
    returnMovesToNextCell(value_, [this] { return add_; });

    connect(key_, &QLineEdit::textChanged, this, &TagEditorView::refresh);
    connect(add_, &QPushButton::clicked, this, &TagEditorView::add);
    refresh();
}

TagEditorView::TagEditorView(const QSet<QString>& existingKeys, OnAdd onAdd, QWidget* parent)
    : TagEditorView(parent) {
    onAdd_ = std::move(onAdd);
    setExistingKeys(existingKeys);
}

void TagEditorView::setExistingKeys(const QSet<QString>& keys) {
    existingKeys_ = keys;
    refresh();
}

// With "env" known, " env " is refused because the trimmed text is compared, while "Env" is
// accepted.
bool TagEditorView::canAdd() const {
    const QString key = trimmedText(key_->text());
    return !key.isEmpty() && !existingKeys_.contains(key);
}

void TagEditorView::setAddBlocked(bool blocked) {
    if (blocked == addBlocked_) return;
    addBlocked_ = blocked;
    refresh();
}

void TagEditorView::setBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    refresh();
}

void TagEditorView::setWaitsWhileBusy(bool waits) {
    if (waits == waitsWhileBusy_) return;
    waitsWhileBusy_ = waits;
    refresh();
}

void TagEditorView::add() {
    const QString key = trimmedText(key_->text());
    const QString value = trimmedText(value_->text());
    // The texts were copied before this call, so the callback may touch the fields; with no
    // callback set, the fields are emptied all the same.
    if (onAdd_) onAdd_(key, value);
    // Emptying the key fires textChanged, so refresh() disables the button until a new key is
    // typed.
    key_->clear();
    value_->clear();
    key_->setFocus(Qt::OtherFocusReason);
}

void TagEditorView::reset() {
    key_->clear();
    value_->clear();
}

void TagEditorView::refresh() {
    add_->setEnabled(canAdd() && !addBlocked_ && !(busy_ && waitsWhileBusy_));
}

void TagEditorView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    key_->setFocus(Qt::OtherFocusReason);
}

}  // namespace pelko

#include "moc_TagEditorView.cpp"
