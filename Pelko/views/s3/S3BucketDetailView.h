#pragma once
// The inspector of the selected bucket: its name, "Empty" and "Delete" (each confirmed first), its
// properties (the name with a copy button, creation date, region), configuration (versioning,
// encryption, public access), tags with adding and deleting, policy (pretty JSON when it is JSON),
// CORS rules and lifecycle rules, each as the view model loaded it.

#include "Pelko/models/s3/S3BucketProperties.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <cstdint>
#include <optional>

class QLabel;

class QPushButton;
class QVBoxLayout;

namespace pelko {

class BusyIndicator;
class S3ViewModel;
class TagSection;

class S3BucketDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit S3BucketDetailView(S3ViewModel* vm, QWidget* parent = nullptr);

    QPushButton* emptyButton() const { return empty_; }
    QWidget* propertiesSection() const { return properties_; }
    QWidget* configurationSection() const { return configuration_; }
    QWidget* policySection() const { return policy_; }
    QWidget* corsSection() const { return cors_; }
    QWidget* lifecycleSection() const { return lifecycle_; }

    // Reads the bucket's versioning, then asks (emptyConfirmationText).
    void confirmEmpty();
    void confirmDelete();

private:
    void refreshHeader();
    void refreshProperties();
    void refreshConfiguration();
    void refreshTags();
    void refreshPolicy();
    void refreshCors();
    void refreshLifecycle();
    void refreshBusy();

    S3ViewModel* vm_;
    QPushButton* empty_;
    QPushButton* delete_;
    QWidget* properties_;
    QWidget* configuration_;
    QWidget* policy_;
    QWidget* cors_;
    QWidget* lifecycle_;
    // Numbers the versioning reads of confirmEmpty: only the newest opens the confirmation.
    std::uint64_t versioningAsked_ = 0;
};

// The message of the "Empty Bucket?" confirmation: for a versioned bucket, that each object gets a
// delete marker and its earlier versions remain; none: the versioning could not be read.
QString emptyConfirmationText(const QString& bucket, std::optional<S3Versioning> versioning);

// Empties a section's body (everything after its heading) for new rows.
QVBoxLayout* refillSection(QWidget* section);
// A section: the heading, then its rows `spacing` apart.
QWidget* makeSection(const QString& heading, int spacing);

}  // namespace pelko
