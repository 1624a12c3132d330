#pragma once
// The light / dark / system appearance. Qt 6.4 has no colour-scheme switch, so "system" means the
// palette the application had at start-up, and light and dark are Fusion palettes.
//
//   captureStartupAppearance();            // once, right after QApplication is made
//   applyAppearance(AppearanceMode::dark); // whenever the setting changes
//
// Widgets that paint with palette roles, SystemColors and pelkoIcon follow the change at once.

#include <QPalette>
#include <QString>

namespace pelko {

enum class AppearanceMode { system, light, dark };

// Remembers the style and palette the application started with. Later calls do nothing.
void captureStartupAppearance();

// The palette captured at start-up (what "system" applies).
QPalette startupPalette();

// Applies the appearance to the whole application. Widgets receive the new palette through the
// event loop.
void applyAppearance(AppearanceMode mode);
AppearanceMode currentAppearanceMode();

// The Fusion palettes used for light and dark.
QPalette lightPalette();
QPalette darkPalette();

// "system", "light", "dark" and back (the stored preference values); unknown text gives system.
QString appearanceModeRawValue(AppearanceMode mode);
AppearanceMode appearanceModeFromRawValue(const QString& rawValue);

}  // namespace pelko
