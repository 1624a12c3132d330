#pragma once
// The state of the S3 buckets screen: the account's buckets with their search and selection, the
// object browser of the selected bucket (folder, page, selected object), the inspector data of the
// selected bucket and object, and the state of an upload or download in flight.
//
// Buckets load through the shared list machinery: every load builds a new S3 client, the rows keep
// S3's order, a refused load sets isAccessDenied. Creating and deleting a bucket are actions run in
// the newest load's account; a created bucket is made in the region the user chose, with a client
// for that region.
//
// Selecting a bucket resets the object browser and starts the bucket's loads, one after another:
// the first page of its top level, then its properties, tags, policy, CORS and lifecycle rules.
// Selecting an object clears the object's data and loads its preview (fetched and decoded off the
// main thread; a failed fetch shows in the banner), then (not for a folder) its tags, content type
// and versions. The bucket policy, too, is printed off the main thread. Only the newest selection's loads land: an answer for a bucket
// or object that is no longer selected is dropped, and its chain stops. A change of profile or
// region drops the selected bucket, the object browser and all inspector data before the reload.
// The other inspector loads are silent: a failure, also a bucket that simply has no such configuration,
// leaves the value empty and reports nothing.

#include "Pelko/models/s3/CORSRuleDisplay.h"
#include "Pelko/models/s3/LifecycleRuleDisplay.h"
#include "Pelko/models/s3/S3Bucket.h"
#include "Pelko/models/s3/S3BucketProperties.h"
#include "Pelko/models/s3/S3Object.h"
#include "Pelko/models/s3/S3ObjectVersion.h"
#include "Pelko/services/S3Service.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"
#include "Pelko/viewmodels/shared/SideFetch.h"
#include "Pelko/viewmodels/shared/TokenPager.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace pelko {

// The file in flight during an upload or download.
struct TransferProgress {
    qint64 totalFiles = 1;
    qint64 completedFiles = 0;  // files finished before the one in flight
    QString currentFileName;
    bool isDownload = false;

    // "Uploading 2 of 3: b.txt", "Downloading report.pdf...".
    QString displayText() const;
};

// The preview of the selected object, built from its bytes off the main thread: the text shown
// (bounded as S3Preview.h tells), or the decoded image. Neither, when the bytes do not decode as
// the object's kind.
struct S3ObjectPreview {
    S3PreviewKind kind = S3PreviewKind::none;
    std::optional<QString> text;
    QImage image;

    static S3ObjectPreview of(S3PreviewKind kind, std::string_view bytes);
};

class S3ViewModel : public ListViewModel<S3Bucket> {
    Q_OBJECT
public:
    explicit S3ViewModel(QObject* parent = nullptr);
    ~S3ViewModel() override;

    // --- Buckets.
    const std::vector<S3Bucket>& buckets() const { return items(); }
    // The buckets whose name holds the search text (lower-cased, not trimmed), in their order.
    std::vector<S3Bucket> filteredBuckets() const { return filteredItems(); }
    QString selectedBucketName() const { return selectedId(); }
    void setSelectedBucketName(const QString& name) { setSelectedId(name); }
    // The listed bucket named by the selection; nullptr when none (also for a name not listed).
    const S3Bucket* selectedBucket() const { return selectedItem(); }

    // ListBuckets, with a client built anew for (profile, region).
    void load(const QString& profile, const QString& region, Finished finished = {}) override;
    QString notConfiguredText() const override;
    // CreateBucket `name` (sent unchanged) in `region`, through a client for that region of the
    // current profile; a success reloads the list.
    void createBucket(const QString& name, const QString& region, ActionDone<void> done = {});
    // DeleteBucket; a success clears the selection when it still names the bucket, and reloads.
    void deleteBucket(const QString& bucketName, ActionDone<void> done = {});

    // "s3://bucket/key", nothing encoded.
    static QString s3URI(const QString& bucket, const QString& key);
    // Puts s3URI on the clipboard as plain text.
    void copyS3URI(const QString& bucket, const QString& key) const;

    // --- Transfers.
    bool isTransferring() const { return isTransferring_; }
    void setIsTransferring(bool transferring);
    const std::optional<TransferProgress>& transferProgress() const { return transferProgress_; }
    // Notifies on every assignment.
    void setTransferProgress(std::optional<TransferProgress> progress);

    // --- The object browser of the selected bucket.
    const std::vector<S3Object>& objects() const { return objects_; }
    const QString& currentPrefix() const { return currentPrefix_; }
    // The prefixes shown before the current one, the most recent last.
    const QStringList& prefixHistory() const { return prefixHistory_; }
    bool isLoadingObjects() const { return isLoadingObjects_; }
    bool hasNextPage() const { return pager_.hasNextPage(); }
    // The token of the next page; none without one.
    std::optional<QString> continuationToken() const;
    const std::optional<QString>& selectedObjectKey() const { return selectedObjectKey_; }
    // The entry of the page shown keyed by selectedObjectKey; nullptr when none.
    const S3Object* selectedObject() const;
    // Clears the object's data and starts its loads (see the top of this file).
    void setSelectedObjectKey(const std::optional<QString>& key);
    // Back to the top level with no page, no selected object and no inspector data; the loads of
    // the former bucket or object are dropped.
    void resetObjectBrowser();
    // One ListObjectsV2 page of the current folder of the selected bucket, from its start.
    void loadObjects(Finished finished = {});

    // --- Browsing and object actions (S3ViewModelObjects.cpp). The actions take the bucket they
    // were chosen on; their follow-up (clearing the selected object, listing the folder again)
    // happens only while that bucket is still the selected one. Every write that changes the
    // folder's entries clears the selected object.
    // The next page of the listing in place of the one shown; nothing without a next page.
    void loadNextPage(Finished finished = {});
    // Into a folder (its key ends in "/"): the current folder goes onto the history.
    void openFolder(const QString& folderKey);
    // Back to the folder shown before; nothing with an empty history.
    void navigateBack();
    // To a segment of the path bar: the history is cut back to its newest entry equal to `prefix`
    // (kept) or emptied when none is.
    void navigateToPrefix(const QString& prefix);

    // PutObject of each file in turn, streamed from disk, as the folder shown at the start plus the
    // file's name; the transfer state follows each file. The first failure ends the upload (what
    // was sent stays); after the last file the folder is listed again.
    void uploadFiles(const QString& bucket, const QStringList& paths, ActionDone<void> done = {});
    // GetObject streamed into `path`, which appears (or is replaced) only when the whole object
    // arrived; the transfer state shows the download.
    void downloadObject(const QString& bucket, const S3Object& object, const QString& path,
                        ActionDone<void> done = {});
    // A one-hour GetObject link of the object, put on the clipboard; nothing is sent.
    void copyPresignedURL(const QString& bucket, const QString& key, ActionDone<QString> done = {});
    // An empty object named the current folder plus `name` (trimmed of spaces and tabs) plus "/".
    void createFolder(const QString& bucket, const QString& name, ActionDone<void> done = {});
    void deleteObject(const QString& bucket, const QString& key, ActionDone<void> done = {});
    // DeleteObjects in batches of at most 1,000 keys, not Quiet: only the keys S3's answer names as
    // deleted count as deleted. Stops at the first batch S3 refused any key of, naming the first one.
    void deleteObjects(const QString& bucket, const QStringList& keys, ActionDone<void> done = {});
    void duplicateObject(const QString& bucket, const QString& sourceKey, const QString& destinationKey,
                         ActionDone<void> done = {});
    // Whether an object is stored under `key` (HeadObject; a 404 answer means none), for a sheet
    // about to write there. The outcome goes to `done` alone, never to the banner.
    void objectExists(const QString& bucket, const QString& key, ActionDone<bool> done);
    // CopyObject, then DeleteObject of the source only after the copy succeeded. When only the
    // delete fails, the folder is listed again (both keys show) and the failure says the copy was
    // made.
    void renameObject(const QString& bucket, const QString& sourceKey, const QString& destinationKey,
                      ActionDone<void> done = {});
    // Every key of the bucket, deleted page by page as it is listed, 1,000 at a time; the first
    // failure (a batch with refused keys too) ends it. A success takes the browser back to the top
    // level; when the bucket's versioning is on (read once the keys are deleted), the banner says
    // that the objects' earlier versions remain (emptiedVersionedText).
    void emptyBucket(const QString& bucket, ActionDone<void> done = {});
    // The bucket's versioning, read anew (GetBucketVersioning), for the confirmation of emptying it.
    // The outcome goes to `done` alone, never to the banner.
    void bucketVersioning(const QString& bucket, ActionDone<S3Versioning> done);
    // What the banner says after emptying a bucket whose versioning is on.
    static QString emptiedVersionedText(const QString& bucket, S3Versioning versioning);

    // --- Tag changes. Each reads the tag set as it stands (a bucket without tags has the empty
    // set), changes one tag and writes the whole set, or deletes the tagging when no tag remains;
    // a failed read writes nothing. A success loads the tags again while the bucket (object) is
    // still the selected one.
    void addObjectTag(const QString& bucket, const QString& key, const QString& tagKey, const QString& value,
                      ActionDone<void> done = {});
    void removeObjectTag(const QString& bucket, const QString& key, const QString& tagKey, ActionDone<void> done = {});
    void addBucketTag(const QString& bucket, const QString& tagKey, const QString& value, ActionDone<void> done = {});
    void removeBucketTag(const QString& bucket, const QString& tagKey, ActionDone<void> done = {});

    // --- Inspector data (value, isLoading and one change signal each).
    SideFetch<std::optional<S3BucketProperties>>& bucketProperties() { return bucketProperties_; }
    SideFetch<S3TagMap>& bucketTags() { return bucketTags_; }
    // The policy as the inspector shows it (documentText).
    SideFetch<std::optional<std::string>>& bucketPolicy() { return bucketPolicy_; }
    SideFetch<std::vector<CORSRuleDisplay>>& corsRules() { return corsRules_; }
    SideFetch<std::vector<LifecycleRuleDisplay>>& lifecycleRules() { return lifecycleRules_; }
    SideFetch<std::optional<S3ObjectPreview>>& objectPreview() { return objectPreview_; }
    SideFetch<S3TagMap>& objectTags() { return objectTags_; }
    SideFetch<std::optional<QString>>& objectContentType() { return objectContentType_; }
    SideFetch<std::vector<S3ObjectVersion>>& objectVersions() { return objectVersions_; }

    // The view model's only service object (the object table and inspectors call a few of its
    // operations themselves, in this view model's context).
    const std::shared_ptr<S3Service>& service() const { return service_; }

signals:
    void transferChanged();
    // objects, currentPrefix, prefixHistory, isLoadingObjects, hasNextPage or continuationToken.
    void objectBrowserChanged();
    void selectedObjectKeyChanged();

protected:
    void clearForContextChange() override;

private:
    // A chain of loads for one selection: each step gets the continuation that starts the next,
    // which runs only while the selection it was started for is still the newest.
    using Step = std::function<void(std::function<void()> next)>;
    void runChain(RequestSequence& sequence, std::vector<Step> steps);
    void onSelectedBucketChanged();
    void clearObjectData();
    void setIsLoadingObjects(bool loading);

    // The follow-up of an object action: when `bucket` is still selected, clears the selected
    // object (when asked) and lists the current folder again.
    std::function<void(Finished)> relistIfSelected(const QString& bucket, bool clearSelectedObject);
    void setPrefix(const QString& prefix);
    // One ListObjectsV2 page of the current folder of the selected bucket at `token`, in place of the
    // page shown.
    void listPage(PageToken token, bool firstPage, Finished finished);
    // A tag change of the bucket, or of the object `key` when it is set.
    void changeTags(const QString& bucket, const std::optional<QString>& key,
                    std::function<void(S3TagMap&)> change, ActionDone<void> done);
    void finishTransfer();

    std::shared_ptr<S3Service> service_;

    bool isTransferring_ = false;
    std::optional<TransferProgress> transferProgress_;

    std::vector<S3Object> objects_;
    QString currentPrefix_;
    QStringList prefixHistory_;
    bool isLoadingObjects_ = false;
    // The pages of the current folder; its parent is the selected bucket.
    TokenPager pager_;
    std::optional<QString> selectedObjectKey_;

    SideFetch<std::optional<S3BucketProperties>> bucketProperties_{this, {.clearOnFailure = true}};
    SideFetch<S3TagMap> bucketTags_{this, {.clearOnFailure = true}};
    SideFetch<std::optional<std::string>> bucketPolicy_{this, {.clearOnFailure = true}};
    SideFetch<std::vector<CORSRuleDisplay>> corsRules_{this, {.clearOnFailure = true}};
    SideFetch<std::vector<LifecycleRuleDisplay>> lifecycleRules_{this, {.clearOnFailure = true}};
    SideFetch<std::optional<S3ObjectPreview>> objectPreview_{this, {.clearOnFailure = true}};
    SideFetch<S3TagMap> objectTags_{this, {.clearOnFailure = true}};
    SideFetch<std::optional<QString>> objectContentType_{this, {.clearOnFailure = true}};
    SideFetch<std::vector<S3ObjectVersion>> objectVersions_{this, {.clearOnFailure = true}};

    RequestSequence bucketChain_;
    RequestSequence objectChain_;
    // The bucket whose chain of loads was started last; empty when none was.
    QString chainBucket_;
};

}  // namespace pelko
