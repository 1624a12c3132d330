#include "Pelko/views/frame/Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QStringList>

namespace pelko {

namespace {

QMutex mutex;

struct OpenedModule {
    QLibrary* library = nullptr;
    QString path;
};

// Opened modules by name; never closed (the QLibrary objects are never deleted, and deleting one
// would not unload it either), as objects made from them may live until exit.
QHash<QString, OpenedModule>& opened() {
    static QHash<QString, OpenedModule> modules;
    return modules;
}

// Where the modules are looked for, in this order: beside the program (a program copied with its
// modules; the build puts a copy beside its test and benchmark programs, in folders of their own,
// so that a build copied elsewhere runs them too), the library folder of the prefix the program is
// installed in (bin/../lib/pelko), and the build's own output folder, for a program that runs from
// within that build. An installed program never uses a build's modules: a build left on the
// machine may be of another version.
QStringList searchFolders() {
    QStringList folders;
    QString programFolder;
    if (QCoreApplication::instance()) {
        programFolder = QCoreApplication::applicationDirPath();
        folders << programFolder;
#ifdef PELKO_INSTALLED_MODULE_DIR
        folders << QDir::cleanPath(programFolder + QLatin1Char('/') + QStringLiteral(PELKO_INSTALLED_MODULE_DIR));
#endif
    }
#ifdef PELKO_MODULE_DIR
    const QString built = QFileInfo(QStringLiteral(PELKO_MODULE_DIR)).canonicalFilePath();
    const QString program = QFileInfo(programFolder).canonicalFilePath();
    const bool inBuild = programFolder.isEmpty() || program == built || program.startsWith(built + QLatin1Char('/'));
    if (!built.isEmpty() && inBuild && !folders.contains(built)) folders << built;
#endif
    return folders;
}

const OpenedModule* open(const QString& name, QString* error) {
    if (const auto it = opened().constFind(name); it != opened().constEnd()) return &*it;
    const QString fileName = QStringLiteral("libpelko_%1.so").arg(name);
    QString lastError;
    for (const QString& folder : searchFolders()) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFileInfo::exists(path)) continue;
        // All symbols bound at once, so a module that cannot be used fails here rather than in a
        // call; local binding, so nothing else resolves symbols against it by accident.
        auto* library = new QLibrary(path);
        library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (library->load()) return &*opened().insert(name, OpenedModule{library, path});
        lastError = library->errorString();
        delete library;
    }
    if (error) {
        *error = lastError.isEmpty()
                     ? QStringLiteral("The module %1 was not found in %2.").arg(fileName, searchFolders().join(QStringLiteral(", ")))
                     : QStringLiteral("The module %1 could not be loaded: %2").arg(fileName, lastError);
    }
    return nullptr;
}

}  // namespace

void* moduleSymbol(const char* name, const char* symbol, QString* error) {
    QMutexLocker lock(&mutex);
    const OpenedModule* module = open(QString::fromLatin1(name), error);
    if (!module) return nullptr;
    if (const QFunctionPointer address = module->library->resolve(symbol)) return reinterpret_cast<void*>(address);
    if (error) *error = QStringLiteral("The module %1 has no %2.").arg(module->path, QString::fromLatin1(symbol));
    return nullptr;
}

QString modulePath(const char* name) {
    QMutexLocker lock(&mutex);
    return opened().value(QString::fromLatin1(name)).path;
}

bool isModuleLoaded(const char* name) {
    QMutexLocker lock(&mutex);
    return opened().contains(QString::fromLatin1(name));
}

}  // namespace pelko
