/*
 * Builds the waiting page as a plain widget with a spinner and a line of text, without any logic
 * of its own.
 */
#include "Pelko/views/profiles/SSOSheetPages.h"

#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

QWidget* contactingIdentityCenterPage() {
    // Created without a parent, so the caller has to place it in a layout or stack that takes
    // ownership.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("contactingPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(16);
    layout->addStretch(1);
    layout->addWidget(new BusyIndicator(24), 0, Qt::AlignHCenter);
    QLabel* text = plainLabel(QStringLiteral("Contacting IAM Identity Center…"));
    text->setAlignment(Qt::AlignCenter);
    setSecondaryText(text);
    layout->addWidget(text);
    layout->addStretch(1);
    return page;
}

}  // namespace pelko
