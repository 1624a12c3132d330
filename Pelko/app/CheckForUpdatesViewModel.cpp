/*
 * Relays the updater's flag through a cached copy, which is set before the signal goes out, so a
 * receiver that reads it back gets the new value.
 */
#include "Pelko/app/CheckForUpdatesViewModel.h"

#include "Pelko/app/Updater.h"

namespace pelko {

CheckForUpdatesViewModel::CheckForUpdatesViewModel(Updater& updater, QObject* parent)
    : QObject(parent), updater_(updater) {
    connect(&updater_, &Updater::canCheckForUpdatesChanged, this, &CheckForUpdatesViewModel::setCanCheckForUpdates);
    setCanCheckForUpdates(updater_.canCheckForUpdates());
}

void CheckForUpdatesViewModel::setCanCheckForUpdates(bool canCheck) {
    // An updater that reports false at construction changes nothing here and emits nothing.
    if (canCheck == canCheckForUpdates_) return;
    canCheckForUpdates_ = canCheck;
    emit canCheckForUpdatesChanged(canCheck);
}

}  // namespace pelko

#include "moc_CheckForUpdatesViewModel.cpp"
