/*
 * Works out interface colours from a palette: fixed colours with a light and a dark variant,
 * chosen by how dark the window is, and text and fill colours mixed from the palette's own. The
 * overloads without a palette or a dark flag use the application's palette. Results are plain
 * values that do not follow later changes; setSecondaryText does, through an event filter on the
 * widget.
 */
#include "Pelko/views/frame/SystemColors.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace pelko {

QColor quaternaryFillColor(const QPalette& palette) {
    QColor fill = palette.color(QPalette::Active, QPalette::WindowText);
    // Nearly transparent, so the fill tints whatever lies behind it.
    fill.setAlphaF(0.06);
    return fill;
}

bool isDarkPalette(const QPalette& palette) {
    // Lightness runs from 0 to 255: a window of (30, 30, 30) has 30 and is dark, while exactly 128
    // counts as light.
    return palette.color(QPalette::Window).lightness() < 128;
}

bool isDarkAppearance() {
    return isDarkPalette(QApplication::palette());
}

QColor systemColor(SystemColor color, bool dark) {
    // The standard interface colours, light and dark variants.
    switch (color) {
    case SystemColor::red: return dark ? QColor(255, 69, 58) : QColor(255, 59, 48);
    case SystemColor::orange: return dark ? QColor(255, 159, 10) : QColor(255, 149, 0);
    case SystemColor::yellow: return dark ? QColor(255, 214, 10) : QColor(255, 204, 0);
    case SystemColor::green: return dark ? QColor(48, 209, 88) : QColor(52, 199, 89);
    case SystemColor::mint: return dark ? QColor(99, 230, 226) : QColor(0, 199, 190);
    case SystemColor::teal: return dark ? QColor(64, 200, 224) : QColor(48, 176, 199);
    case SystemColor::cyan: return dark ? QColor(100, 210, 255) : QColor(50, 173, 230);
    case SystemColor::blue: return dark ? QColor(10, 132, 255) : QColor(0, 122, 255);
    case SystemColor::indigo: return dark ? QColor(94, 92, 230) : QColor(88, 86, 214);
    case SystemColor::purple: return dark ? QColor(191, 90, 242) : QColor(175, 82, 222);
    case SystemColor::pink: return dark ? QColor(255, 55, 95) : QColor(255, 45, 85);
    case SystemColor::brown: return dark ? QColor(172, 142, 104) : QColor(162, 132, 94);
    case SystemColor::gray: return dark ? QColor(152, 152, 157) : QColor(142, 142, 147);
    }
    // Reached just for a value outside the cases above; it gets the light grey.
    return QColor(142, 142, 147);
}

QColor systemColor(SystemColor color) {
    return systemColor(color, isDarkAppearance());
}

// Returns an opaque mix: black on white gives 255 * 45 / 100 = 114 per channel, white on black
// 140. It reads the active group, so text does not shift when its window loses focus.
QColor secondaryTextColor(const QPalette& palette) {
    QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    // Halfway between text and background keeps contrast in both appearances.
    return QColor((text.red() * 55 + window.red() * 45) / 100, (text.green() * 55 + window.green() * 45) / 100,
                  (text.blue() * 55 + window.blue() * 45) / 100);
}

QColor secondaryTextColor() {
    return secondaryTextColor(QApplication::palette());
}

// Sets both roles because labels draw with WindowText, while views and text fields use Text.
void setTextColor(QWidget* widget, const QColor& color) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    widget->setPalette(p);
}

namespace {

// Re-derives the secondary colour whenever the application palette changes.
class SecondaryTextFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ApplicationPaletteChange) {
            if (auto* w = qobject_cast<QWidget*>(watched)) {
                setTextColor(w, secondaryTextColor(QApplication::palette()));
            }
        }
        // Returning false lets the widget handle the event too.
        return false;
    }
};

}  // namespace

void setSecondaryText(QWidget* widget) {
    // Done before the check below, so a repeated call still refreshes the colour.
    setTextColor(widget, secondaryTextColor(QApplication::palette()));
    // The property marks a widget that already has its filter; without it each call would add
    // another.
    if (widget->property("pelkoSecondaryText").toBool()) return;
    widget->setProperty("pelkoSecondaryText", true);
    // The widget is the filter's parent and deletes it.
    widget->installEventFilter(new SecondaryTextFilter(widget));
}

}  // namespace pelko
