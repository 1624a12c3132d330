/*
 * Makes the fields without a parent and stacks them under captions; the layout a field is added to
 * gives it its parent widget.
 */
#include "Pelko/views/frame/ValueFormFields.h"

#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

namespace pelko {

QLineEdit* placeholderField(const QString& placeholder) {
    auto* field = new QLineEdit;
    field->setPlaceholderText(placeholder);
    // The placeholder disappears once text is typed; the accessible name still tells a screen
    // reader which field this is.
    field->setAccessibleName(placeholder);
    return field;
}

LargeTextEditor* valueEditor() {
    auto* editor = new LargeTextEditor;
    editor->setFont(monospacedFont());
    // At least 100 high, and the sheet's spare height beyond that.
    editor->setMinimumHeight(100);
    return editor;
}

// Replaces an earlier minimum, such as the 100 from valueEditor().
void showLines(QPlainTextEdit* editor, int lines) {
    const int margins = editor->contentsMargins().top() + editor->contentsMargins().bottom() +
                        2 * int(editor->document()->documentMargin()) + 2 * editor->frameWidth();
    // With a line spacing of 16 and margins totalling 10, 12 lines need 12 * 16 + 10 = 202.
    editor->setMinimumHeight(lines * editor->fontMetrics().lineSpacing() + margins);
}

void addCaptioned(QVBoxLayout* layout, const QString& caption, QWidget* field) {
    auto* block = new QVBoxLayout;
    block->setSpacing(4);
    block->addWidget(captionLabel(caption));
    block->addWidget(field);
    layout->addLayout(block);
}

}  // namespace pelko
