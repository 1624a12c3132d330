/*
 * Puts a caption above a value and, on request, a copy button beside it, and offers small builders
 * for the other parts of an inspector. The value label is the only store of the value: value(),
 * the copy button and "Show all" read its text when asked, so setValue has nothing else to update
 * but the copy button's visibility. Rows are found again by their caption's text, which does not
 * change after construction.
 */
#include "Pelko/views/frame/PropertyRow.h"

#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/FieldNames.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

PropertyRow::PropertyRow(const QString& label, const QString& value, QWidget* parent)
    : PropertyRow(label, value, QString(), parent) {}

PropertyRow::PropertyRow(const QString& label, const QString& value, const QString& copyName, QWidget* parent)
    : QWidget(parent), label_(new QLabel(label)), value_(new BoundedLabel(value, kValueLines)) {
    // value_ is declared as a plain QLabel but always holds the BoundedLabel made above, which is
    // what makes this cast, and the one in setValue, valid.
    auto* bounded = static_cast<BoundedLabel*>(value_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    label_->setTextFormat(Qt::PlainText);
    label_->setFont(captionFont());
    label_->setTextInteractionFlags(Qt::NoTextInteraction);
    setSecondaryText(label_);
    label_->setObjectName(QStringLiteral("propertyLabel"));

    value_->setTextFormat(Qt::PlainText);
    value_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    value_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    value_->setWordWrap(true);
    value_->setCursor(Qt::IBeamCursor);
    value_->setObjectName(QStringLiteral("propertyValue"));

    column->addWidget(label_);
    if (copyName.isEmpty()) {
        column->addWidget(value_);
    } else {
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(value_, 0, Qt::AlignVCenter);
        copy_ = new CopyButton(copyName);
        // Reads the label at the time of copying, not the constructor's `value`, so a later
        // setValue is what gets copied.
        copy_->setValueProvider([this] { return value_->text(); });
        copy_->setVisible(value != QLatin1String("-"));
        row->addWidget(copy_, 0, Qt::AlignVCenter);
        // Takes up the spare width, so the button stays next to a short value instead of moving to
        // the far edge.
        row->addStretch(1);
        column->addLayout(row);
    }
    // The qualification is needed: inside the class the plain name means the member
    // showAllButton(), which hides the free function.
    showAll_ = pelko::showAllButton(label, [this] { return value_->text(); });
    column->addWidget(showAll_, 0, Qt::AlignLeft);
    showAllWhileCut(bounded, showAll_);
}

QString PropertyRow::label() const {
    return label_->text();
}

QString PropertyRow::value() const {
    return value_->text();
}

void PropertyRow::setValue(const QString& value) {
    // Through BoundedLabel, which tells "Show all" whether the new value is cut.
    static_cast<BoundedLabel*>(value_)->setText(value);
    // A row made without a copy name has no button at all, and no later value gives it one.
    if (copy_) copy_->setVisible(value != QLatin1String("-"));
}

PropertyRow* propertyRowLabelled(const QWidget* root, const QString& label) {
    // Searches all levels below `root`, hidden rows included; of several rows with the same label
    // the first found wins.
    for (PropertyRow* row : root->findChildren<PropertyRow*>()) {
        if (row->label() == label) return row;
    }
    return nullptr;
}

PropertyRow* propertyRowBody(const QString& label, const QString& value) {
    return new PropertyRow(label, value);
}

QWidget* propertyBlock(const QString& label, QWidget* content) {
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("block:") + label);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(captionLabel(label));
    // The layout makes `content` a child of the block, so it is deleted with it.
    column->addWidget(content);
    // A switch or field in the block is named by the caption for a screen reader.
    nameUnnamedFields(block);
    keepFieldsNamed(block);
    return block;
}

QLabel* sectionHeading(const QString& text) {
    auto* heading = new QLabel(text);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(headlineFont());
    heading->setObjectName(QStringLiteral("sectionHeading"));
    return heading;
}

}  // namespace pelko

#include "moc_PropertyRow.cpp"
