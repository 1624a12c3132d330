#pragma once
// The inspector of the IAM policies screen: the policy's name, "Delete" after the "Delete Policy?"
// confirmation (detached from its users, roles and groups, its non-default versions deleted, then
// deleted), its properties with a copy button for the ARN, its document (the default version)
// reformatted for reading, and the users, groups and roles it is attached to, each a link to that
// entity's screen by name. Document and entities are the view model's policy detail, fetched when
// the selection changes; the inspector only shows them.

#include "Pelko/models/iam/IAMPolicy.h"
#include "Pelko/views/frame/PropertyRowList.h"
#include "Pelko/views/frame/ResourceInspector.h"
#include "Pelko/views/frame/SelectedContext.h"

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace pelko {

class BoundedLabel;
class BusyIndicator;
class IAMViewModel;

class IAMPolicyDetailView : public ResourceInspector {
    Q_OBJECT
public:
    IAMPolicyDetailView(IAMViewModel* viewModel, Navigate navigate, QWidget* parent = nullptr);

    void setPolicy(const IAMPolicy& policy);
    const std::optional<IAMPolicy>& policy() const { return policy_; }

    static QString deleteMessage(const IAMPolicy& policy);
    void confirmDelete();

    // ---- For tests and keyboard access. Rows: "Policy Name", "Policy ID", "ARN", "Path",
    // "Description", "Created", "Updated", "Default Version".
    // The document section: its spinner, the reformatted document, "No policy document.".
    BusyIndicator* documentIndicator() const { return documentBusy_; }
    QLabel* documentLabel() const;
    QLabel* noDocumentLabel() const { return noDocument_; }
    QPushButton* documentShowAllButton() const { return documentShowAll_; }
    // The entity section: its spinner, and the host of "No entity data available." or the blocks.
    BusyIndicator* entitiesIndicator() const { return entitiesBusy_; }
    QWidget* entitiesHost() const { return entities_; }

    // Shows the view model's detail of the policy now.
    void refreshDetail();

private:
    IAMViewModel* vm_;
    Navigate navigate_;
    std::optional<IAMPolicy> policy_;
    PropertyRowList properties_;
    BusyIndicator* documentBusy_;
    // A document of up to 6,144 characters: this many lines shown, the whole behind "Show all".
    static constexpr int kPolicyLines = 40;
    BoundedLabel* document_;
    QPushButton* documentShowAll_;
    QLabel* noDocument_;
    BusyIndicator* entitiesBusy_;
    QWidget* entities_;
    QVBoxLayout* entitiesColumn_;
};

}  // namespace pelko
