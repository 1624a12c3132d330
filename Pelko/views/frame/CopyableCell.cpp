#include "Pelko/views/frame/CopyableCell.h"

#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>

namespace pelko {

namespace {

QWidget* cellWith(const QString& text, bool copyable) {
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(4);
    if (copyable) {
        auto* copy = new CopyButton(QStringLiteral("value"));
        copy->setValue(text);
        row->addWidget(copy);
    }
    QLabel* label = plainLabel(text);
    label->setFont(monospacedFont());
    label->setToolTip(text);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    row->addWidget(label, 1);
    return cell;
}

}  // namespace

QWidget* copyableCell(const QString& text) { return cellWith(text, true); }

QWidget* selectableCell(const QString& text) { return cellWith(text, false); }

}  // namespace pelko
