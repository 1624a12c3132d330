/*
 * Makes property rows from entries and keeps pointers to them, in the order added, for refilling
 * and lookup; the widgets belong to their Qt parent.
 */
#include "Pelko/views/frame/PropertyRowList.h"

#include "Pelko/views/frame/PropertyRow.h"

#include <QVBoxLayout>

namespace pelko {

void PropertyRowList::add(QVBoxLayout* section, const Entries& entries, const QStringList& copyable) {
    for (const auto& [label, value] : entries) {
        PropertyRow* row = copyable.contains(label) ? new PropertyRow(label, value, label) : propertyRowBody(label, value);
        rows_.push_back(row);
        section->addWidget(row);
    }
}

void PropertyRowList::setValues(const Entries& entries) {
    // Stops at the shorter list: with 3 rows and 2 entries the third row keeps its old value.
    for (size_t i = 0; i < rows_.size() && i < entries.size(); ++i) rows_[i]->setValue(entries[i].second);
}

PropertyRow* PropertyRowList::row(const QString& label) const {
    for (PropertyRow* row : rows_) {
        if (row->label() == label) return row;
    }
    return nullptr;
}

}  // namespace pelko
