#pragma once
// The software-update component: started at launch, it says whether a user-started check can run
// and runs one on request. A check fetches a small JSON version feed, compares the newest version
// with the running one and reports the outcome to the user by itself (a message box, with a link to
// the release page when a newer version exists). It never downloads or runs anything else.
//
// The feed's address is the setting "updateFeedURL" (http, https or file); without one the check
// reports that no update feed is configured. The feed is one JSON object:
//   { "version": "1.4.0", "url": "https://.../releases/1.4.0" }
// "version" is required; "url" (the release page, http or https) is optional.

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace pelko {

class FeedFetcher;
struct FeedReply;

class Updater : public QObject {
    Q_OBJECT
public:
    struct Outcome {
        enum class Kind { notConfigured, upToDate, updateAvailable, failed };
        Kind kind = Kind::failed;
        QString latestVersion;  // upToDate, updateAvailable
        QUrl releasePage;       // updateAvailable, when the feed names a usable one
        QString error;          // failed
    };

    // `settings` holds the feed address and outlives the updater.
    Updater(QSettings& settings, QString currentVersion, QObject* parent = nullptr);
    ~Updater() override;

    static QString feedURLKey() { return QStringLiteral("updateFeedURL"); }

    // Makes the updater ready: from here on a check can start.
    void start();
    // False before start() and while a check is running.
    bool canCheckForUpdates() const { return canCheck_; }
    // A user-started check; reports its outcome through the reporter when it ends. Does nothing
    // while canCheckForUpdates() is false.
    void checkForUpdates();

    // Replaces the message box that shows an outcome (tests record outcomes instead).
    void setReporter(std::function<void(const Outcome&)> reporter) { reporter_ = std::move(reporter); }
    // The default report: a message box with the outcome's title and text.
    static void showOutcome(const Outcome& outcome, const QString& currentVersion);
    // The title and text of an outcome's report.
    static QString outcomeTitle(const Outcome& outcome);
    static QString outcomeText(const Outcome& outcome, const QString& currentVersion);

    // Semantic-version precedence: numeric dot-separated parts (missing ones count as 0), a
    // pre-release ("-beta.2") ranks below its release, build metadata ("+7") is ignored, a leading
    // "v" is allowed. -1, 0 or 1; none when either text is not a version.
    static std::optional<int> compareVersions(const QString& a, const QString& b);
    // Reads a feed body and compares its version with `currentVersion`.
    static Outcome evaluateFeed(const QByteArray& body, const QString& currentVersion);

signals:
    void canCheckForUpdatesChanged(bool canCheck);
    void checkFinished(const pelko::Updater::Outcome& outcome);

private:
    void setCanCheck(bool canCheck);
    void finish(const Outcome& outcome);
    void onFeedFetched(const FeedReply& reply);

    QSettings& settings_;
    QString currentVersion_;
    bool started_ = false;
    bool canCheck_ = false;
    // From the network module, opened by the first check: the first window does not wait for the
    // network stack to load.
    std::unique_ptr<FeedFetcher> fetcher_;
    std::function<void(const Outcome&)> reporter_;
};

}  // namespace pelko
