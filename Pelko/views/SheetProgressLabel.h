#pragma once
// The progress text some sheets show beside their spinner while the work runs ("Creating...",
// "Associating..."): a callout-sized, dimmed label placed just before the sheet's default button.

#include <QString>

class QLabel;

namespace pelko {

class FormSheet;

// Adds the (hidden) label to the sheet's button row and returns it; the sheet shows and hides it.
QLabel* addSheetProgressLabel(FormSheet* sheet, const QString& text);

}  // namespace pelko
