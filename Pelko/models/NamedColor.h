#pragma once
// The standard named colours that models choose for a state (an endpoint's state, a badge...).
// The core stays free of any toolkit: the views turn each case into the colour of the current
// appearance (the views use this very enum as their SystemColor).

namespace pelko {

enum class NamedColor { red, orange, yellow, green, mint, teal, cyan, blue, indigo, purple, pink, brown, gray };

}  // namespace pelko
