#pragma once
// The state of the ECR images screen: the repository names of one account and region for the
// repository picker, the chosen repository and its images (all of them, in the service's order),
// their search (tags, digest, scan status) and selection, and deleting an image.
//
// The rows of the list (items(), selectedId()) are the chosen repository's images; isLoading() is
// their load, which the screen's content shows, and isLoadingRepositoryNames() the load of the
// names, which the picker shows.
//
// Late answers never land: images of a repository no longer chosen and names of a profile or region
// no longer selected are dropped. A change of profile or region drops the names, the chosen
// repository, its images and the selection before the names load again, so a delete can never
// reach a same-named repository of another account or region.

#include "Pelko/models/ecr/ECRImage.h"
#include "Pelko/viewmodels/shared/ChildListViewModel.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pelko {

class ECRService;

class ECRImageViewModel : public ChildListViewModel<ECRImage, std::string> {
    Q_OBJECT
public:
    // The digest as the table shows it: its first 24 characters.
    static constexpr int kShortDigestLength = 24;

    explicit ECRImageViewModel(QObject* parent = nullptr);
    ~ECRImageViewModel() override;

    // --- Repositories (the picker).
    QStringList repositoryNames() const { return parentChoices().ids(); }
    bool isLoadingRepositoryNames() const { return isLoadingParents(); }
    // Empty: none chosen.
    const QString& selectedRepositoryName() const { return selectedParentId(); }
    // Choosing another repository (or none) drops the images, the selection and every answer still
    // on its way for the old one. The screen then calls loadImages().
    void setSelectedRepositoryName(const QString& name) { selectParent(name); }

    // --- Images of the chosen repository.
    const std::vector<ECRImage>& images() const { return items(); }
    std::vector<ECRImage> filteredImages() const { return filteredItems(); }
    const ECRImage* selectedImage() const { return selectedItem(); }
    QString selectedImageDigest() const { return selectedId(); }
    bool isLoadingImages() const { return isLoading(); }

    // The tags joined with ", ", or "<untagged>".
    static QString tagsText(const ECRImage& image);
    // The first 24 characters of the digest (all of it when shorter).
    static QString shortDigest(const ECRImage& image);
    // The inspector's title: the first tag, else the short digest.
    static QString title(const ECRImage& image);

    QString notConfiguredText() const override;

    // Every image of the chosen repository (none chosen: nothing happens); clears the selection.
    void loadImages(Finished finished = {}) { loadChildren(std::move(finished)); }
    // BatchDeleteImage of the image with that digest in the chosen repository, then the images
    // again. An image AWS reports it could not delete shows its reason in the banner, after the
    // reload. Nothing happens while no repository is chosen.
    void deleteImage(const QString& imageDigest, ActionDone<void> done = {});

protected:
    std::function<std::vector<std::string>()> parentsWork(const QString& profile, const QString& region) override;
    // Every image of the repository, as one page.
    ChildPage childPage(const QString& repository) override;

private:
    std::shared_ptr<ECRService> service_;
};

}  // namespace pelko
