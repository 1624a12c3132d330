#pragma once
// What a screen reader is told of the frame's own buttons where the toolkit's reading would be
// wrong. A link to a resource (ResourceLinkButton) is a link named by the text it shows, whenever
// that changes (a name given while it was still empty, a caption, is only what an empty one is
// called), its second line its description. The segments of a picker of pages
// (SegmentedControl::setPicksPages: a bottom panel's tabs) are page tabs in a list of page tabs,
// the chosen one selected, where the toolkit reads a checkable button as a check box; the
// segments of any other picker are radio buttons, the chosen one checked. Each is focused only
// while it has the focus, and so is every picker's list of entries, a sheet's too: a picker's list
// keeps a current entry once it has closed (the one chosen, or the one a letter typed into the
// closed picker found), and a screen reader takes a list's current entry for the focused part,
// wherever the focus is, so each list lets go of it once closed (the picker makes its chosen entry
// the current one again as it opens). Every other list and table has a current entry only while it
// has the focus (it takes back the one it had as the focus returns), and a scroll area's viewport,
// which hands its focus on to the scroll area, is not read as focused beside it.
//
//   installAccessibleRoles();   // at the program's start, and in each control that needs it

namespace pelko {

// Tells the accessibility layer how to read them, and makes every picker polished from then on
// let go of its closed list's entry, and every other item view of its current entry while the
// focus is elsewhere; the program calls it at its start, and the controls as they
// are made (it acts once for the program).
void installAccessibleRoles();

}  // namespace pelko
