#pragma once
// Inspectors rebuild their rows whenever the shown resource changes.
//
//   QVBoxLayout* column = replaceInspectorContent(layout_, content_);
//   column->addWidget(new PropertyRow(...));

#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <initializer_list>

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace pelko {

// Gives `inspector` its column: 12 px margins, rows 16 px apart. Returns the column.
//
//   QVBoxLayout* column = inspectorColumn(this);
//   addResourceHeader(column, title_, idLabel_, badge_);
QVBoxLayout* inspectorColumn(QWidget* inspector);

// Swaps `content` for a fresh widget with an empty inspector column, added to
// `host`. The old content leaves the widget tree at once, so nothing finds its stale rows, and is
// deleted later, since a signal of one of its rows may be what led here. Returns the column.
QVBoxLayout* replaceInspectorContent(QVBoxLayout* host, QWidget*& content);

// Adds a section to an inspector's column: `heading`, then the rows, 12 px apart, that the caller
// adds to the returned box.
QVBoxLayout* addInspectorSection(QVBoxLayout* column, const QString& heading);

// Adds a resource's header to an inspector's column, then a divider: `title` (its name, selectable),
// `id` in a smaller monospaced secondary line with `besideId` (such as its copy button) after it
// (none for a resource whose name is its id), and `badge` (its state, or a row of badges), 4 px
// lower; none for a resource without one. The caller makes the widgets and sets their texts.
void addResourceHeader(QVBoxLayout* column, QLabel* title, QLabel* id, QWidget* badge,
                       QWidget* besideId = nullptr);

// The "Actions" button of an inspector: the text with the symbol "ellipsis.circle", borderless,
// opening `menu` on a press. Named "actionsButton".
QToolButton* actionsMenuButton(QMenu* menu);

// An inspector's action button: `symbol` and `text`, named `objectName`, never the default button.
QPushButton* actionButton(const QString& symbol, const QString& text, const QString& objectName);

// Adds a row of action widgets (buttons, a busy indicator), left-aligned 8 px apart, then a divider.
void addActionRow(QVBoxLayout* column, std::initializer_list<QWidget*> widgets);

}  // namespace pelko
