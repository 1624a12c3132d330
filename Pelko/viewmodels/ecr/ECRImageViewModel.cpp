/*
 * Connects the image list and its delete action to one ECR service object. The base class gets its
 * work from parentsWork (the repository names) and childPage (one repository's images), and both
 * return closures, so the requests run later. A delete also runs as a closure, then reloads
 * through loadImages and passes any refusal along in a shared slot.
 */
#include "Pelko/viewmodels/ecr/ECRImageViewModel.h"

#include "Pelko/services/ECRService.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/shared/TextTrimming.h"

#include <QPointer>

#include <optional>

namespace pelko {

ECRImageViewModel::ECRImageViewModel(QObject* parent)
    : ChildListViewModel([](const ECRImage& image) { return qs(image.imageDigest); }, nameChoice, parent),
      service_(std::make_shared<ECRService>()) {
    searchRowsBy([](const ECRImage& image, SearchFields& fields) {
        fields.add(image.tagsText());
        fields.add(image.imageDigest);
        fields.add(image.imageScanStatus);
    });
}

ECRImageViewModel::~ECRImageViewModel() = default;

QString ECRImageViewModel::tagsText(const ECRImage& image) { return qs(image.tagsText()); }

QString ECRImageViewModel::shortDigest(const ECRImage& image) {
    // For a digest that starts with "sha256:", the prefix takes 7 of the 24 characters and 17 hex
    // digits remain.
    return leadingGraphemes(qs(image.imageDigest), kShortDigestLength);
}

QString ECRImageViewModel::title(const ECRImage& image) {
    // Tags "v2" and "latest" give the title "v2"; only an empty tag list falls back to the digest.
    return image.imageTags.empty() ? shortDigest(image) : qs(image.imageTags.front());
}

QString ECRImageViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

std::function<std::vector<std::string>()> ECRImageViewModel::parentsWork(const QString& profile,
                                                                         const QString& region) {
    return onNewClient(service_, profile, region, &ECRService::listRepositoryNames);
}

ECRImageViewModel::ChildPage ECRImageViewModel::childPage(const QString& repository) {
    // The service reads every page, in the account and region the names were listed in.
    return wholeList([service = inContext(service_), repository = utf8(repository)] {
        return service()->describeImages(repository);
    });
}

void ECRImageViewModel::deleteImage(const QString& imageDigest, ActionDone<void> done) {
    // On this early return `done` is not called.
    if (selectedParentId().isEmpty()) return;
    // A copy, because the selection can change while the delete runs and the later comparisons
    // need the name it was asked for.
    const QString repository = selectedParentId();
    // What AWS could not delete, read on the worker and shown once the images have reloaded.
    auto refused = std::make_shared<std::optional<QString>>();
    performAction(
        [service = inContext(service_), repository = utf8(repository), digest = utf8(imageDigest), refused] {
            const std::vector<ECRImageFailure> failures = service()->batchDeleteImage(repository, digest);
            // A refusal comes back as data, not as an exception, so the work ends normally and the
            // reload step can report it. Only the first failure is kept.
            if (!failures.empty()) {
                const std::string& text = failures.front().text();
                *refused = text.empty() ? QStringLiteral("The image could not be deleted.") : qs(text);
            }
        },
        std::move(done),
        [this, repository, refused](Finished finish) {
            // Another repository chosen meanwhile has its own images to show.
            if (selectedParentId() != repository) {
                // The step ends through `finish` here too, although nothing is reloaded.
                finish();
                return;
            }
            QPointer<ECRImageViewModel> self(this);
            loadImages([self, repository, refused, finish = std::move(finish)] {
                // The choice is compared again because it can also change during the reload.
                // `finish` runs even when the view model is gone.
                if (self && *refused && self->selectedParentId() == repository) self->setErrorMessage(**refused);
                finish();
            });
        });
}

}  // namespace pelko

#include "moc_ECRImageViewModel.cpp"
