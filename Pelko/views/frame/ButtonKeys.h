#pragma once
// Return (or Enter) on a focused button presses it, as Space does, everywhere in the application.
// Qt leaves Return to a button only when it is a dialog's default one; any other button hands it
// on, to nobody in a window ("Add Row" does nothing) or to the dialog, which presses its default
// button (Return on a focused "Cancel" would submit the sheet). Check boxes and radio buttons keep
// Return as a field does: in a sheet it presses the default button. Installed once on the
// application.
//
//   installReturnPressesButtons();   // at the start, after the QApplication exists

namespace pelko {

// Makes Return and Enter press the focused button (once; later calls do nothing).
void installReturnPressesButtons();

}  // namespace pelko
