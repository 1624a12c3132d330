#pragma once
// Icons by symbol name. Screens name their icons by the same symbol names throughout ("plus",
// "trash", "arrow.clockwise", "doc.on.doc"...); pelkoIcon maps them to icons of the Adwaita theme
// and tints them for the current appearance, so a dark palette gets light glyphs.
//
//   button->setIcon(pelkoIcon("arrow.clockwise"));                   // follows the palette
//   icon->setPixmap(pelkoIcon("checkmark", systemColor(SystemColor::green)).pixmap(16, 16));
//
// An unknown name, or a theme that is not installed, still gives a visible glyph (a generic icon,
// or a drawn circle), so no button is ever blank. Call installIconTheme() once at start-up (the
// application and the test main do) before the first icon is made.

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <optional>

namespace pelko {

// Sets the Adwaita theme and puts /usr/share/icons on the theme search path (also offscreen).
void installIconTheme();

// The icon for a symbol name, tinted with the palette's text colour (disabled: its disabled text
// colour; selected: its highlighted text colour).
QIcon pelkoIcon(const QString& symbolName);
// The icon in a fixed colour (the white glyphs of the error banner, the green checkmark).
QIcon pelkoIcon(const QString& symbolName, const QColor& color);

// The theme icon name a symbol maps to; empty when the symbol is not in the table.
QString themeIconName(const QString& symbolName);
// Every symbol name of the table.
QStringList knownSymbolNames();
// The theme icon used for symbols outside the table.
QString fallbackThemeIconName();

}  // namespace pelko
