/*
 * Wraps Qt's static file dialogs, which block until the user chooses or cancels, and gives each an
 * explicit start folder.
 */
#include "Pelko/views/frame/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace pelko {

QString defaultSaveFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The platform can name a documents folder that does not exist, so it is checked on disk.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

QString chooseOpenFile(QWidget* parent, const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, QDir::homePath(), filter);
}

QStringList chooseOpenFiles(QWidget* parent, const QString& title) {
    return QFileDialog::getOpenFileNames(parent, title, QDir::homePath());
}

QString chooseSaveFile(QWidget* parent, const QString& title, const QString& suggestedName, const QString& filter) {
    // Joining folder and name opens the panel there with the name filled in.
    return QFileDialog::getSaveFileName(parent, title, QDir(defaultSaveFolder()).filePath(suggestedName), filter);
}

}  // namespace pelko
