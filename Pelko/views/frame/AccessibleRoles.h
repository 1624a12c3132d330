#pragma once
// What a screen reader is told of the frame's own buttons where the toolkit's reading would be
// wrong. A link to a resource (ResourceLinkButton) is a link named by the text it shows, whenever
// that changes (a name given while it was still empty, a caption, is only what an empty one is
// called), its second line its description. It is focused only while it has the focus.

namespace pelko {

// Tells the accessibility layer how to read them; the controls call it as they are made (it acts
// once for the program).
void installAccessibleRoles();

}  // namespace pelko
