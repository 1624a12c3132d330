#pragma once
// The "Check for Updates..." menu command: enabled exactly while a check can start; choosing it
// asks the updater for a user-started check, which reports its outcome by itself.

#include <QAction>

namespace pelko {

class CheckForUpdatesViewModel;

class CheckForUpdatesView : public QAction {
    Q_OBJECT
public:
    explicit CheckForUpdatesView(CheckForUpdatesViewModel& viewModel, QObject* parent = nullptr);

private:
    CheckForUpdatesViewModel& viewModel_;
};

}  // namespace pelko
