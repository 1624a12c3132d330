// S3ViewModel: browsing a bucket's folders and pages, and the actions on its objects and tags.

#include "Pelko/viewmodels/s3/S3ViewModel.h"

#include "Pelko/models/s3/S3Browsing.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/shared/TextTrimming.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace pelko {

namespace {

// Keeps the order of the list, so the keys reach S3 in the order they were chosen.
std::vector<std::string> utf8List(const QStringList& texts) {
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts) result.push_back(utf8(text));
    return result;
}

// The bucket's tags; a bucket that has none answers NoSuchTagSet.
S3TagMap bucketTagsOrNone(const S3Service& service, const std::string& bucket) {
    // Only NoSuchTagSet becomes an empty set. Any other failure is thrown on, because changeTags
    // writes back what it reads here and must not take an unread set for an empty one. Objects
    // need no such helper: S3 answers an untagged object with an empty set.
    try {
        return service.getBucketTagging(bucket);
    } catch (const aws::AwsServiceError& error) {
        if (error.code() == "NoSuchTagSet") return {};
        throw;
    }
}

}  // namespace

// --- Browsing.

void S3ViewModel::setPrefix(const QString& prefix) {
    // Changes only the folder and lists nothing: the three callers run loadObjects afterwards,
    // which reads currentPrefix_. The selected object belonged to the folder being left, so it is
    // cleared here for all of them.
    currentPrefix_ = prefix;
    emit objectBrowserChanged();
    setSelectedObjectKey(std::nullopt);
}

void S3ViewModel::loadNextPage(Finished finished) {
    std::optional<PageToken> token;
    // The pager is asked to step only when a request can follow; otherwise it would move on while
    // the page shown stays the same.
    if (selectedBucket() && context().hasProfile()) token = pager_.stepForward();
    if (!token) {
        // A caller waiting for the page hears back even when there is none to load.
        if (finished) finished();
        return;
    }
    listPage(std::move(*token), false, std::move(finished));
}

void S3ViewModel::openFolder(const QString& folderKey) {
    // Must come before setPrefix, which overwrites currentPrefix_. Opening "a/b/" from "a/" puts
    // "a/" on the history and makes "a/b/" current.
    prefixHistory_.append(currentPrefix_);
    setPrefix(folderKey);
    loadObjects();
}

void S3ViewModel::navigateBack() {
    if (prefixHistory_.isEmpty()) return;
    // takeLast removes the entry as it is used, so going back does not put the folder being left
    // on the history.
    setPrefix(prefixHistory_.takeLast());
    loadObjects();
}

// With the history "", "a/", "a/b/" and the target "a/", the loop drops "a/b/" and stops at "a/",
// which stays. A target found nowhere in the history empties it.
void S3ViewModel::navigateToPrefix(const QString& prefix) {
    while (!prefixHistory_.isEmpty() && prefixHistory_.last() != prefix) prefixHistory_.removeLast();
    setPrefix(prefix);
    loadObjects();
}

// --- Transfers.

void S3ViewModel::finishTransfer() {
    setTransferProgress(std::nullopt);
    setIsTransferring(false);
}

// The files are sent by a function that calls itself through its own completions: each call
// handles one index, and the callback of a successful PutObject calls it with the next. With three
// files it runs for 0, 1 and 2, and the call with 3 does the closing work. An empty list changes
// no state and does not call done.
void S3ViewModel::uploadFiles(const QString& bucket, const QStringList& paths, ActionDone<void> done) {
    if (paths.isEmpty()) return;
    setIsTransferring(true);
    // A message left by an earlier action goes away, so one that shows after this belongs to the
    // upload.
    setErrorMessage(std::nullopt);
    // One file after the other: each PutObject ends before the next file is opened.
    auto run = inContext(service_);
    // Every file goes to the folder shown when the upload started, whatever is chosen meanwhile.
    const std::string prefix = utf8(currentPrefix_);
    // The request in flight holds the chain; the chain refers to itself only weakly.
    auto chain = std::make_shared<std::function<void(qsizetype)>>();
    *chain = [this, run, bucket, prefix, paths, done = std::move(done),
              weak = std::weak_ptr<std::function<void(qsizetype)>>(chain)](qsizetype index) {
        // Past the last file. The transfer state stays on until the new listing has ended, and
        // done comes after that; if another bucket is selected by now, both happen at once without
        // a listing.
        if (index == paths.size()) {
            relistIfSelected(bucket, true)([this, done] {
                finishTransfer();
                if (done) done(AsyncResult<void>::success());
            });
            return;
        }
        const QString& path = paths[index];
        // The index doubles as the number of files already finished: the second of three files
        // gives 3 and 1, shown as "Uploading 2 of 3".
        setTransferProgress(TransferProgress{paths.size(), index, QFileInfo(path).fileName(), false});
        const std::string key = uploadKey(prefix, utf8(path));
        // The work gets its own UTF-8 copies and touches no member of the view model. The lock
        // below succeeds because the chain is held while it runs, by the local variable for the
        // first file and by the previous callback for later ones. Capturing the chain strongly in
        // itself would be a cycle that is never freed.
        runAsync(this, [run, name = utf8(bucket), key, file = utf8(path)] { run()->putObjectFromFile(name, key, file); },
                 [this, index, done, next = weak.lock()](AsyncResult<void> result) {
                     if (!result.ok()) {
                         // The message is taken before the result is moved into done. The next
                         // index is not started, so later files are never opened.
                         setErrorMessage(userFacingMessage(result.error()));
                         finishTransfer();
                         if (done) done(std::move(result));
                         return;
                     }
                     (*next)(index + 1);
                 });
    };
    (*chain)(0);
}

void S3ViewModel::downloadObject(const QString& bucket, const S3Object& object, const QString& path,
                                 ActionDone<void> done) {
    setIsTransferring(true);
    setErrorMessage(std::nullopt);
    // A download is one file with none finished before it. No listing follows it, since nothing in
    // the bucket changes.
    setTransferProgress(TransferProgress{1, 0, qs(object.displayName()), true});
    runAsync(
        this,
        [run = inContext(service_), name = utf8(bucket), key = object.key, file = utf8(path)] {
            run()->getObjectToFile(name, key, file);
        },
        [this, done = std::move(done)](AsyncResult<void> result) {
            if (!result.ok()) setErrorMessage(userFacingMessage(result.error()));
            finishTransfer();
            if (done) done(std::move(result));
        });
}

void S3ViewModel::copyPresignedURL(const QString& bucket, const QString& key, ActionDone<QString> done) {
    runAsync(
        this,
        [run = inContext(service_), name = utf8(bucket), key = utf8(key)] {
            // The link is computed from the credentials without asking S3, so it is made even for
            // a key that does not exist. Signed with temporary credentials, it stops working when
            // they expire, even within the hour.
            return qs(run()->presignGetObjectURL(name, key, std::chrono::hours(1)));
        },
        [this, done = std::move(done)](AsyncResult<QString> result) {
            if (result.ok()) {
                QClipboard* clipboard = QGuiApplication::clipboard();
                clipboard->clear();
                clipboard->setText(result.value());
            } else {
                setErrorMessage(userFacingMessage(result.error()));
            }
            // Comes last because it moves the result away; the link or the error has been read by
            // then.
            if (done) done(std::move(result));
        });
}

// --- Object actions.

std::function<void(ListViewModelBase::Finished)> S3ViewModel::relistIfSelected(const QString& bucket,
                                                                                bool clearSelectedObject) {
    // The bucket is compared when the action ends, not when it starts, so a selection changed in
    // between is respected. Both branches must lead to finish, which is how the caller learns that
    // the follow-up is over.
    return [this, bucket, clearSelectedObject](Finished finish) {
        if (selectedBucketName() != bucket) {
            finish();
            return;
        }
        if (clearSelectedObject) setSelectedObjectKey(std::nullopt);
        loadObjects(std::move(finish));
    };
}

void S3ViewModel::createFolder(const QString& bucket, const QString& name, ActionDone<void> done) {
    // In the folder "docs/", the name " new " gives the key "docs/new/". The folder is read now,
    // so browsing elsewhere while the request runs does not move it.
    const std::string key = utf8(currentPrefix_ + trimmedText(name) + QLatin1Char('/'));
    // Inside the work, name is the bucket; the folder's name is already part of key.
    performAction([run = inContext(service_), name = utf8(bucket), key] { run()->putObject(name, key, std::string()); },
                  std::move(done), relistIfSelected(bucket, true));
}

void S3ViewModel::deleteObject(const QString& bucket, const QString& key, ActionDone<void> done) {
    // S3 reports success for a key that does not exist too, and in a versioned bucket it adds a
    // delete marker instead of removing the data.
    performAction([run = inContext(service_), name = utf8(bucket), key = utf8(key)] { run()->deleteObject(name, key); },
                  std::move(done), relistIfSelected(bucket, true));
}

void S3ViewModel::deleteObjects(const QString& bucket, const QStringList& keys, ActionDone<void> done) {
    performAction(
        [run = inContext(service_), name = utf8(bucket), keys = utf8List(keys)] {
            // Taken once, so all batches go through the same service object. 2,500 keys make
            // batches of 1,000, 1,000 and 500; an exception from one leaves the later ones unsent,
            // while keys deleted before it stay deleted.
            const auto service = run();
            for (const auto& batch : deleteBatches(keys)) service->deleteObjects(name, batch);
        },
        std::move(done), relistIfSelected(bucket, true));
}

void S3ViewModel::duplicateObject(const QString& bucket, const QString& sourceKey, const QString& destinationKey,
                                  ActionDone<void> done) {
    // Source and destination lie in the same bucket. CopyObject replaces whatever is stored under
    // the destination key without asking; objectExists lets a sheet check first.
    performAction([run = inContext(service_), name = utf8(bucket), from = utf8(sourceKey),
                   to = utf8(destinationKey)] { run()->copyObject(name, from, to); },
                  std::move(done), relistIfSelected(bucket, true));
}

void S3ViewModel::objectExists(const QString& bucket, const QString& key, ActionDone<bool> done) {
    runAsync(
        this,
        [run = inContext(service_), name = utf8(bucket), k = utf8(key)] {
            try {
                run()->headObject(name, k);
                return true;
            } catch (const aws::AwsServiceError& error) {
                // Only 404 means the key is free. Other answers stay failures: S3 sends 403 for a
                // missing key when the caller may not list the bucket, and that must not read as
                // "none".
                if (error.httpStatus() == 404) return false;
                throw;
            }
        },
        [done = std::move(done)](AsyncResult<bool> result) {
            if (done) done(std::move(result));
        });
}

void S3ViewModel::renameObject(const QString& bucket, const QString& sourceKey, const QString& destinationKey,
                               ActionDone<void> done) {
    // The work ends with the delete's failure, if any: the copy exists by then, so the folder is
    // listed again either way (both keys show) and the failure says the copy was made.
    performAction(
        [run = inContext(service_), name = utf8(bucket), from = utf8(sourceKey), to = utf8(destinationKey)] {
            const auto service = run();
            // A failed copy throws (a 200 answer carrying an error too), so the source stays.
            service->copyObject(name, from, to);
            try {
                service->deleteObject(name, from);
            } catch (...) {
                // Returned as a value, not thrown, so that performAction sees a success and runs
                // the listing. The result then has three outcomes: a failure (the copy failed), a
                // success holding an exception (only the delete failed), and a success holding an
                // empty pointer (both worked).
                return std::current_exception();
            }
            return std::exception_ptr();
        },
        [this, destinationKey, done = std::move(done)](AsyncResult<std::exception_ptr> result) {
            if (!result.ok()) {
                if (done) done(withoutValue(result));
                return;
            }
            if (const std::exception_ptr deleteError = result.value()) {
                const QString text = QStringLiteral("Copied to \"") + destinationKey +
                                     QStringLiteral("\", but the original could not be deleted: ") +
                                     userFacingMessage(deleteError);
                // Set here because, for performAction, the action succeeded. The same text goes to
                // done as a failure, so the banner and the caller agree.
                setErrorMessage(text);
                if (done) done(AsyncResult<void>::failure(std::make_exception_ptr(std::runtime_error(utf8(text)))));
                return;
            }
            if (done) done(AsyncResult<void>::success());
        },
        relistIfSelected(bucket, true));
}

QString S3ViewModel::emptiedVersionedText(const QString& bucket, S3Versioning versioning) {
    const QString start = QStringLiteral("The objects of \"") + bucket + QStringLiteral("\" were deleted, but versioning is ");
    // Meant for a bucket whose versioning is on or suspended: any value but suspended gets the
    // "enabled" text, so callers rule out unversioned first, as emptyBucket does.
    if (versioning == S3Versioning::suspended) {
        return start + QStringLiteral("suspended: each has a delete marker and the versions kept while it was enabled "
                                      "remain, so the bucket is not empty.");
    }
    return start + QStringLiteral("enabled: each has a delete marker and its earlier versions remain, so the bucket "
                                  "is not empty.");
}

void S3ViewModel::emptyBucket(const QString& bucket, ActionDone<void> done) {
    // What the emptying found of the bucket's versioning, for the follow-up on the main thread.
    auto versioning = std::make_shared<std::optional<S3Versioning>>();
    performAction(
        [run = inContext(service_), name = utf8(bucket), versioning] {
            const auto service = run();
            // A failure here leaves the work at once, so the versioning is not read and no text
            // about remaining versions appears.
            service->deleteAllObjects(name);
            // A failed read leaves the banner quiet: the keys were deleted all the same.
            try {
                *versioning = service->getBucketVersioning(name);
            } catch (const std::exception&) {
            }
        },
        std::move(done), [this, bucket, versioning](Finished finish) {
            // An empty optional means the read failed. The text names the bucket, so it is shown
            // even when another one is selected by now.
            if (*versioning && **versioning != S3Versioning::unversioned) {
                setErrorMessage(emptiedVersionedText(bucket, **versioning));
            }
            if (selectedBucketName() != bucket) {
                finish();
                return;
            }
            // Used in place of relistIfSelected, which would list the current folder again; its
            // keys are gone, so the browser returns to the top level before loading.
            resetObjectBrowser();
            loadObjects(std::move(finish));
        });
}

void S3ViewModel::bucketVersioning(const QString& bucket, ActionDone<S3Versioning> done) {
    runAsync(
        this, [run = inContext(service_), name = utf8(bucket)] { return run()->getBucketVersioning(name); },
        [done = std::move(done)](AsyncResult<S3Versioning> result) {
            if (done) done(std::move(result));
        });
}

// --- Tags.

void S3ViewModel::changeTags(const QString& bucket, const std::optional<QString>& key,
                             std::function<void(S3TagMap&)> change, ActionDone<void> done) {
    // Shared by the change and the reload after it, so both address the same account and region.
    auto run = inContext(service_);
    const std::string name = utf8(bucket);
    const std::optional<std::string> objectKey = key ? std::optional<std::string>(utf8(*key)) : std::nullopt;
    performAction(
        [run, name, objectKey, change = std::move(change)] {
            const auto service = run();
            // From the set as it stands, never from one that failed to load or is still loading.
            S3TagMap tags = objectKey ? service->getObjectTagging(name, *objectKey) : bucketTagsOrNone(*service, name);
            // S3 has no call to change one tag; a put replaces the whole set. Removing "a" from
            // {a: 1, b: 2} writes {b: 2}, and removing "b" next leaves nothing, so the tagging is
            // deleted.
            change(tags);
            if (objectKey) {
                if (tags.empty()) service->deleteObjectTagging(name, *objectKey);
                else service->putObjectTagging(name, *objectKey, tags);
            } else {
                if (tags.empty()) service->deleteBucketTagging(name);
                else service->putBucketTagging(name, tags);
            }
        },
        std::move(done), [this, run, bucket, key, name, objectKey](Finished finish) {
            // The tags shown are those of the selection: another bucket's or object's stay away.
            if (selectedBucketName() == bucket) {
                if (!key) {
                    // Reads through bucketTagsOrNone again, because removing the last tag leaves a
                    // bucket that answers NoSuchTagSet.
                    bucketTags_.fetch([run, name] { return bucketTagsOrNone(*run(), name); });
                } else if (selectedObjectKey_ == key) {
                    // The bucket was compared first, since the same key can exist in two buckets.
                    objectTags_.fetch([run, name, objectKey] { return run()->getObjectTagging(name, *objectKey); });
                }
            }
            // Called in every case and without waiting for the tags, which arrive through their
            // own SideFetch.
            finish();
        });
}

void S3ViewModel::addObjectTag(const QString& bucket, const QString& key, const QString& tagKey,
                               const QString& value, ActionDone<void> done) {
    // An existing tag key gets the new value, so this serves to edit a tag as well as to add one.
    changeTags(bucket, key, [k = utf8(tagKey), v = utf8(value)](S3TagMap& tags) { tags[k] = v; }, std::move(done));
}

void S3ViewModel::removeObjectTag(const QString& bucket, const QString& key, const QString& tagKey,
                                  ActionDone<void> done) {
    // Erasing a key that is not in the set does nothing, and the set is then written back as it
    // was read.
    changeTags(bucket, key, [k = utf8(tagKey)](S3TagMap& tags) { tags.erase(k); }, std::move(done));
}

void S3ViewModel::addBucketTag(const QString& bucket, const QString& tagKey, const QString& value,
                               ActionDone<void> done) {
    // No object key makes changeTags work on the bucket's own tags.
    changeTags(bucket, std::nullopt, [k = utf8(tagKey), v = utf8(value)](S3TagMap& tags) { tags[k] = v; },
               std::move(done));
}

void S3ViewModel::removeBucketTag(const QString& bucket, const QString& tagKey, ActionDone<void> done) {
    changeTags(bucket, std::nullopt, [k = utf8(tagKey)](S3TagMap& tags) { tags.erase(k); }, std::move(done));
}

}  // namespace pelko
