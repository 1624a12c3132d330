#pragma once
// Tells when files that other programs write may have changed, whatever way they write them:
//
// - in place (truncate and write, as the AWS CLI writes its files and its token cache): the file
//   itself is watched;
// - by renaming a new file over the old one (as this application writes them): the name now points
//   at another file, which the watch of the old one never hears of. The folder the file lives in is
//   watched too, and every file watch is made anew after each change;
// - a file or folder that does not exist yet (no ~/.aws/credentials before the first key, no
//   ~/.aws/sso/cache before the first sign-in): the nearest folder above it that exists is watched,
//   and once it appears, it is.
//
// A burst of writes (a tool that writes two files, a truncate followed by its write) gives one
// `changed`, once no event came for quietPeriod (or, for a stream of events that never pauses,
// maxDelay after its first one). `changed` says only that something may have changed: the receiver
// compares what it read with what is there now. Main thread only.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>

class QFileSystemWatcher;
class QTimer;

namespace pelko {

class FileChangeWatcher : public QObject {
    Q_OBJECT
public:
    explicit FileChangeWatcher(QObject* parent = nullptr);
    ~FileChangeWatcher() override;

    // The files and folders to follow (absolute paths; each may not exist yet). Watches them at once.
    void setPaths(const QStringList& paths);
    const QStringList& paths() const { return paths_; }

    void setQuietPeriod(std::chrono::milliseconds period);
    void setMaxDelay(std::chrono::milliseconds delay) { maxDelay_ = delay; }

    // What the system watches now: the existing paths and the folders above them.
    QStringList watchedPaths() const;

signals:
    void changed();

private:
    void arm();
    void noticeEvent();
    void settle();

    QFileSystemWatcher* watcher_;
    QTimer* quiet_;
    QElapsedTimer burst_;
    std::chrono::milliseconds maxDelay_{2000};
    QStringList paths_;
};

}  // namespace pelko
