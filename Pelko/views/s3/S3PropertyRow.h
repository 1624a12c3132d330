#pragma once
// The label/value row of both S3 inspectors: the shared inspector row (the label as a caption
// above the value in the monospaced font, the value selectable as plain text).

#include "Pelko/models/TagMap.h"
#include "Pelko/viewmodels/shared/SideFetch.h"
#include "Pelko/views/frame/PropertyRow.h"

namespace pelko {

class TagSection;

class S3PropertyRow : public PropertyRow {
    Q_OBJECT
public:
    using PropertyRow::PropertyRow;
};

// A spinner centred across the inspector's width (a section that is loading).
QWidget* centredSpinner(int diameter = 16);
// A plain-text note in the secondary colour ("No bucket policy", a footer count).
QLabel* secondaryNote(const QString& text = {});
// The tags as loaded, or the spinner while they load.
void showTags(TagSection* section, const SideFetch<TagMap>& tags);
// A card of rows on a faint rounded background (a CORS rule, a lifecycle rule).
QWidget* inspectorCard(QWidget* content);

}  // namespace pelko
