/*
 * Runs a user-started update check from the feed address in the settings to a reported outcome.
 * checkForUpdates() validates the address, creates the network module's fetcher if there is none
 * yet and hands it the request; the reply comes back through onFeedFetched(), which has
 * evaluateFeed() turn a received body into an Outcome. Every path that starts a check ends in
 * finish(), which emits the signal and then calls the reporter. canCheck_ is the gate: start()
 * opens it, and it stays shut from the request until the reply, so at most one fetch runs at a
 * time.
 */
#include "Pelko/app/Updater.h"

#include "Pelko/modules/network/FeedFetcher.h"
#include "Pelko/viewmodels/shared/WebAddress.h"
#include "Pelko/views/frame/Modules.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

namespace pelko {

namespace {
constexpr int kTransferTimeoutMs = 15000;
// A version feed is a few hundred bytes; anything much larger is not one.
constexpr qint64 kMaxFeedBytes = 64 * 1024;

// A version text split for comparison: "v1.4.0-beta.2+7" gives core {1, 4, 0} and preRelease
// {"beta", "2"}. An empty preRelease means a release.
struct ParsedVersion {
    QList<qulonglong> core;
    QStringList preRelease;
};

// Gives none for malformed text instead of a partial result: "1..2", "1.x" and "1.0-" all fail,
// since an empty part matches neither pattern.
std::optional<ParsedVersion> parseVersion(QString text) {
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('v')) || text.startsWith(QLatin1Char('V'))) text.remove(0, 1);
    // Build metadata goes before the dash is looked for, because it may hold a dash itself: in
    // "1.0.0+build-7" the "-7" must not be read as a pre-release.
    const qsizetype plus = text.indexOf(QLatin1Char('+'));
    if (plus >= 0) text.truncate(plus);
    ParsedVersion version;
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash >= 0) {
        // Only the first dash separates; later ones belong to the identifiers, so "1.0-rc-1.2"
        // gives "rc-1" and "2".
        version.preRelease = text.mid(dash + 1).split(QLatin1Char('.'));
        text.truncate(dash);
        static const QRegularExpression identifier(QStringLiteral("^[0-9A-Za-z-]+$"));
        for (const QString& part : version.preRelease) {
            if (!identifier.match(part).hasMatch()) return std::nullopt;
        }
    }
    if (text.isEmpty()) return std::nullopt;
    // At most 18 digits, so every accepted part fits in a qulonglong and the conversion below
    // cannot overflow.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    for (const QString& part : text.split(QLatin1Char('.'))) {
        if (!digits.match(part).hasMatch()) return std::nullopt;
        version.core.append(part.toULongLong());
    }
    return version;
}

// Numbers compare by value, so "beta.10" ranks above "beta.9", which a text comparison would
// reverse. Other identifiers compare by case-sensitive text, reduced to -1, 0 or 1.
int compareIdentifiers(const QString& a, const QString& b) {
    bool aNumeric = false;
    bool bNumeric = false;
    const qulonglong an = a.toULongLong(&aNumeric);
    const qulonglong bn = b.toULongLong(&bNumeric);
    if (aNumeric && bNumeric) return an < bn ? -1 : (an > bn ? 1 : 0);
    if (aNumeric != bNumeric) return aNumeric ? -1 : 1;  // numeric identifiers rank lower
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

Updater::Updater(QSettings& settings, QString currentVersion, QObject* parent)
    : QObject(parent), settings_(settings), currentVersion_(std::move(currentVersion)) {
    reporter_ = [this](const Outcome& outcome) { showOutcome(outcome, currentVersion_); };
}

// Defined here, where FeedFetcher is a complete type: the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
Updater::~Updater() = default;

void Updater::start() {
    // A second start() during a running check would otherwise reopen the gate and let another
    // fetch begin.
    if (started_) return;
    started_ = true;
    setCanCheck(true);
}

void Updater::setCanCheck(bool canCheck) {
    if (canCheck == canCheck_) return;
    canCheck_ = canCheck;
    emit canCheckForUpdatesChanged(canCheck_);
}

void Updater::checkForUpdates() {
    if (!canCheck_) return;
    const QString address = settings_.value(feedURLKey()).toString().trimmed();
    if (address.isEmpty()) {
        finish(Outcome{Outcome::Kind::notConfigured, {}, {}, {}});
        return;
    }
    // Strict parsing rejects a malformed address instead of repairing it into one the user did not
    // enter.
    const QUrl url(address, QUrl::StrictMode);
    const bool supported = url.isValid() && (isWebAddress(url) || (url.isLocalFile() && !url.toLocalFile().isEmpty()));
    if (!supported) {
        finish(Outcome{Outcome::Kind::failed, {}, {}, QStringLiteral("The update feed address is not a valid http, https or file URL.")});
        return;
    }
    // The fetcher is kept for later checks. When the module cannot be opened fetcher_ stays null,
    // so the next check tries again.
    if (!fetcher_) {
        QString error;
        const auto create = moduleFunction<FeedFetcher* (*)()>("network", "pelkoCreateFeedFetcher", &error);
        if (!create) {
            finish(Outcome{Outcome::Kind::failed, {}, {}, error});
            return;
        }
        fetcher_.reset(create());
    }
    // Shut before the request goes out: were the reply to arrive inside get(), closing the gate
    // afterwards would leave it shut for good.
    setCanCheck(false);
    fetcher_->get(url, kTransferTimeoutMs, kMaxFeedBytes, [this](const FeedReply& reply) { onFeedFetched(reply); });
}

void Updater::onFeedFetched(const FeedReply& reply) {
    Outcome outcome;
    switch (reply.status) {
    case FeedReply::Status::cancelled:
        outcome = Outcome{Outcome::Kind::failed, {}, {}, QStringLiteral("The update feed did not answer with a version feed.")};
        break;
    case FeedReply::Status::failed:
        outcome = Outcome{Outcome::Kind::failed, {}, {}, reply.error};
        break;
    case FeedReply::Status::received:
        outcome = evaluateFeed(reply.body, currentVersion_);
        break;
    }
    // Reopened before the outcome is reported, so a slot or reporter that reacts to it can start
    // the next check.
    setCanCheck(true);
    finish(outcome);
}

void Updater::finish(const Outcome& outcome) {
    emit checkFinished(outcome);
    // setReporter() accepts an empty function; then only the signal carries the outcome.
    if (reporter_) reporter_(outcome);
}

std::optional<int> Updater::compareVersions(const QString& a, const QString& b) {
    const std::optional<ParsedVersion> va = parseVersion(a);
    const std::optional<ParsedVersion> vb = parseVersion(b);
    if (!va || !vb) return std::nullopt;
    // The shorter core is padded with zeros, so "1.4" equals "1.4.0" and ranks below "1.4.1".
    const qsizetype parts = std::max(va->core.size(), vb->core.size());
    for (qsizetype i = 0; i < parts; ++i) {
        const qulonglong x = i < va->core.size() ? va->core[i] : 0;
        const qulonglong y = i < vb->core.size() ? vb->core[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    // The cores are equal from here on, and exactly one side being a pre-release decides:
    // "1.4.0-beta" ranks below "1.4.0".
    if (va->preRelease.isEmpty() != vb->preRelease.isEmpty()) return va->preRelease.isEmpty() ? 1 : -1;
    const qsizetype ids = std::min(va->preRelease.size(), vb->preRelease.size());
    for (qsizetype i = 0; i < ids; ++i) {
        const int c = compareIdentifiers(va->preRelease[i], vb->preRelease[i]);
        if (c != 0) return c;
    }
    // When all shared identifiers are equal the longer list ranks higher: "1.0-beta" comes before
    // "1.0-beta.2".
    if (va->preRelease.size() != vb->preRelease.size()) return va->preRelease.size() < vb->preRelease.size() ? -1 : 1;
    return 0;
}

Updater::Outcome Updater::evaluateFeed(const QByteArray& body, const QString& currentVersion) {
    auto failed = [](const QString& error) { return Outcome{Outcome::Kind::failed, {}, {}, error}; };
    // Checked here as well as in the fetch, since this function can be called directly with any
    // body.
    if (body.size() > kMaxFeedBytes) return failed(QStringLiteral("The update feed is too large to be a version feed."));
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        return failed(QStringLiteral("The update feed is not a JSON object."));
    }
    const QJsonObject feed = document.object();
    const QJsonValue version = feed.value(QStringLiteral("version"));
    if (!version.isString()) return failed(QStringLiteral("The update feed names no version."));
    const QString latest = version.toString().trimmed();
    const std::optional<int> order = compareVersions(currentVersion, latest);
    if (!order) return failed(QStringLiteral("The update feed's version \"%1\" is not a version number.").arg(latest));
    // A running version newer than the feed's also counts as up to date: 1.5.0 against a feed
    // naming 1.4.0 gives order 1.
    if (*order >= 0) return Outcome{Outcome::Kind::upToDate, latest, {}, {}};
    Outcome outcome{Outcome::Kind::updateAvailable, latest, {}, {}};
    const QJsonValue page = feed.value(QStringLiteral("url"));
    if (page.isString()) {
        const QUrl url(page.toString().trimmed(), QUrl::StrictMode);
        // A missing or unusable page address does not fail the check; releasePage stays empty and
        // the message box then offers just OK.
        if (isWebAddress(url)) outcome.releasePage = url;
    }
    return outcome;
}

QString Updater::outcomeTitle(const Outcome& outcome) {
    switch (outcome.kind) {
        case Outcome::Kind::notConfigured:
            return QStringLiteral("No Update Feed");
        case Outcome::Kind::upToDate:
            return QStringLiteral("You're up to date!");
        case Outcome::Kind::updateAvailable:
            return QStringLiteral("A new version of Pelko is available!");
        case Outcome::Kind::failed:
            break;
    }
    return QStringLiteral("Update Error");
}

QString Updater::outcomeText(const Outcome& outcome, const QString& currentVersion) {
    switch (outcome.kind) {
        case Outcome::Kind::notConfigured:
            return QStringLiteral("No update feed is configured, so Pelko cannot check for updates.");
        case Outcome::Kind::upToDate:
            return QStringLiteral("Pelko %1 is currently the newest version available.").arg(currentVersion);
        case Outcome::Kind::updateAvailable:
            // Both values go into one arg() call, so a "%2" inside the first would not be taken
            // for a placeholder.
            return QStringLiteral("Pelko %1 is now available. You have %2.").arg(outcome.latestVersion, currentVersion);
        case Outcome::Kind::failed:
            break;
    }
    return QStringLiteral("Pelko could not check for updates: %1").arg(outcome.error);
}

// Returns at once: the box is shown without waiting for an answer and deletes itself when closed.
void Updater::showOutcome(const Outcome& outcome, const QString& currentVersion) {
    auto* box = new QMessageBox(outcome.kind == Outcome::Kind::failed ? QMessageBox::Warning : QMessageBox::Information,
                                outcomeTitle(outcome), outcomeText(outcome, currentVersion));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The text can quote the feed or a transfer error, so markup in it is shown literally.
    box->setTextFormat(Qt::PlainText);
    if (outcome.kind == Outcome::Kind::updateAvailable && outcome.releasePage.isValid()) {
        QPushButton* open = box->addButton(QStringLiteral("Open Release Page"), QMessageBox::AcceptRole);
        // Copied for the click handler, which runs after this function has returned and `outcome`
        // may be gone.
        const QUrl page = outcome.releasePage;
        QObject::connect(open, &QPushButton::clicked, box, [page] { QDesktopServices::openUrl(page); });
        box->addButton(QStringLiteral("Later"), QMessageBox::RejectRole);
    } else {
        box->addButton(QMessageBox::Ok);
    }
    box->show();
}

}  // namespace pelko

#include "moc_Updater.cpp"
