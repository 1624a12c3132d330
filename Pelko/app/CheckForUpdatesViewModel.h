#pragma once
// Mirrors the updater's "a check can start" flag into an observable value for the menu command.

#include <QObject>

namespace pelko {

class Updater;

class CheckForUpdatesViewModel : public QObject {
    Q_OBJECT
public:
    // Starts false, then takes the updater's current value and every later one.
    explicit CheckForUpdatesViewModel(Updater& updater, QObject* parent = nullptr);

    Updater& updater() const { return updater_; }
    bool canCheckForUpdates() const { return canCheckForUpdates_; }

signals:
    void canCheckForUpdatesChanged(bool canCheck);

private:
    void setCanCheckForUpdates(bool canCheck);

    Updater& updater_;
    bool canCheckForUpdates_ = false;
};

}  // namespace pelko
