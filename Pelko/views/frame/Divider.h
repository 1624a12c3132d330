#pragma once
// The thin sunken horizontal line that parts the blocks of a screen, a sheet or an inspector.

class QFrame;

namespace pelko {

QFrame* horizontalDivider();

}  // namespace pelko
