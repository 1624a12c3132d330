#pragma once
// A screen made as the window makes it, shown at a size where every part has room, with what its
// first show started settled: the start of the tests that walk every screen.

#include "Pelko/models/NavigationItem.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/EventLoopWaits.h"

#include <QWidget>

#include <memory>

namespace pelko::test {

inline std::unique_ptr<QWidget> showScreen(NavigationItem item, AppViewModel& app) {
    std::unique_ptr<QWidget> screen(makeScreen(item, app));
    if (!screen) return screen;
    screen->resize(1400, 900);
    screen->show();
    drainAsync();
    return screen;
}

}  // namespace pelko::test
