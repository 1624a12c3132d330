// Opens the modules as the app does on first use (Pelko/views/frame/Modules.h) and prints, for
// each, "module NAME: FILE" with the file it was opened from, or "module NAME: not opened: WHY".
// Exits 0 when every module opened. tests/support/check_copied_build.sh runs it from a copy of the
// build and from a folder outside any build.

#include "Pelko/views/frame/Modules.h"

#include <QCoreApplication>
#include <QTextStream>

#include <utility>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    int status = 0;
    const std::pair<const char*, const char*> modules[] = {
        {"charts", "pelkoMakeDailyCostChart"},
        {"network", "pelkoCreateFeedFetcher"},
    };
    for (const auto& [name, symbol] : modules) {
        QString error;
        if (pelko::moduleSymbol(name, symbol, &error)) {
            out << "module " << name << ": " << pelko::modulePath(name) << '\n';
        } else {
            out << "module " << name << ": not opened: " << error << '\n';
            status = 1;
        }
    }
    return status;
}
