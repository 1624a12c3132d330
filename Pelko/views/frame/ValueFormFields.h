#pragma once
// The fields of the sheets that create a stored value (a secret, a parameter) or send a message:
// single-line fields named by their placeholder, and the value's multi-line editor in the
// monospaced font, at least 100 high, under its caption. The editor is a LargeTextEditor: read its
// text with largeText().

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class QWidget;

namespace pelko {

class LargeTextEditor;

QLineEdit* placeholderField(const QString& placeholder);
LargeTextEditor* valueEditor();
// Adds `caption` above `field`, 4 apart, to `layout`.
void addCaptioned(QVBoxLayout* layout, const QString& caption, QWidget* field);
// Makes `editor` at least `lines` lines of its font high (with its frame and margins): set the
// font first.
void showLines(QPlainTextEdit* editor, int lines);

}  // namespace pelko
