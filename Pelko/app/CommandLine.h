#pragma once
// The command line of `pelko`, read before the GUI starts: --help and --version answer in a
// terminal (and over ssh) without a display, and an unknown option is refused there too.

#include <QString>
#include <QStringList>

namespace pelko {

struct CommandLine {
    enum class Action {
        run,          // start the GUI
        showHelp,     // print helpText() and exit 0
        showVersion,  // print versionText() and exit 0
        refuse,       // print `error` and a hint to stderr and exit 1
    };
    Action action = Action::run;
    // --check-modules: once the first window shows, open every module, report and quit.
    bool checkModules = false;
    QString error;
};

// Reads the arguments (the program's path first, as in argv). The options of Qt's GUI
// applications (-platform, -display, -style, ...) are accepted and left to QApplication.
CommandLine parseCommandLine(const QStringList& arguments);

// The text of `pelko --help`; its manual page (pelko.1) is made from it at build time.
QString helpText();
// "pelko 1.2.3 (build 4)".
QString versionText();

// What `pelko` prints and exits with for an action other than running; -1 for Action::run.
int answerCommandLine(const CommandLine& commandLine);

}  // namespace pelko
