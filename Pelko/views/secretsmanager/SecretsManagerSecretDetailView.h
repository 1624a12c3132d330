#pragma once
// The inspector of the secret screen: the secret's name, "Delete" after the "Delete Secret"
// confirmation (a deletion is scheduled with a 30-day recovery window), its properties with a copy
// button for the ARN, its rotation state and its tags (read-only). It changes nothing itself:
// every action goes through the list's SecretsManagerSecretViewModel.

#include "Pelko/models/secretsmanager/SecretsManagerSecret.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QMessageBox;
class QPushButton;
class QVBoxLayout;

namespace pelko {

class BusyIndicator;
class CapsuleBadge;
class PropertyRow;
class SecretsManagerSecretViewModel;

class SecretsManagerSecretDetailView : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kDeleteMessage =
        "This secret will be scheduled for deletion and recoverable for 30 days.";

    explicit SecretsManagerSecretDetailView(SecretsManagerSecretViewModel* viewModel, QWidget* parent = nullptr);

    void setSecret(const SecretsManagerSecret& secret);
    const std::optional<SecretsManagerSecret>& secret() const { return secret_; }

    // Opens the "Delete Secret" confirmation ("Delete" in the action row).
    void confirmDelete();

    // ---- For tests and keyboard access.
    QLabel* titleLabel() const { return title_; }
    QPushButton* deleteButton() const { return delete_; }
    BusyIndicator* actionIndicator() const { return busy_; }
    CapsuleBadge* rotationBadge() const { return rotation_; }
    // The property row with that label; nullptr when none shows.
    PropertyRow* propertyRow(const QString& label) const;
    QMessageBox* confirmation() const;

private:
    void refreshBusy();

    SecretsManagerSecretViewModel* vm_;
    std::optional<SecretsManagerSecret> secret_;
    QLabel* title_;
    QPushButton* delete_;
    BusyIndicator* busy_;
    QVBoxLayout* host_;
    QWidget* content_ = nullptr;
    CapsuleBadge* rotation_ = nullptr;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace pelko
