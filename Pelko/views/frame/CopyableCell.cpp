/*
 * Builds table cells through one helper that lays out an optional copy button and a selectable
 * label, both given the same text at creation.
 */
#include "Pelko/views/frame/CopyableCell.h"

#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>

namespace pelko {

namespace {

QWidget* cellWith(const QString& text, bool copyable, bool secret) {
    // Created without a parent, so the receiver has to take ownership; the layout makes the button
    // and label children of the cell.
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(4);
    if (copyable) {
        auto* copy = new CopyButton(QStringLiteral("value"));
        copy->setValue(text);
        copy->setSecret(secret);
        row->addWidget(copy);
    }
    QLabel* label = plainLabel(text);
    label->setFont(monospacedFont());
    label->setToolTip(text);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The stretch gives the label the spare width.
    row->addWidget(label, 1);
    return cell;
}

}  // namespace

QWidget* copyableCell(const QString& text, bool secret) { return cellWith(text, true, secret); }

QWidget* selectableCell(const QString& text) { return cellWith(text, false, false); }

}  // namespace pelko
