#pragma once
// The label/value rows of an inspector section whose labels stay while the shown resource changes:
// made once from a list of (label, value) entries, refilled from the same list for each resource.
//
//   std::vector<std::pair<QString, QString>> entries(const Group& g) { return {{"Family", ...}, ...}; }
//   rows_.add(addInspectorSection(column, "Properties"), entries(Group{}));
//   ...
//   rows_.setValues(entries(group));          // whenever the shown group changes
//   rows_.row("ARN");                          // a row by its label, nullptr when none

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QVBoxLayout;

namespace pelko {

class PropertyRow;

class PropertyRowList {
public:
    using Entries = std::vector<std::pair<QString, QString>>;

    // Adds one row per entry to `section`, in order; the rows whose labels `copyable` lists get a
    // copy button named after their label ("ARN": "Copy ARN").
    void add(QVBoxLayout* section, const Entries& entries, const QStringList& copyable = {});
    // The values of `entries`, in the order of the rows (the labels are not looked at).
    void setValues(const Entries& entries);
    PropertyRow* row(const QString& label) const;

private:
    std::vector<PropertyRow*> rows_;
};

}  // namespace pelko
