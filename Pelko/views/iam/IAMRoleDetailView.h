#pragma once
// The inspector of the IAM roles screen: the role's name, "Delete" after the "Delete Role?"
// confirmation (policies detached, inline policies deleted, the role taken out of its instance
// profiles, then deleted), the role's properties with a copy button for the ARN, and its trust
// policy reformatted for reading. The delete goes through the screen's IAMViewModel, which drops
// the row and the selection afterwards.

#include "Pelko/models/iam/IAMRole.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QMessageBox;
class QPushButton;

namespace pelko {

class BusyIndicator;
class CopyButton;
class IAMViewModel;
class PropertyRow;

class IAMRoleDetailView : public QWidget {
    Q_OBJECT
public:
    explicit IAMRoleDetailView(IAMViewModel* viewModel, QWidget* parent = nullptr);

    void setRole(const IAMRole& role);
    const std::optional<IAMRole>& role() const { return role_; }

    static QString deleteMessage(const IAMRole& role);
    // Opens the "Delete Role?" confirmation ("Delete" in the action row).
    void confirmDelete();

    // ---- For tests and keyboard access.
    QLabel* titleLabel() const { return title_; }
    QPushButton* deleteButton() const { return delete_; }
    BusyIndicator* actionIndicator() const { return busy_; }
    // The property row with that label ("Role Name", "Role ID", "ARN", "Path", "Description",
    // "Created", "Max Session Duration"); hidden rows included.
    PropertyRow* propertyRow(const QString& label) const;
    // The labels of the rows shown, in order.
    QStringList shownRows() const;
    CopyButton* copyArnButton() const;
    // The trust policy reformatted, shown while the role has one; else "No trust policy document.".
    QLabel* trustPolicyLabel() const { return trustPolicy_; }
    QPushButton* trustPolicyShowAllButton() const { return trustPolicyShowAll_; }
    QLabel* noTrustPolicyLabel() const { return noTrustPolicy_; }
    QMessageBox* deleteConfirmation() const;

private:
    void refreshBusy();

    IAMViewModel* vm_;
    std::optional<IAMRole> role_;
    QLabel* title_;
    QPushButton* delete_;
    BusyIndicator* busy_;
    std::vector<PropertyRow*> rows_;
    // A document of up to 6,144 characters: this many lines shown, the whole behind "Show all".
    static constexpr int kPolicyLines = 40;
    QLabel* trustPolicy_;
    QPushButton* trustPolicyShowAll_ = nullptr;
    QLabel* noTrustPolicy_;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace pelko
