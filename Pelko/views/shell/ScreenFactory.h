#pragma once
// The screen switch of the main window: one new screen for a navigation item. The main window
// calls it when an item is selected and destroys the screen when another item (or none) is
// selected, so a screen and its view model live exactly as long as they are shown.
//
// Every screen is built from the shared application state alone and creates its own view model.
// A screen that does not exist yet is a placeholder naming it.

#include "Pelko/models/NavigationItem.h"

class QWidget;

namespace pelko {

class AppViewModel;

QWidget* makeScreen(NavigationItem item, AppViewModel& app, QWidget* parent = nullptr);

}  // namespace pelko
