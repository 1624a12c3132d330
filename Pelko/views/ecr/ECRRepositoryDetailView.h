#pragma once
// The inspector of the ECR repository screen: the repository's name, "Delete" (the screen asks
// first), its properties with copy buttons for the ARN and the URI, its tag mutability and scan on
// push as badges, and its encryption (the KMS key only for the two KMS types).

#include "Pelko/models/ecr/ECRRepository.h"
#include "Pelko/views/frame/PropertyRowList.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <functional>
#include <optional>

class QPushButton;

namespace pelko {

class CapsuleBadge;
class ListViewModelBase;

class ECRRepositoryDetailView : public ResourceInspector {
    Q_OBJECT
public:
    // "Delete" waits while `actions` runs an action.
    explicit ECRRepositoryDetailView(ListViewModelBase* actions, QWidget* parent = nullptr);

    void setRepository(const ECRRepository& repository);
    const std::optional<ECRRepository>& repository() const { return repository_; }
    // What "Delete" does; without one the button does nothing.
    void setOnDelete(std::function<void()> onDelete) { onDelete_ = std::move(onDelete); }

    // The badge texts and colours of the "Tag Mutability" and "Scan on Push" cells and rows.
    static QString scanOnPushText(bool scanOnPush);
    static NamedColor scanOnPushColor(bool scanOnPush);

    // ---- For tests and keyboard access.
    CapsuleBadge* mutabilityBadge() const { return mutability_; }
    CapsuleBadge* scanOnPushBadge() const { return scanOnPush_; }

private:
    std::optional<ECRRepository> repository_;
    std::function<void()> onDelete_;
    QPushButton* delete_;
    PropertyRowList properties_;
    PropertyRow* created_;
    CapsuleBadge* mutability_;
    CapsuleBadge* scanOnPush_;
    PropertyRow* encryptionType_;
    PropertyRow* kmsKey_;
};

}  // namespace pelko
