/*
 * Loads one account's buckets for a chooser and keeps the filter text and the chosen name beside
 * them. Each load takes a ticket from loads_, and an answer is used only while its ticket is
 * current. Listeners hear of every visible change through the one signal changed().
 */
#include "Pelko/viewmodels/s3/S3BucketChooser.h"

#include "Pelko/services/S3Service.h"
#include "Pelko/viewmodels/shared/Async.h"
#include "Pelko/viewmodels/shared/ErrorHelpers.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/shared/TextSearch.h"

namespace pelko {

namespace {

// The error's own description: what() of a standard exception.
QString errorDescription(const std::exception_ptr& error) {
    // An exception_ptr can only be inspected by rethrowing it. Anything not derived from
    // std::exception has no what() and gets the generic text.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return genericErrorMessage();
    }
}

}  // namespace

S3BucketChooser::S3BucketChooser(QObject* parent) : QObject(parent), service_(std::make_shared<S3Service>()) {}

S3BucketChooser::~S3BucketChooser() = default;

void S3BucketChooser::setSearchText(const QString& text) {
    if (text == searchText_) return;
    searchText_ = text;
    emit changed();
}

std::vector<S3Bucket> S3BucketChooser::filteredBuckets() const {
    if (searchText_.isEmpty()) return buckets_;
    const SearchNeedle needle(searchText_);
    std::vector<S3Bucket> out;
    for (const S3Bucket& bucket : buckets_) {
        if (needle.matches(bucket.name)) out.push_back(bucket);
    }
    return out;
}

void S3BucketChooser::setSelectedBucketName(const std::optional<QString>& name) {
    if (name == selectedBucketName_) return;
    selectedBucketName_ = name;
    emit changed();
}

void S3BucketChooser::load(const AccountContext& context) {
    // Taken before the profile check, so a call without a profile also supersedes a load still in
    // flight.
    const auto ticket = loads_.begin();
    errorMessage_.reset();
    if (!context.profile) {
        errorMessage_ = QStringLiteral("No AWS profile selected.");
        // The superseded load will not clear this flag, because its answer is dropped.
        isLoading_ = false;
        emit changed();
        return;
    }
    isLoading_ = true;
    emit changed();
    runAsync(
        this,
        cancellable(loads_.cancellation(),
                    [service = service_, profile = utf8(*context.profile), region = utf8(context.region)] {
                        return service->configure(profile, region)->listBuckets();
                    }),
        [this, ticket](AsyncResult<std::vector<S3Bucket>> result) {
            // A late answer must leave isLoading_ alone too, as the flag now belongs to the newer
            // load.
            if (!loads_.isCurrent(ticket)) return;
            // On failure the buckets of the last successful load stay beside the error message.
            if (result.ok()) buckets_ = result.takeValue();
            else errorMessage_ = errorDescription(result.error());
            isLoading_ = false;
            emit changed();
        });
}

}  // namespace pelko

#include "moc_S3BucketChooser.cpp"
