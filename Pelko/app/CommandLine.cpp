/*
 * Turns the arguments into one action and answers the actions that end the program without a
 * window. parseCommandLine() and helpText() each build a fresh Parser, so both work from the same
 * option definitions and share no state. answerCommandLine() takes the parsed result, prints the
 * help, the version or the error and returns an exit status, or prints nothing and returns -1 when
 * the GUI is to run.
 */
#include "Pelko/app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QTextStream>

#include <algorithm>

#ifndef PELKO_VERSION
// Has to be a string literal, as versionText() joins it to its neighbours at compile time; with
// neither macro set the text is "pelko 0 (build 0)".
#define PELKO_VERSION "0"
#endif
#ifndef PELKO_BUILD_NUMBER
#define PELKO_BUILD_NUMBER "0"
#endif

namespace pelko {

namespace {

const char* const kDescription =
    "Browse and manage the resources of an AWS account through the profiles of\n"
    "~/.aws/config and ~/.aws/credentials (or of the files that AWS_CONFIG_FILE and\n"
    "AWS_SHARED_CREDENTIALS_FILE name).\n"
    "\n"
    "Qt's options for GUI programs, such as -platform, -display and -style, are\n"
    "also taken.";

// The options of every Qt GUI program that QApplication reads and takes out of the arguments
// itself; accepted here so that they are not refused as unknown, and kept out of the help.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},    {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},     {"qwindowtitle", true},  {"qmljsdebugger", true},
    {"session", true},     {"display", true},            {"geometry", true},      {"name", true},
    {"title", true},       {"style", true},              {"stylesheet", true},    {"reverse", false},
    {"widgetcount", false}, {"nograb", false},           {"dograb", false},       {"sync", false},
};

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and exit.")};
    QCommandLineOption checkModules{
        QStringLiteral("check-modules"),
        QStringLiteral("Check an installation: once the first window shows, open every module, print "
                       "the window's title and each module's file, and exit (status 0 when all opened).")};

    Parser() {
        parser.setApplicationDescription(QString::fromUtf8(kDescription));
        // Qt's own options have one dash ("-platform offscreen").
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(checkModules);
        for (const QtOption& qt : kQtOptions) {
            QCommandLineOption option(QString::fromLatin1(qt.name));
            // The value name is what makes the parser take the next argument as the option's
            // value. Without it, "offscreen" in "-platform offscreen" would count as a positional
            // argument and be refused.
            if (qt.takesValue) option.setValueName(QStringLiteral("value"));
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
    }
};

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    Parser p;
    CommandLine result;
    // parse() reports a bad option by returning false, where process() would print and exit by
    // itself. It comes first, so an unknown option is refused even beside --help.
    if (!p.parser.parse(arguments)) {
        result.action = CommandLine::Action::refuse;
        result.error = p.parser.errorText();
        return result;
    }
    if (p.parser.isSet(p.help)) {
        result.action = CommandLine::Action::showHelp;
        return result;
    }
    if (p.parser.isSet(p.version)) {
        result.action = CommandLine::Action::showVersion;
        return result;
    }
    // Checked after help and version, so "pelko --help extra" still shows the help while "pelko
    // extra" is refused.
    if (!p.parser.positionalArguments().isEmpty()) {
        result.action = CommandLine::Action::refuse;
        result.error = QStringLiteral("Unexpected argument '%1'.").arg(p.parser.positionalArguments().first());
        return result;
    }
    result.checkModules = p.parser.isSet(p.checkModules);
    return result;
}

QString helpText() {
    // QCommandLineParser's own help text names the running program's path and needs an
    // application object; this one is the same for every path and needs nothing.
    Parser p;
    QString text = QStringLiteral("Usage: pelko [options]\n") + p.parser.applicationDescription() +
                   QStringLiteral("\n\nOptions:\n");
    // Listed by hand: an option added to Parser is accepted at once but shows up in the help only
    // when it is also added here.
    const QList<const QCommandLineOption*> shown = {&p.help, &p.version, &p.checkModules};
    QStringList names;
    qsizetype width = 0;
    for (const QCommandLineOption* option : shown) {
        QStringList spelled;
        for (const QString& name : option->names()) {
            spelled.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
        }
        names.append(spelled.join(QStringLiteral(", ")));
        width = std::max(width, names.last().size());
    }
    // Descriptions wrapped at 79 columns, their later lines under their first.
    constexpr qsizetype kColumns = 79;
    // Two spaces before the names and two after. The longest, "--check-modules", has 15
    // characters, so descriptions start after 19.
    const qsizetype indent = 2 + width + 2;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QString line = QStringLiteral("  ") + names.at(i).leftJustified(width) + QStringLiteral("  ");
        bool first = true;
        for (const QString& word : shown.at(i)->description().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The 1 is the space before the word. For --check-modules the first line reaches 75
            // characters with "open"; "every" would make it 81, so that word starts the next line.
            // A word too long even for a fresh line is still placed there, since first is set.
            if (!first && line.size() + 1 + word.size() > kColumns) {
                text += line + QLatin1Char('\n');
                line = QString(indent, QLatin1Char(' '));
                first = true;
            }
            if (!first) line += QLatin1Char(' ');
            line += word;
            first = false;
        }
        text += line + QLatin1Char('\n');
    }
    return text;
}

QString versionText() {
    return QStringLiteral("pelko " PELKO_VERSION " (build " PELKO_BUILD_NUMBER ")\n");
}

int answerCommandLine(const CommandLine& commandLine) {
    switch (commandLine.action) {
        case CommandLine::Action::run:
            return -1;
        case CommandLine::Action::showHelp:
            QTextStream(stdout) << helpText();
            return 0;
        case CommandLine::Action::showVersion:
            QTextStream(stdout) << versionText();
            return 0;
        case CommandLine::Action::refuse:
            QTextStream(stderr) << "pelko: " << commandLine.error << "\nTry 'pelko --help' for the options.\n";
            return 1;
    }
    // Reached only if action holds a value outside the enum; with no default case, compilers can
    // warn when a new action is not handled above.
    return 1;
}

}  // namespace pelko
