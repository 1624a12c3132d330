/*
 * Holds the bucket list, the object browser of the selected bucket and the details of the selected
 * object. Selecting a bucket resets the browser, then runs a chain of loads one after another: the
 * first object page, then properties, tags, policy, CORS and lifecycle rules. Selecting an object
 * runs a second chain for its preview, tags, content type and versions. Each chain holds a ticket
 * of its RequestSequence and starts no further step once a newer selection has taken over. Object
 * pages go through pager_, whose parent is the bucket being listed.
 */
#include "Pelko/viewmodels/s3/S3ViewModel.h"

#include "Pelko/models/JsonText.h"
#include "Pelko/models/s3/S3Preview.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <QClipboard>
#include <QGuiApplication>

namespace pelko {

namespace {

// One chain of selection-driven loads: its steps, and the ticket of the selection it serves.
struct Chain {
    // Each step receives the function that starts the next one and must call it when it has ended,
    // or the chain stops there.
    std::vector<std::function<void(std::function<void()>)>> steps;
    // Not owned: this is the view model's bucketChain_ or objectChain_, asked before every step.
    RequestSequence* sequence;
    RequestSequence::Ticket ticket;
};

// The ticket is checked between steps, so a superseded chain ends here while a step already
// running is left to finish. The closure handed to the step holds the shared pointer, which keeps
// the chain alive until the next step.
void runFrom(const std::shared_ptr<Chain>& chain, std::size_t index) {
    if (index >= chain->steps.size() || !chain->sequence->isCurrent(chain->ticket)) return;
    chain->steps[index]([chain, index] { runFrom(chain, index + 1); });
}

// A SideFetch step of a chain: the next step follows once the fetch has ended, however it ended.
template <typename T, typename Work>
std::function<void(std::function<void()>)> fetchStep(SideFetch<T>& fetch, Work work) {
    return [&fetch, work = std::move(work)](std::function<void()> next) {
        // The result is ignored on purpose: a bucket whose tags cannot be read still gets its
        // policy loaded.
        fetch.fetch(work, [next = std::move(next)](AsyncResult<T>) { next(); });
    };
}

}  // namespace

// The file in progress is one past those completed: 2 completed of 5 reads "Uploading 3 of 5: "
// and the name. A single file shows no count, only its name and "...".
QString TransferProgress::displayText() const {
    QString text = isDownload ? QStringLiteral("Downloading ") : QStringLiteral("Uploading ");
    if (totalFiles == 1) return text + currentFileName + QStringLiteral("...");
    return text + QString::number(completedFiles + 1) + QStringLiteral(" of ") + QString::number(totalFiles) +
           QStringLiteral(": ") + currentFileName;
}

// Fills only the member that fits the kind. When a text or JSON helper returns nothing, the
// preview keeps its kind but has no text.
S3ObjectPreview S3ObjectPreview::of(S3PreviewKind kind, std::string_view bytes) {
    S3ObjectPreview preview;
    preview.kind = kind;
    std::optional<std::string> text;
    switch (kind) {
    case S3PreviewKind::text:
        text = textPreview(bytes);
        break;
    case S3PreviewKind::json:
        text = jsonPreview(bytes);
        break;
    case S3PreviewKind::image:
        // Bytes that cannot be decoded leave the image null.
        preview.image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
        break;
    case S3PreviewKind::none:
        break;
    }
    if (text) preview.text = qs(*text);
    return preview;
}

S3ViewModel::S3ViewModel(QObject* parent)
    : ListViewModel([](const S3Bucket& bucket) { return qs(bucket.name); }, parent),
      service_(std::make_shared<S3Service>()) {
    searchRowsBy([](const S3Bucket& bucket, SearchFields& fields) {
        fields.add(bucket.name);
    });
    // The preview is asked for by the user's click, so its failure is said; the other inspector
    // loads stay silent.
    connect(&pager_, &TokenPager::pagesChanged, this, &S3ViewModel::objectBrowserChanged);
    objectPreview_.setFailureHandler(
        [this](const std::exception_ptr& error) { setErrorMessage(userFacingMessage(error)); });
    connect(this, &ListViewModelBase::selectedIdsChanged, this, &S3ViewModel::onSelectedBucketChanged);
    // A name selected before the list held it (or while it was gone) gets its loads once a load
    // lists the bucket; a bucket whose loads already ran is not loaded again by a refresh.
    connect(this, &ListViewModelBase::itemsChanged, this, [this] {
        // chainBucket_ names the bucket whose loads were started. It is empty while the selected
        // name is not listed, so the first list that holds the bucket differs from it and starts
        // the loads; a refresh finds the same name and does nothing.
        if (const S3Bucket* bucket = selectedBucket(); bucket && qs(bucket->name) != chainBucket_) {
            onSelectedBucketChanged();
        }
    });
}

S3ViewModel::~S3ViewModel() = default;

QString S3ViewModel::notConfiguredText() const {
    return notConfiguredTextOf(service_);
}

void S3ViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &S3Service::listBuckets, std::move(finished));
}

void S3ViewModel::createBucket(const QString& name, const QString& region, ActionDone<void> done) {
    // Read here and not in the work, which gets its own copy and never touches the view model's
    // context.
    std::optional<std::string> profile;
    if (const auto selected = context().profile) profile = utf8(*selected);
    performAction(
        [service = service_, profile, name = utf8(name), region = utf8(region)] {
            // Thrown inside the work, so a missing profile reaches `done` like any other failure
            // and no request is sent.
            if (!profile) throw S3ServiceError::notConfigured();
            // The bucket is made where the user chose, so the client is built for that region.
            service->configure(*profile, region)->createBucket(name, region);
        },
        std::move(done),
        // ListBuckets lists the buckets of every region: the screen stays in its own region.
        rereadingQuietly());
}

void S3ViewModel::deleteBucket(const QString& bucketName, ActionDone<void> done) {
    performAction([run = inContext(service_), name = utf8(bucketName)] { run()->deleteBucket(name); }, std::move(done),
                  [this, bucketName](Finished finish) {
                      // Another bucket may have been selected while the deletion ran, and that one
                      // is kept. Clearing before the reload empties the deleted bucket's browser
                      // and stops its chain first.
                      if (selectedBucketName() == bucketName) clearSelection();
                      reload(std::move(finish));
                  });
}

QString S3ViewModel::s3URI(const QString& bucket, const QString& key) {
    return QStringLiteral("s3://") + bucket + QLatin1Char('/') + key;
}

void S3ViewModel::copyS3URI(const QString& bucket, const QString& key) const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(s3URI(bucket, key));
}

void S3ViewModel::setIsTransferring(bool transferring) {
    if (isTransferring_ == transferring) return;
    isTransferring_ = transferring;
    emit transferChanged();
}

void S3ViewModel::setTransferProgress(std::optional<TransferProgress> progress) {
    transferProgress_ = std::move(progress);
    emit transferChanged();
}

// The pointer goes into objects_ and is valid only until the next page replaces it. A selected key
// that is not on the page shown gives nullptr.
const S3Object* S3ViewModel::selectedObject() const {
    if (!selectedObjectKey_) return nullptr;
    const std::string key = utf8(*selectedObjectKey_);
    for (const S3Object& object : objects_) {
        if (object.key == key) return &object;
    }
    return nullptr;
}

void S3ViewModel::setIsLoadingObjects(bool loading) {
    if (isLoadingObjects_ == loading) return;
    isLoadingObjects_ = loading;
    emit objectBrowserChanged();
}

void S3ViewModel::clearObjectData() {
    // Invalidated before the resets, so that a step ending now cannot start the next fetch into a
    // field just emptied.
    objectChain_.invalidate();
    objectPreview_.reset();
    objectTags_.reset();
    objectContentType_.reset();
    objectVersions_.reset();
}

// Pages count from 1 and tokens from 0, so the current page number is the index of the next page's
// token: on page 1 it is tokens()[1], which starts page 2.
std::optional<QString> S3ViewModel::continuationToken() const {
    const auto next = static_cast<std::size_t>(pager_.currentPage());
    if (!pager_.hasNextPage() || next >= pager_.tokens().size() || !pager_.tokens()[next]) return std::nullopt;
    return qs(*pager_.tokens()[next]);
}

// Stops the old bucket's chain before anything is emptied, as the end of its listing would
// otherwise start the next detail fetch. The browser's fields are all cleared before the first
// signal, so listeners never see rows of the old bucket under an empty prefix.
void S3ViewModel::resetObjectBrowser() {
    bucketChain_.invalidate();
    pager_.reset();
    objects_.clear();
    currentPrefix_.clear();
    prefixHistory_.clear();
    // The load in flight was dropped with the old bucket, so nothing is loading any more.
    isLoadingObjects_ = false;
    emit objectBrowserChanged();
    if (selectedObjectKey_) {
        selectedObjectKey_.reset();
        emit selectedObjectKeyChanged();
    }
    bucketProperties_.reset();
    bucketTags_.reset();
    bucketPolicy_.reset();
    corsRules_.reset();
    lifecycleRules_.reset();
    clearObjectData();
}

void S3ViewModel::clearForContextChange() {
    // Forgotten first, so that a bucket of the same name in the new context does not count as one
    // whose loads already ran.
    chainBucket_.clear();
    pager_.chooseParent({});
    clearItems();
    resetObjectBrowser();
}

// Lists page 1 of the current prefix again. `finished` runs even when there is nothing to list,
// because the bucket chain waits for it before going on to the properties.
void S3ViewModel::loadObjects(Finished finished) {
    if (!selectedBucket() || !context().hasProfile()) {
        if (finished) finished();
        return;
    }
    pager_.reset();
    listPage(PageToken(), true, std::move(finished));
}

// Fetches the page that starts at `token`; an empty token asks for the beginning. Bucket and
// prefix are copied before the work starts, so a folder opened meanwhile does not alter this
// request. `firstPage` only decides what a failure leaves on screen.
void S3ViewModel::listPage(PageToken token, bool firstPage, Finished finished) {
    setIsLoadingObjects(true);
    pager_.fetch(
        this, std::move(token),
        [run = inContext(service_), name = utf8(pager_.parentId()), prefix = utf8(currentPrefix_)](const PageToken& at) {
            S3Service::ObjectPage page =
                run()->listObjects(name, prefix, at ? std::optional<std::string>(*at) : std::nullopt);
            return Page<S3Object>{std::move(page.objects),
                                  page.hasMore ? PageToken(page.nextContinuationToken) : PageToken()};
        },
        [this](std::vector<S3Object> objects) {
            // A page replaces the one shown: the table never holds more than a page.
            objects_ = std::move(objects);
            // Set directly and not through setIsLoadingObjects, so the new rows and the ended load
            // are announced by one signal.
            isLoadingObjects_ = false;
            emit objectBrowserChanged();
        },
        [this, firstPage](const std::exception_ptr& error) {
            setErrorMessage(userFacingMessage(error));
            // A folder that cannot be listed shows nothing of the one before; after a failed next
            // page the page shown and its token stay, to be asked for again.
            if (firstPage) objects_.clear();
            else pager_.stepBack();
            isLoadingObjects_ = false;
            emit objectBrowserChanged();
        },
        [finished = std::move(finished)] {
            if (finished) finished();
        });
}

// begin() makes a new ticket, which retires any chain still running on the same sequence. An empty
// list of steps ends at once.
void S3ViewModel::runChain(RequestSequence& sequence, std::vector<Step> steps) {
    auto chain = std::make_shared<Chain>(Chain{std::move(steps), &sequence, sequence.begin()});
    runFrom(chain, 0);
}

// Also called when a reload first lists a bucket already selected by name. With no listed bucket
// or no profile it stops after the reset and leaves chainBucket_ empty, so a later list can try
// again.
void S3ViewModel::onSelectedBucketChanged() {
    resetObjectBrowser();
    chainBucket_.clear();
    const S3Bucket* bucket = selectedBucket();
    // Must come before the chain starts, because listPage takes the bucket name from the pager's
    // parent.
    pager_.chooseParent(bucket ? qs(bucket->name) : QString());
    if (!bucket || !context().hasProfile()) return;
    chainBucket_ = qs(bucket->name);
    auto run = inContext(service_);
    // Copied because `bucket` points into the rows, which a reload can replace while later steps
    // still wait.
    const std::string name = bucket->name;
    runChain(bucketChain_,
             {
                 [this](std::function<void()> next) { loadObjects(std::move(next)); },
                 fetchStep(bucketProperties_, [run, name] {
                     return std::optional<S3BucketProperties>(run()->getBucketProperties(name));
                 }),
                 fetchStep(bucketTags_, [run, name] { return run()->getBucketTagging(name); }),
                 fetchStep(bucketPolicy_,
                           [run, name] {
                               const auto policy = run()->getBucketPolicy(name);
                               // A bucket without a policy gives an empty result, not a failure.
                               return policy ? std::optional<std::string>(documentText(*policy)) : std::nullopt;
                           }),
                 fetchStep(corsRules_, [run, name] { return run()->getBucketCors(name); }),
                 fetchStep(lifecycleRules_, [run, name] { return run()->getBucketLifecycleConfiguration(name); }),
             });
}

// Setting the same key again sends no signal but still drops the details and loads them anew. A
// key that is not on the page shown is kept as the selection with its details left empty.
void S3ViewModel::setSelectedObjectKey(const std::optional<QString>& key) {
    if (key != selectedObjectKey_) {
        selectedObjectKey_ = key;
        emit selectedObjectKeyChanged();
    }
    clearObjectData();
    const S3Object* object = selectedObject();
    const S3Bucket* bucket = selectedBucket();
    if (!object || !bucket || !context().hasProfile()) return;

    auto run = inContext(service_);
    const std::string name = bucket->name;
    // A copy, since the next page replaces objects_ and would leave the pointer dangling.
    const S3Object chosen = *object;
    std::vector<Step> steps;
    // Queued first, so the preview does not wait for the tags, content type and versions.
    if (isPreviewFetched(chosen)) {
        // Decoded here, on the thread pool: a newer selection drops this one's answer unseen.
        steps.push_back(fetchStep(objectPreview_, [run, name, key = chosen.key, kind = chosen.previewKind()] {
            return std::optional<S3ObjectPreview>(S3ObjectPreview::of(kind, run()->getObject(name, key)));
        }));
    }
    // A folder has no tags, content type or versions of its own.
    if (!chosen.isFolder) {
        steps.push_back(fetchStep(objectTags_, [run, name, key = chosen.key] { return run()->getObjectTagging(name, key); }));
        steps.push_back(fetchStep(objectContentType_, [run, name, key = chosen.key] {
            const auto type = run()->headObject(name, key).contentType;
            return type ? std::optional<QString>(qs(*type)) : std::nullopt;
        }));
        steps.push_back(
            fetchStep(objectVersions_, [run, name, key = chosen.key] { return run()->listObjectVersions(name, key); }));
    }
    // For a folder without a preview the list is empty and nothing is fetched.
    runChain(objectChain_, std::move(steps));
}

}  // namespace pelko

#include "moc_S3ViewModel.cpp"
