/*
 * Makes the line without a parent; the layout it joins takes ownership.
 */
#include "Pelko/views/frame/Divider.h"

#include <QFrame>

namespace pelko {

QFrame* horizontalDivider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace pelko
