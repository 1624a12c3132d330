#pragma once
// Outside text (a resource, tag, profile, folder or key name, a value) on a control that reads "&"
// as the mark of a shortcut letter: a button, a menu entry, a tab, a check box, a radio button, a
// group box's title, a label that is another widget's buddy. Set as it stands, "R&D notes" would
// be drawn "RD notes" with the D underlined and take Alt+D; through shownAsWritten it is drawn and
// heard as written, and takes no key.
//
//   segment->setText(shownAsWritten(qs(folder.name)));
//   menu->addAction(shownAsWritten(qs(profile.name)));
//
// What a screen reader is told of such a control is the toolkit's reading of its text, which takes
// "&&" for one "&": it hears the name as written too. A plain label, an accessible name, a tooltip,
// a window title and a table cell show "&" as it is and never take this.

#include <QString>

namespace pelko {

// `text` with every "&" doubled, so that none marks a shortcut letter.
QString shownAsWritten(const QString& text);

// What such a control shows of its text `controlText`: an "&" that marks a letter left out, "&&"
// as one "&" (the inverse of shownAsWritten).
QString shownText(const QString& controlText);

}  // namespace pelko
