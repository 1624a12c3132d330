#include "Pelko/viewmodels/app/FileChangeWatcher.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QTimer>

namespace pelko {

namespace {

// The folder `path` lives in, or the nearest one above it that exists; empty when none does.
QString nearestExistingFolder(const QString& path) {
    QString folder = QFileInfo(path).absolutePath();
    while (!QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(folder).absolutePath();
        if (up == folder) return {};
        folder = up;
    }
    return folder;
}

}  // namespace

FileChangeWatcher::FileChangeWatcher(QObject* parent)
    : QObject(parent), watcher_(new QFileSystemWatcher(this)), quiet_(new QTimer(this)) {
    quiet_->setSingleShot(true);
    quiet_->setInterval(300);
    connect(quiet_, &QTimer::timeout, this, &FileChangeWatcher::settle);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &FileChangeWatcher::noticeEvent);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &FileChangeWatcher::noticeEvent);
}

FileChangeWatcher::~FileChangeWatcher() = default;

void FileChangeWatcher::setPaths(const QStringList& paths) {
    if (paths == paths_) return;
    paths_ = paths;
    arm();
}

void FileChangeWatcher::setQuietPeriod(std::chrono::milliseconds period) {
    quiet_->setInterval(static_cast<int>(period.count()));
}

QStringList FileChangeWatcher::watchedPaths() const {
    return watcher_->files() + watcher_->directories();
}

void FileChangeWatcher::arm() {
    QSet<QString> folders;
    QStringList files;
    for (const QString& path : paths_) {
        const QFileInfo info(path);
        if (info.isDir()) folders.insert(info.absoluteFilePath());
        else if (info.exists()) files.append(info.absoluteFilePath());
        // Its creation, removal or replacement by a rename shows in the folder above it.
        if (const QString folder = nearestExistingFolder(path); !folder.isEmpty()) folders.insert(folder);
        // A link's target may be replaced in its own folder (a dotfile kept elsewhere).
        if (info.isSymLink()) {
            if (const QString target = info.canonicalFilePath(); !target.isEmpty())
                folders.insert(QFileInfo(target).absolutePath());
        }
    }
    // A file watch follows the file it was made on, which a rename may have replaced under the same
    // name: every file is watched anew.
    if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
    QStringList goneFolders;
    for (const QString& folder : watcher_->directories())
        if (!folders.contains(folder)) goneFolders.append(folder);
    if (!goneFolders.isEmpty()) watcher_->removePaths(goneFolders);
    QStringList newFolders;
    const QStringList watchedFolders = watcher_->directories();
    for (const QString& folder : folders)
        if (!watchedFolders.contains(folder)) newFolders.append(folder);
    if (!newFolders.isEmpty()) watcher_->addPaths(newFolders);
    if (!files.isEmpty()) watcher_->addPaths(files);
}

void FileChangeWatcher::noticeEvent() {
    if (!quiet_->isActive()) burst_.start();
    // A stream of events that never pauses is still told, once in a while.
    if (quiet_->isActive() && burst_.elapsed() >= maxDelay_.count()) return;
    quiet_->start();
}

void FileChangeWatcher::settle() {
    // First watch what is there now (a new file, a new folder, a file renamed into place), so that
    // a change after this point gives another event; whatever changed before it, the receiver sees.
    arm();
    emit changed();
}

}  // namespace pelko

#include "moc_FileChangeWatcher.cpp"
