/*
 * Makes the muted text labels and the two opening form rows, so that the sheets using them look
 * the same.
 */
#include "Pelko/views/lambda/LambdaSheetRows.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QFormLayout>
#include <QLabel>

namespace pelko {

QLabel* secondaryText(const QString& text) {
    QLabel* label = plainLabel(text);
    // A palette role, not a fixed colour, lets the label follow the palette when the theme
    // changes.
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

void addFunctionRows(QFormLayout* form, const LambdaFunction& function) {
    // Rows are added in list order, Function before Runtime, below whatever the form already
    // holds.
    for (const auto& [label, value] : {std::pair{QStringLiteral("Function"), qs(function.functionName)},
                                       std::pair{QStringLiteral("Runtime"), qs(function.runtime)}}) {
        QLabel* text = secondaryText(value);
        text->setFont(monospacedFont());
        form->addRow(label, text);
    }
}

}  // namespace pelko
