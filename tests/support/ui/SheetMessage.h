#pragma once
// Where a sheet's message (FormSheet's error line) stands once the sheet is laid out at the size it
// has: within the sheet, above its buttons, its lines drawn whole.
//
//   EXPECT_EQ(test::sheetMessageOutOfView(sheet), "");

#include "Pelko/views/frame/ElidedLabel.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QPushButton>
#include <QRect>

#include <string>

namespace pelko::test {

// "" when the message shows whole within the sheet and above its buttons, else what is wrong.
inline std::string sheetMessageOutOfView(FormSheet* sheet) {
    // The layout requests the message's row made, as the event loop would deliver them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    sheet->layout()->activate();
    auto* label = sheet->findChild<ElidedLabel*>(QStringLiteral("sheetErrorLabel"));
    if (!label || !label->isVisible()) return "no message shows";
    const QRect shown(label->mapTo(sheet, QPoint(0, 0)), label->size());
    const int buttonsTop = sheet->defaultButton()->mapTo(sheet, QPoint(0, 0)).y();
    std::string problems;
    if (!sheet->rect().contains(shown)) problems += "outside the sheet; ";
    if (shown.bottom() >= buttonsTop) problems += "not above the buttons; ";
    if (label->visibleLines().join(QString()) != label->text()) problems += "cut; ";
    if (shown.height() < label->heightForWidth(label->width())) problems += "lower than its lines; ";
    if (!problems.empty()) {
        problems += "message at y " + std::to_string(shown.top()) + "-" + std::to_string(shown.bottom()) + ", buttons at " +
                    std::to_string(buttonsTop) + ", sheet " + std::to_string(sheet->height()) + " high";
    }
    return problems;
}

}  // namespace pelko::test
