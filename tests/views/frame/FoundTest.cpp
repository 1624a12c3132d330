// The UI tests' lookups (support/ui/Found.h): what was found is handed on; a lookup that found
// nothing fails the test with what was sought and stops it by an exception that GoogleTest reports
// as that test's failure, so the binary goes on to its next test instead of crashing.
#include "support/ui/Found.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QList>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <vector>

namespace pelko {
namespace {

// Whether `lookUp` stopped (threw NotFound) after recording its failure.
bool stops(const std::function<void()>& lookUp) {
    try {
        lookUp();
    } catch (const test::NotFound&) {
        return true;
    }
    return false;
}

TEST(Found, WhatWasFoundIsHandedOn) {
    QWidget box;
    auto* confirm = new QPushButton(QStringLiteral("OK"), &box);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &box);
    EXPECT_EQ(test::child<QPushButton>(&box, "confirmButton"), confirm);
    EXPECT_EQ(test::child<QPushButton>(&box, QStringLiteral("confirmButton")), confirm);
    EXPECT_EQ(test::child<QPushButton>(&box), confirm) << "the first of the type";
    EXPECT_EQ(test::expectChild<QPushButton>(&box, QStringLiteral("confirmButton")), confirm);
    EXPECT_EQ(test::found(cancel, "the cancel button"), cancel);
    EXPECT_EQ(test::firstOf(QList<QPushButton*>{cancel, confirm}, "the buttons"), cancel);
    EXPECT_EQ(test::firstOf(std::vector<QPushButton*>{confirm}, "the buttons"), confirm);
    EXPECT_EQ(test::elementAt(QList<QPushButton*>{cancel, confirm}, 1, "the buttons"), confirm);
}

TEST(Found, ALookupThatFoundNothingFailsTheTestSayingWhatAndStopsIt) {
    QWidget box;
    box.setObjectName(QStringLiteral("confirmation"));
    auto* confirm = new QPushButton(QStringLiteral("OK"), &box);
    QAction* none = nullptr;
    QWidget* noDialog = nullptr;
    bool stopped = false;
    bool clicked = false;
    QObject::connect(confirm, &QPushButton::clicked, [&] { clicked = true; });

    EXPECT_NONFATAL_FAILURE(stopped = stops([&] { test::child<QPushButton>(&box, "cancelButton")->click(); }),
                            "no QPushButton \"cancelButton\" in QWidget \"confirmation\"");
    EXPECT_TRUE(stopped);
    EXPECT_NONFATAL_FAILURE(stopped = stops([&] { test::child<QPushButton>(noDialog, "confirmButton")->click(); }),
                            "no QPushButton \"confirmButton\" in nothing: the parent itself was not found");
    EXPECT_TRUE(stopped);
    EXPECT_NONFATAL_FAILURE(stopped = stops([&] { test::found(none, "the menu entry \"Sign Out\"")->trigger(); }),
                            "not found: the menu entry \"Sign Out\"");
    EXPECT_TRUE(stopped);
    EXPECT_NONFATAL_FAILURE(
        stopped = stops([&] { test::firstOf(QList<QPushButton*>{}, "the placeholder's buttons")->click(); }),
        "nothing in the placeholder's buttons");
    EXPECT_TRUE(stopped);
    EXPECT_NONFATAL_FAILURE(
        stopped = stops([&] { test::elementAt(QList<QPushButton*>{confirm}, 1, "the crumbs")->click(); }),
        "no element 1 in the crumbs of 1");
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(clicked);

    // In code the event loop runs: the failure recorded, nothing thrown, nullptr for the caller.
    QPushButton* button = confirm;
    EXPECT_NONFATAL_FAILURE(button = test::expectChild<QPushButton>(&box, QStringLiteral("cancelButton")),
                            "no QPushButton \"cancelButton\" in QWidget \"confirmation\"");
    EXPECT_EQ(button, nullptr);
}

}  // namespace
}  // namespace pelko
