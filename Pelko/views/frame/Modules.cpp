#include "Pelko/views/frame/Modules.h"

#include "Pelko/aws/OnDemandLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <stdexcept>

namespace pelko {

namespace {

QMutex mutex;

struct OpenedModule {
    void* handle = nullptr;
    QString path;
};

// Opened modules by name; never closed, as objects made from them may live until exit.
QHash<QString, OpenedModule>& opened() {
    static QHash<QString, OpenedModule> modules;
    return modules;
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

const OpenedModule* open(const QString& name, QString* error) {
    if (const auto it = opened().constFind(name); it != opened().constEnd()) return &*it;
    const QString fileName = QStringLiteral("libpelko_%1.so").arg(name);
    QString lastError;
    for (const QString& folder : searchFolders()) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFileInfo::exists(path)) continue;
        try {
            void* handle = aws::openLibrary(QFile::encodeName(path).constData());
            return &*opened().insert(name, OpenedModule{handle, path});
        } catch (const std::runtime_error& failure) {
            lastError = QString::fromLocal8Bit(failure.what());
        }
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
    const OpenedModule* module = open(QString::fromLatin1(name), error);
    if (!module) return nullptr;
    const QByteArray path = QFile::encodeName(module->path);
    try {
        return aws::librarySymbol(module->handle, path.constData(), symbol);
    } catch (const std::runtime_error&) {
        if (error) *error = QStringLiteral("The module %1 has no %2.").arg(module->path, QString::fromLatin1(symbol));
        return nullptr;
    }
}

bool isModuleLoaded(const char* name) {
    QMutexLocker lock(&mutex);
    return opened().contains(QString::fromLatin1(name));
}

}  // namespace pelko
