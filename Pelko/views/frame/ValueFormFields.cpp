#include "Pelko/views/frame/ValueFormFields.h"

#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace pelko {

QLineEdit* placeholderField(const QString& placeholder) {
    auto* field = new QLineEdit;
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(placeholder);
    return field;
}

QPlainTextEdit* valueEditor() {
    auto* editor = new QPlainTextEdit;
    editor->setFont(monospacedFont());
    editor->setFixedHeight(100);
    return editor;
}

void addCaptioned(QVBoxLayout* layout, const QString& caption, QWidget* field) {
    auto* block = new QVBoxLayout;
    block->setSpacing(4);
    block->addWidget(captionLabel(caption));
    block->addWidget(field);
    layout->addLayout(block);
}

}  // namespace pelko
