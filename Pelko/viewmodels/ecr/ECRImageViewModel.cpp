#include "Pelko/viewmodels/ecr/ECRImageViewModel.h"

#include "Pelko/services/ECRService.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/shared/TextTrimming.h"

#include <QPointer>

#include <optional>

namespace pelko {

ECRImageViewModel::ECRImageViewModel(QObject* parent)
    : ListViewModel([](const ECRImage& image) { return qs(image.imageDigest); }, parent),
      service_(std::make_shared<ECRService>()) {}

ECRImageViewModel::~ECRImageViewModel() = default;

QString ECRImageViewModel::tagsText(const ECRImage& image) { return qs(image.tagsText()); }

QString ECRImageViewModel::shortDigest(const ECRImage& image) {
    return leadingGraphemes(qs(image.imageDigest), kShortDigestLength);
}

QString ECRImageViewModel::title(const ECRImage& image) {
    return image.imageTags.empty() ? shortDigest(image) : qs(image.imageTags.front());
}

bool ECRImageViewModel::matchesSearch(const ECRImage& image, const SearchNeedle& needle) const {
    return needle.matches(image.tagsText()) || needle.matches(image.imageDigest) || needle.matches(image.imageScanStatus);
}

QString ECRImageViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

// --- State setters (equal values notify nobody).

void ECRImageViewModel::setRepositoryNames(QStringList names) {
    if (names == repositoryNames_) return;
    repositoryNames_ = std::move(names);
    emit repositoryNamesChanged();
}

void ECRImageViewModel::setIsLoadingNames(bool value) {
    if (value == isLoadingNames_) return;
    isLoadingNames_ = value;
    emit isLoadingRepositoryNamesChanged();
}

void ECRImageViewModel::setSelectedRepositoryName(const QString& name) {
    // Choosing drops the old repository's images in flight.
    if (!pager_.chooseParent(name)) return;
    setIsLoading(false);
    clearSelection();
    setItems({});
    emit selectedRepositoryNameChanged();
}

void ECRImageViewModel::clearItems() {
    // A failed name load empties the picker; the chosen repository and its images stay.
    setRepositoryNames({});
}

void ECRImageViewModel::clearForContextChange() {
    nameLoads_.invalidate();
    setIsLoadingNames(false);
    setRepositoryNames({});
    if (pager_.hasParent()) {
        setSelectedRepositoryName(QString());
    } else {
        pager_.reset();
        setIsLoading(false);
        setItems({});
    }
}

// --- Repository names

void ECRImageViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadChoices(nameLoads_, profile, region,
                onNewClient(service_, profile, region, &ECRService::listRepositoryNames),
                [this](const std::vector<std::string>& names) { setRepositoryNames(qStringList(names)); },
                [this](bool loading) { setIsLoadingNames(loading); }, std::move(finished));
}

// --- Images

void ECRImageViewModel::loadImages(Finished finished) {
    if (!pager_.hasParent()) {
        if (finished) finished();
        return;
    }
    setIsLoading(true);
    setErrorMessage(std::nullopt);
    clearSelection();
    pager_.reset();
    pager_.fetch(
        this, PageToken(),
        [service = inContext(service_), repository = utf8(pager_.parentId())](const PageToken&) {
            // The service reads every page; the pager keeps only the newest answer for the chosen
            // repository, in the account and region the names were listed in.
            return Page<ECRImage>{service()->describeImages(repository), PageToken()};
        },
        [this](std::vector<ECRImage> images) {
            setItems(std::move(images));
            setIsLoading(false);
        },
        [this](const std::exception_ptr& error) {
            // No access test here: the picker stays usable, the banner tells what went wrong.
            setErrorMessage(userFacingMessage(error));
            setItems({});
            setIsLoading(false);
        },
        std::move(finished));
}

void ECRImageViewModel::deleteImage(const QString& imageDigest, ActionDone<void> done) {
    if (!pager_.hasParent()) return;
    const QString repository = pager_.parentId();
    // What AWS could not delete, read on the worker and shown once the images have reloaded.
    auto refused = std::make_shared<std::optional<QString>>();
    performAction(
        [service = inContext(service_), repository = utf8(repository), digest = utf8(imageDigest), refused] {
            const std::vector<ECRImageFailure> failures = service()->batchDeleteImage(repository, digest);
            if (!failures.empty()) {
                const std::string& text = failures.front().text();
                *refused = text.empty() ? QStringLiteral("The image could not be deleted.") : qs(text);
            }
        },
        std::move(done),
        [this, repository, refused](Finished finish) {
            // Another repository chosen meanwhile has its own images to show.
            if (pager_.parentId() != repository) {
                finish();
                return;
            }
            QPointer<ECRImageViewModel> self(this);
            loadImages([self, repository, refused, finish = std::move(finish)] {
                if (self && *refused && self->pager_.parentId() == repository) self->setErrorMessage(**refused);
                finish();
            });
        });
}

}  // namespace pelko
