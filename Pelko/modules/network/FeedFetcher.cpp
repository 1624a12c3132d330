/*
 * Downloads one URL at a time and reports the outcome through a callback. A new get first drops
 * the running one, and reply_ marks the reply whose result still counts. Finishing and aborting
 * both clear that pointer, so a callback runs at most once per get and not after an abort.
 */
#include "Pelko/modules/network/FeedFetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <utility>

namespace pelko {

namespace {

class NetworkFeedFetcher final : public FeedFetcher {
public:
    // Drops a running reply while the members still exist, so its handlers, which capture this,
    // cannot run later.
    ~NetworkFeedFetcher() override { abort(); }

    void get(const QUrl& url, int transferTimeoutMs, qint64 maxBytes,
             std::function<void(const FeedReply&)> done) override {
        abort();
        QNetworkRequest request(url);
        request.setTransferTimeout(transferTimeoutMs);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply* reply = network_.get(request);
        reply_ = reply;
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64) {
            // A body of exactly maxBytes passes. Aborting here still emits finished, with the
            // cancelled error, so the caller gets its answer through the handler below.
            if (received > maxBytes) reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, maxBytes, done = std::move(done)] {
            if (reply_ != reply) return;
            // Cleared before done runs, so a callback that starts another get finds nothing to
            // abort.
            reply_ = nullptr;
            reply->deleteLater();
            FeedReply answer;
            if (reply->error() == QNetworkReply::OperationCanceledError) {
                answer.status = FeedReply::Status::cancelled;
            } else if (reply->error() != QNetworkReply::NoError) {
                answer.status = FeedReply::Status::failed;
                answer.error = reply->errorString();
            } else {
                answer.status = FeedReply::Status::received;
                // One byte beyond the limit lets the caller tell an oversized body from one
                // exactly at it: with a limit of 1000, a result of 1001 bytes means too long.
                answer.body = reply->read(maxBytes + 1);
            }
            done(answer);
        });
    }

    void abort() override {
        QNetworkReply* reply = std::exchange(reply_, nullptr);
        if (!reply) return;
        // Disconnected first because abort() emits finished, which would otherwise reach the
        // handler.
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    }

private:
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
};

}  // namespace

}  // namespace pelko

extern "C" Q_DECL_EXPORT pelko::FeedFetcher* pelkoCreateFeedFetcher() {
    return new pelko::NetworkFeedFetcher;
}
