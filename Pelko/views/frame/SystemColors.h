#pragma once
// The named colours of the interface (green for running, red for failures...), in a light and a
// dark variant chosen from the current palette, plus the dimmed "secondary" text colour.
//
//   label->setStyleSheet(...);                       // no: use palettes or these colours
//   badge->setColor(systemColor(SystemColor::green));
//   QPalette p = label->palette(); p.setColor(QPalette::WindowText, secondaryTextColor()); ...
//
// Colours are looked up when painting, so a change of appearance shows at the next repaint.

#include "Pelko/models/NamedColor.h"

#include <QColor>
#include <QPalette>

class QWidget;

namespace pelko {

// The same cases the models choose from, so a model's colour needs no translation here.
using SystemColor = NamedColor;

// True when the palette's window colour is dark.
bool isDarkPalette(const QPalette& palette);
// Dark check against the application palette.
bool isDarkAppearance();

QColor systemColor(SystemColor color, bool dark);
QColor systemColor(SystemColor color);

// The dimmed foreground of captions and labels.
QColor secondaryTextColor(const QPalette& palette);
QColor secondaryTextColor();

// The faint fill behind grouped content (cards, boxes): the text colour at a low opacity, for both
// appearances.
QColor quaternaryFillColor(const QPalette& palette);

// Sets the widget's text colour (WindowText and Text roles) to `color`.
void setTextColor(QWidget* widget, const QColor& color);
// Makes the widget's text the dimmed secondary colour, following later palette changes.
void setSecondaryText(QWidget* widget);

}  // namespace pelko
