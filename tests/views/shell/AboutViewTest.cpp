/*
 * Builds the about view and reads back what it shows. One test passes version and build in and
 * compares both the accessor and the label that displays it. The other uses the default
 * constructor, so the compiled-in macros, the fixed width, the icon and the links are checked.
 */
#include "Pelko/views/shell/AboutView.h"

#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

namespace pelko {
namespace {

TEST(AboutViewTest, VersionLineFallsBackPerField) {
    // Version and build fall back independently: a missing version reads 1.0 and a missing build
    // reads 1. The last case holds null strings inside engaged optionals, which must count as
    // missing too.
    struct Case {
        std::optional<QString> version;
        std::optional<QString> build;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("2.3.1"), QStringLiteral("57"), "Version 2.3.1 (57)"},
        {QStringLiteral("2.3.1"), std::nullopt, "Version 2.3.1 (1)"},
        {std::nullopt, QStringLiteral("57"), "Version 1.0 (57)"},
        {std::nullopt, std::nullopt, "Version 1.0 (1)"},
        {QString(), QString(), "Version 1.0 (1)"},
    };
    for (const Case& c : cases) {
        AboutView view(c.version, c.build);
        EXPECT_EQ(view.versionText(), c.expected);
        auto* label = view.findChild<QLabel*>(QStringLiteral("versionLabel"));
        // The label is dereferenced next, so a missing one has to end the test here.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.expected);
    }
}

TEST(AboutViewTest, ShowsTheCompiledInVersionTheIconAndThreeLinks) {
    AboutView view;
    EXPECT_EQ(view.appVersion(), QStringLiteral(PELKO_VERSION));
    EXPECT_EQ(view.buildNumber(), QStringLiteral(PELKO_BUILD_NUMBER));
    EXPECT_EQ(view.width(), AboutView::kWidth);
    EXPECT_EQ(view.minimumWidth(), 300);
    EXPECT_EQ(view.maximumWidth(), 300);
    EXPECT_TRUE(view.hasIcon());

    QStringList labels;
    for (auto* button : view.findChildren<QToolButton*>()) labels << button->text();
    EXPECT_EQ(labels, (QStringList{"Website", "GitHub", "Twitter"}));
    for (const AboutView::Link& link : AboutView::links()) {
        EXPECT_TRUE(link.address.isValid()) << link.label.toStdString();
        EXPECT_FALSE(link.address.isRelative()) << link.label.toStdString();
        EXPECT_EQ(link.address.scheme(), "https") << link.label.toStdString();
    }
}

}  // namespace
}  // namespace pelko
