#pragma once
// A screen made as the window makes it, shown at a size where every part has room, with what its
// first show started settled: the start of the tests that walk every screen.

#include "Pelko/models/NavigationItem.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/EventLoopWaits.h"
#include "support/ui/RoutedFakeAws.h"
#include "support/ui/ScreenTestSupport.h"

#include <gtest/gtest.h>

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

// Each screen in turn, made for an app of its own over a fake AWS that answers every call and
// shown as showScreen shows it; `look(item, screen)` runs with the screen's name in the trace.
template <typename Look>
void forEveryScreen(Look look) {
    for (const NavigationItem& item : NavigationItem::allCases()) {
        SCOPED_TRACE(item.rawValue());
        RoutedFakeAws aws;
        TestApp app(aws);
        const std::unique_ptr<QWidget> screen = showScreen(item, *app.app);
        if (!screen) {
            ADD_FAILURE() << "no screen is made for " << item.rawValue();
            continue;
        }
        look(item, *screen);
    }
}

}  // namespace pelko::test
