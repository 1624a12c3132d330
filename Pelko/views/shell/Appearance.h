#pragma once
// The light / dark / system appearance. Qt 6.4 has no colour-scheme switch, so "system" means the
// palette the application had at start-up, and light and dark are Fusion palettes.
//
//   captureStartupAppearance();            // once, right after QApplication is made
//   applyAppearance(Appearance::dark);     // whenever the setting changes
//
// Widgets that paint with palette roles, SystemColors and pelkoIcon follow the change at once.

#include "Pelko/viewmodels/app/AppViewModel.h"

#include <QPalette>

namespace pelko {

// The application state's one appearance enum (its preference values are its raw values).
using Appearance = AppViewModel::Appearance;

// Remembers the style and palette the application started with. Later calls do nothing.
void captureStartupAppearance();

// The palette captured at start-up (what "system" applies).
QPalette startupPalette();

// Applies the appearance to the whole application. Widgets receive the new palette through the
// event loop.
void applyAppearance(Appearance appearance);
Appearance currentAppearance();

// The Fusion palettes used for light and dark.
QPalette lightPalette();
QPalette darkPalette();

}  // namespace pelko
