#pragma once
// The inspector of the IAM roles screen: the role's name, "Delete" after the "Delete Role?"
// confirmation (policies detached, inline policies deleted, the role taken out of its instance
// profiles, then deleted), the role's properties with a copy button for the ARN, and its trust
// policy reformatted for reading. The delete goes through the screen's IAMViewModel, which drops
// the row and the selection afterwards.

#include "Pelko/models/iam/IAMRole.h"
#include "Pelko/views/frame/PropertyRowList.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <optional>

class QPushButton;

namespace pelko {

class BoundedLabel;
class IAMViewModel;

class IAMRoleDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit IAMRoleDetailView(IAMViewModel* viewModel, QWidget* parent = nullptr);

    void setRole(const IAMRole& role);
    const std::optional<IAMRole>& role() const { return role_; }

    static QString deleteMessage(const IAMRole& role);
    // Opens the "Delete Role?" confirmation ("Delete" in the action row).
    void confirmDelete();

    // ---- For tests and keyboard access. Rows: "Role Name", "Role ID", "ARN", "Path",
    // "Description", "Created", "Max Session Duration".
    // The trust policy reformatted, shown while the role has one; else "No trust policy document.".
    QLabel* trustPolicyLabel() const;
    QPushButton* trustPolicyShowAllButton() const { return trustPolicyShowAll_; }
    QLabel* noTrustPolicyLabel() const { return noTrustPolicy_; }

private:
    IAMViewModel* vm_;
    std::optional<IAMRole> role_;
    PropertyRowList properties_;
    // A document of up to 6,144 characters: this many lines shown, the whole behind "Show all".
    static constexpr int kPolicyLines = 40;
    BoundedLabel* trustPolicy_;
    QPushButton* trustPolicyShowAll_;
    QLabel* noTrustPolicy_;
};

}  // namespace pelko
