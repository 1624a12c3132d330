/*
 * Moves the focus on when Return is pressed in a cell, using an event filter that is a child of
 * the cell and consumes the key before the cell handles it.
 */
#include "Pelko/views/frame/RowCells.h"

#include <QEvent>
#include <QKeyEvent>

namespace pelko {

namespace {

class ReturnMovesOn : public QObject {
public:
    ReturnMovesOn(QWidget* cell, std::function<QWidget*()> next) : QObject(cell), next_(std::move(next)) {
        cell->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !isCellReturn(*static_cast<QKeyEvent*>(event))) return false;
        // Asked at each key press, so the answer may change as rows come and go.
        QWidget* next = next_ ? next_() : nullptr;
        if (next && next->isVisible() && next->isEnabled() && next->focusPolicy() != Qt::NoFocus)
            next->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    std::function<QWidget*()> next_;
};

}  // namespace

bool isCellReturn(const QKeyEvent& event) {
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
    // Shift and the keypad modifier are let through, so Shift+Return finishes a cell too.
    return !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

void returnMovesToNextCell(QWidget* cell, std::function<QWidget*()> next) {
    new ReturnMovesOn(cell, std::move(next));
}

}  // namespace pelko
