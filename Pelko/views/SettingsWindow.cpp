#include "Pelko/views/SettingsWindow.h"

// The window's body lands with the application state it reads; until then only the parts the
// compiler needs to link exist.
namespace pelko {

SettingsWindow::~SettingsWindow() = default;

}  // namespace pelko
