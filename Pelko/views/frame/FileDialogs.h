#pragma once
// Save panels. They open in the user's documents folder (else the home folder), never in the
// process's working folder, which for an app started from a launcher is wherever that was.
//
//   const QString path = chooseSaveFile(this, "Export EC2 Instances", "ec2-instances.csv", "CSV (*.csv)");
//   if (path.isEmpty()) return;  // cancelled

#include <QString>
#include <QStringList>

class QWidget;

namespace pelko {

// The folder save panels start in: the documents folder when it exists, else the home folder.
QString defaultSaveFolder();

// Asks for one existing file to read (no folder, not several), starting in the home folder;
// `title` says what to choose. Empty when cancelled.
QString chooseOpenFile(QWidget* parent, const QString& title, const QString& filter);

// Asks for one or more existing files (no folders), starting in the home folder; empty when
// cancelled.
QStringList chooseOpenFiles(QWidget* parent, const QString& title);
// Asks for a file to write, suggesting `suggestedName` in defaultSaveFolder(); empty when cancelled.
QString chooseSaveFile(QWidget* parent, const QString& title, const QString& suggestedName, const QString& filter);

}  // namespace pelko
