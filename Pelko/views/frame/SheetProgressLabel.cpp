/*
 * Makes a plain-text label in a sheet's button row whose visibility follows the sheet's busy
 * state.
 */
#include "Pelko/views/frame/SheetProgressLabel.h"

#include "Pelko/views/frame/FormSheet.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QLabel>

namespace pelko {

QLabel* addSheetProgressLabel(FormSheet* sheet, const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QStringLiteral("sheetProgressLabel"));
    setSecondaryText(label);
    // busyChanged tells only of later changes, so the present state is read once here.
    label->setVisible(sheet->isBusy());
    sheet->addButtonRowWidget(label);
    QObject::connect(sheet, &FormSheet::busyChanged, label, &QLabel::setVisible);
    return label;
}

}  // namespace pelko
