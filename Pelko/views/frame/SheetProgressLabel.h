#pragma once
// The progress text some sheets show beside their spinner while the work runs ("Creating...",
// "Associating..."): a callout-sized, dimmed label placed just before the sheet's default button.

#include <QString>

class QLabel;

namespace pelko {

class FormSheet;

// Adds the label to the sheet's button row and returns it; it shows while the sheet is busy.
QLabel* addSheetProgressLabel(FormSheet* sheet, const QString& text);

}  // namespace pelko
