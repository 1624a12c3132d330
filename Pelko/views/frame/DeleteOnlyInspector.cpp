/*
 * Builds the fixed rows once, top to bottom; the subclass fills the sections later.
 */
#include "Pelko/views/frame/DeleteOnlyInspector.h"

#include "Pelko/views/frame/InspectorContent.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

DeleteOnlyInspector::DeleteOnlyInspector(ListViewModelBase* viewModel, QWidget* badge, QWidget* parent)
    : ResourceInspector(viewModel, parent) {
    addHeader({.badge = badge});
    QPushButton* remove = actionButton(QStringLiteral("trash.fill"), QStringLiteral("Delete"), QStringLiteral("deleteButton"));
    addActions({remove});
    addSectionsHost();
    column()->addStretch(1);
    // The lambda calls confirmDelete() at click time, when the subclass is fully built, so its
    // override runs.
    connect(remove, &QPushButton::clicked, this, [this] { confirmDelete(); });
}

}  // namespace pelko

#include "moc_DeleteOnlyInspector.cpp"
