// Entry point of the widget and view-model tests: one QApplication for the whole run, offscreen,
// with the keys the application gives its buttons and the readings it gives its controls.
#include "Pelko/views/frame/AccessibleRoles.h"
#include "Pelko/views/frame/ButtonKeys.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    pelko::installReturnPressesButtons();
    pelko::installAccessibleRoles();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
