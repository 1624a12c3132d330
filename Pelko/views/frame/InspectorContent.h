#pragma once
// Inspectors rebuild their rows whenever the shown resource changes.
//
//   QVBoxLayout* column = replaceInspectorContent(layout_, content_);
//   column->addWidget(new PropertyRow(...));

#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace pelko {

// Swaps `content` for a fresh widget with an empty column (12 px margins, 16 px apart), added to
// `host`. The old content leaves the widget tree at once, so nothing finds its stale rows, and is
// deleted later, since a signal of one of its rows may be what led here. Returns the column.
QVBoxLayout* replaceInspectorContent(QVBoxLayout* host, QWidget*& content);

// Adds a section to an inspector's column: `heading`, then the rows, 12 px apart, that the caller
// adds to the returned box.
QVBoxLayout* addInspectorSection(QVBoxLayout* column, const QString& heading);

}  // namespace pelko
