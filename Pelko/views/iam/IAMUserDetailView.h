#pragma once
// The inspector of the IAM users screen: the user's name, "Delete" after the "Delete User?"
// confirmation (the whole cascade: groups, policies, keys, MFA devices, then the user), and the
// user's properties with a copy button for the ARN. It changes nothing itself: the delete goes
// through the screen's IAMViewModel, which also drops the row and the selection afterwards.

#include "Pelko/models/iam/IAMUser.h"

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

class IAMUserDetailView : public QWidget {
    Q_OBJECT
public:
    explicit IAMUserDetailView(IAMViewModel* viewModel, QWidget* parent = nullptr);

    void setUser(const IAMUser& user);
    const std::optional<IAMUser>& user() const { return user_; }

    static QString deleteMessage(const IAMUser& user);
    // Opens the "Delete User?" confirmation ("Delete" in the action row).
    void confirmDelete();

    // ---- For tests and keyboard access.
    QLabel* titleLabel() const { return title_; }
    QPushButton* deleteButton() const { return delete_; }
    BusyIndicator* actionIndicator() const { return busy_; }
    // The property row with that label ("User Name", "User ID", "ARN", "Path", "Created",
    // "Password Last Used").
    PropertyRow* propertyRow(const QString& label) const;
    CopyButton* copyArnButton() const;
    QMessageBox* deleteConfirmation() const;

private:
    void refreshBusy();

    IAMViewModel* vm_;
    std::optional<IAMUser> user_;
    QLabel* title_;
    QPushButton* delete_;
    BusyIndicator* busy_;
    std::vector<PropertyRow*> rows_;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace pelko
