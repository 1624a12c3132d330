#pragma once
// The inspector of the ECR images screen: the image's title (its first tag, else the start of its
// digest), "Delete" (the screen asks first), its properties with a copy button for the digest, and
// its scan results: the status badge and, when the scan found anything, the count per severity.

#include "Pelko/models/ecr/ECRImage.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace pelko {

class CapsuleBadge;
class ListViewModelBase;

class ECRImageDetailView : public ResourceInspector {
    Q_OBJECT
public:
    // "Delete" waits while `actions` runs an action.
    explicit ECRImageDetailView(ListViewModelBase* actions, QWidget* parent = nullptr);

    void setImage(const ECRImage& image);
    const std::optional<ECRImage>& image() const { return image_; }
    // What "Delete" does; without one the button does nothing.
    void setOnDelete(std::function<void()> onDelete) { onDelete_ = std::move(onDelete); }

    // ---- For tests and keyboard access.
    CapsuleBadge* statusBadge() const { return status_; }
    // The "Finding Severity Counts" block (hidden when the scan counted nothing) and its rows, as
    // (severity, count) texts in the order shown.
    QWidget* severityBlock() const { return severityBlock_; }
    std::vector<std::pair<QString, QString>> severityRows() const;

private:
    std::optional<ECRImage> image_;
    std::function<void()> onDelete_;
    QPushButton* delete_;
    PropertyRow* repository_;
    PropertyRow* digest_;
    PropertyRow* tags_;
    PropertyRow* size_;
    PropertyRow* pushedAt_;
    PropertyRow* lastPulled_;
    PropertyRow* manifestMediaType_;
    PropertyRow* artifactMediaType_;
    CapsuleBadge* status_;
    QWidget* severityBlock_;
    QVBoxLayout* severityRowsLayout_;
    std::vector<std::pair<QLabel*, QLabel*>> severityLabels_;
};

}  // namespace pelko
