/*
 * Ties a menu action to its view model in both directions: the flag drives the enabled state, and
 * triggering the action starts a check through the view model's updater.
 */
#include "Pelko/app/CheckForUpdatesView.h"

#include "Pelko/app/CheckForUpdatesViewModel.h"
#include "Pelko/app/Updater.h"
#include "Pelko/views/frame/Icons.h"

namespace pelko {

CheckForUpdatesView::CheckForUpdatesView(CheckForUpdatesViewModel& viewModel, QObject* parent)
    : QAction(pelkoIcon(QStringLiteral("arrow.triangle.2.circlepath")), QStringLiteral("Check for Updates..."), parent),
      viewModel_(viewModel) {
    setMenuRole(QAction::NoRole);
    // Takes the present value first, as the signal reports only later changes.
    setEnabled(viewModel_.canCheckForUpdates());
    connect(&viewModel_, &CheckForUpdatesViewModel::canCheckForUpdatesChanged, this, &QAction::setEnabled);
    connect(this, &QAction::triggered, this, [this] { viewModel_.updater().checkForUpdates(); });
}

}  // namespace pelko

#include "moc_CheckForUpdatesView.cpp"
