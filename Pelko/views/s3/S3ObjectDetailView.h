#pragma once
// The inspector of the selected object or folder: its name and key, its properties (size, last
// modified, storage class, ETag, content type), and for an object its tags with adding and
// deleting, its versions and a preview of text (first 500 lines), JSON (pretty, keys sorted) or an
// image, each as the view model loaded it.

#include "Pelko/models/s3/S3Object.h"

#include "Pelko/views/frame/ResourceInspector.h"

#include <optional>

class QLabel;

namespace pelko {

class S3ViewModel;
struct S3ObjectPreview;
class TagSection;

// The preview of `object` for the preview built from its bytes (none when nothing was fetched): a
// spinner, a note or the decoded content.
QWidget* makeS3Preview(const S3Object& object, const std::optional<S3ObjectPreview>& preview, bool isLoading);

class S3ObjectDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit S3ObjectDetailView(S3ViewModel* vm, QWidget* parent = nullptr);

    // The whole key under the name.
    QLabel* keyLabel() const { return idLabel_; }
    QWidget* propertiesSection() const { return properties_; }
    QWidget* versionsSection() const { return versions_; }
    QWidget* previewSection() const { return preview_; }

private:
    void refreshAll();
    void refreshProperties();
    void refreshTags();
    void refreshVersions();
    void refreshPreview();

    S3ViewModel* vm_;
    QLabel* icon_;
    QWidget* properties_;
    QWidget* objectSections_;
    QWidget* versions_;
    QWidget* preview_;
};

}  // namespace pelko
