#include "Pelko/views/frame/SheetProgressLabel.h"

#include "Pelko/views/frame/FormSheet.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace pelko {

namespace {

QBoxLayout* layoutHolding(QLayout* layout, QWidget* widget) {
    if (layout == nullptr) return nullptr;
    if (layout->indexOf(widget) >= 0) return qobject_cast<QBoxLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        if (QBoxLayout* found = layoutHolding(layout->itemAt(i)->layout(), widget)) return found;
    }
    return nullptr;
}

}  // namespace

QLabel* addSheetProgressLabel(FormSheet* sheet, const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QStringLiteral("sheetProgressLabel"));
    setSecondaryText(label);
    label->setVisible(sheet->isBusy());
    if (QBoxLayout* row = layoutHolding(sheet->layout(), sheet->defaultButton())) {
        row->insertWidget(row->indexOf(sheet->defaultButton()), label);
    } else {
        label->setParent(sheet);
    }
    QObject::connect(sheet, &FormSheet::busyChanged, label, &QLabel::setVisible);
    return label;
}

}  // namespace pelko
