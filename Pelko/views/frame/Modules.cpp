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

// Opened modules by name; never closed, as objects made from them may live until exit.
QHash<QString, QLibrary*>& opened() {
    static QHash<QString, QLibrary*> libraries;
    return libraries;
}

QStringList searchFolders() {
    QStringList folders;
    if (QCoreApplication::instance()) folders << QCoreApplication::applicationDirPath();
#ifdef PELKO_MODULE_DIR
    const QString built = QStringLiteral(PELKO_MODULE_DIR);
    if (!folders.contains(built)) folders << built;
#endif
    return folders;
}

QLibrary* open(const QString& name, QString* error) {
    if (QLibrary* library = opened().value(name)) return library;
    const QString fileName = QStringLiteral("libpelko_%1.so").arg(name);
    QString lastError;
    for (const QString& folder : searchFolders()) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFileInfo::exists(path)) continue;
        auto* library = new QLibrary(path);
        if (library->load()) {
            opened().insert(name, library);
            return library;
        }
        lastError = library->errorString();
        delete library;
    }
    if (error) {
        *error = lastError.isEmpty()
                     ? QStringLiteral("The module %1 was not found beside the program.").arg(fileName)
                     : QStringLiteral("The module %1 could not be loaded: %2").arg(fileName, lastError);
    }
    return nullptr;
}

}  // namespace

void* moduleSymbol(const char* name, const char* symbol, QString* error) {
    QMutexLocker lock(&mutex);
    QLibrary* library = open(QString::fromLatin1(name), error);
    if (!library) return nullptr;
    void* address = reinterpret_cast<void*>(library->resolve(symbol));
    if (!address && error) {
        *error = QStringLiteral("The module %1 has no %2.").arg(library->fileName(), QString::fromLatin1(symbol));
    }
    return address;
}

bool isModuleLoaded(const char* name) {
    QMutexLocker lock(&mutex);
    return opened().contains(QString::fromLatin1(name));
}

}  // namespace pelko
