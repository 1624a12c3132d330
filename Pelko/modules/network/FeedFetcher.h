#pragma once
// The download of the update feed, made with Qt Network in the module libpelko_network.so (see
// Pelko/views/frame/Modules.h): Qt Network, and the Kerberos and proxy libraries it links, are
// opened at the first update check instead of at start. Only Qt types and this interface cross;
// the interface is header-only, so the module needs nothing of the program's.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QObject;

namespace pelko {

struct FeedReply {
    enum class Status { received, cancelled, failed };
    Status status = Status::failed;
    QString error;    // failed: the network layer's sentence
    QByteArray body;  // received: at most maxBytes + 1 bytes of it
};

class FeedFetcher {
public:
    virtual ~FeedFetcher() = default;
    // Starts a GET of `url` (http, https or file), following only redirects that stay as safe and
    // giving up after `transferTimeoutMs` without progress. A body growing past `maxBytes` is
    // cancelled. `done` is called once, from the event loop, unless the fetch is aborted or the
    // fetcher destroyed first. One fetch at a time.
    virtual void get(const QUrl& url, int transferTimeoutMs, qint64 maxBytes, std::function<void(const FeedReply&)> done) = 0;
    // Ends the running fetch, if any, without calling its `done`.
    virtual void abort() = 0;
};

}  // namespace pelko

// A new fetcher, owned by the caller, for use in the thread that makes it.
extern "C" pelko::FeedFetcher* pelkoCreateFeedFetcher();
