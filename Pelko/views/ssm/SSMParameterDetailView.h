#pragma once
// The inspector of the parameter screen: the parameter's name and type badge, "Delete" after the
// "Delete Parameter" confirmation, and its properties with a copy button for the ARN. It changes
// nothing itself: every action goes through the list's SSMParameterViewModel.

#include "Pelko/models/ssm/SSMParameter.h"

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
class SSMParameterViewModel;

class SSMParameterDetailView : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kDeleteMessage =
        "Are you sure you want to delete this parameter? This action cannot be undone.";

    explicit SSMParameterDetailView(SSMParameterViewModel* viewModel, QWidget* parent = nullptr);

    void setParameter(const SSMParameter& parameter);
    const std::optional<SSMParameter>& parameter() const { return parameter_; }

    // Opens the "Delete Parameter" confirmation ("Delete" in the action row).
    void confirmDelete();

    // ---- For tests and keyboard access.
    QLabel* titleLabel() const { return title_; }
    CapsuleBadge* typeBadge() const { return badge_; }
    QPushButton* deleteButton() const { return delete_; }
    BusyIndicator* actionIndicator() const { return busy_; }
    // The property row with that label; nullptr when none shows.
    PropertyRow* propertyRow(const QString& label) const;
    QMessageBox* confirmation() const;

private:
    void refreshBusy();

    SSMParameterViewModel* vm_;
    std::optional<SSMParameter> parameter_;
    QLabel* title_;
    CapsuleBadge* badge_;
    QPushButton* delete_;
    BusyIndicator* busy_;
    QVBoxLayout* host_;
    QWidget* content_ = nullptr;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace pelko
