/*
 * Runs parseCommandLine over a table of argument lists and compares the action, the module-check
 * flag and the error text, then checks the wording and width of the help and version texts. No
 * QApplication is created, since parsing works on a plain list of strings.
 */
#include "Pelko/app/CommandLine.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace pelko {
namespace {

using Action = CommandLine::Action;

// What the command line asks for, with Qt's own GUI options passing through to QApplication
// rather than being taken for unknown options or stray arguments.
TEST(CommandLine, ReadsTheProgramsOptionsAndLeavesQtsToQApplication) {
    // A null errorMentions means that the error must be empty; otherwise the error has to contain
    // that text.
    struct Case {
        QStringList arguments;
        Action action;
        bool checkModules;
        const char* errorMentions;
    };
    // The rows also fix which option wins. "--check-modules --version" shows the version and
    // leaves checkModules false, an unknown option is refused even after "--help", and "-platform"
    // without its value is refused.
    const Case cases[] = {
        {{}, Action::run, false, nullptr},
        {{"--check-modules"}, Action::run, true, nullptr},
        {{"--help"}, Action::showHelp, false, nullptr},
        {{"-h"}, Action::showHelp, false, nullptr},
        {{"--version"}, Action::showVersion, false, nullptr},
        {{"-v"}, Action::showVersion, false, nullptr},
        {{"--check-modules", "--version"}, Action::showVersion, false, nullptr},
        {{"-platform", "offscreen"}, Action::run, false, nullptr},
        {{"-platform", "offscreen", "--check-modules"}, Action::run, true, nullptr},
        {{"-display", ":1", "-style", "fusion", "-reverse"}, Action::run, false, nullptr},
        {{"-qwindowgeometry=800x600", "--check-modules"}, Action::run, true, nullptr},
        {{"--frobnicate"}, Action::refuse, false, "frobnicate"},
        {{"--help", "--frobnicate"}, Action::refuse, false, "frobnicate"},
        {{"stray"}, Action::refuse, false, "stray"},
        {{"-platform"}, Action::refuse, false, "platform"},
    };
    for (const Case& c : cases) {
        // The first element stands for the program's path, as in argv, and must not count as a
        // stray argument. The empty row therefore becomes a list of one and still means run.
        const QStringList arguments = QStringList{QStringLiteral("/usr/bin/pelko")} + c.arguments;
        const std::string shown = arguments.join(QLatin1Char(' ')).toStdString();
        const CommandLine line = parseCommandLine(arguments);
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.checkModules, c.checkModules) << shown;
        if (c.errorMentions) {
            EXPECT_TRUE(line.error.contains(QString::fromLatin1(c.errorMentions))) << shown << ": " << line.error.toStdString();
        } else {
            EXPECT_TRUE(line.error.isEmpty()) << shown << ": " << line.error.toStdString();
        }
    }
}

// The help names the command as typed (its manual page is made from it), lists the program's own
// options and keeps within a terminal's 80 columns.
TEST(CommandLine, HelpListsTheOptionsWithinEightyColumns) {
    const QString help = helpText();
    EXPECT_TRUE(help.startsWith(QStringLiteral("Usage: pelko [options]\n"))) << help.toStdString();
    for (const char* option : {"-h, --help", "-v, --version", "--check-modules"}) {
        EXPECT_TRUE(help.contains(QString::fromLatin1(option))) << option;
    }
    for (const QString& line : help.split(QLatin1Char('\n'))) {
        // 79 leaves the last of the 80 columns free. The empty piece that split gives after a
        // final line break passes too.
        EXPECT_LE(line.size(), 79) << line.toStdString();
    }
    // PELKO_VERSION must expand to a string literal, because it is joined to "pelko " at compile
    // time.
    EXPECT_TRUE(versionText().startsWith(QStringLiteral("pelko " PELKO_VERSION))) << versionText().toStdString();
}

}  // namespace
}  // namespace pelko
