#pragma once
// The inspector of the parameter screen: the parameter's name and type badge, "Delete" after the
// "Delete Parameter" confirmation, and its properties with a copy button for the ARN. It changes
// nothing itself: every action goes through the list's SSMParameterViewModel.

#include "Pelko/models/ssm/SSMParameter.h"
#include "Pelko/views/frame/DeleteOnlyInspector.h"

#include <optional>

namespace pelko {

class CapsuleBadge;
class SSMParameterViewModel;

class SSMParameterDetailView : public DeleteOnlyInspector {
    Q_OBJECT
public:
    static constexpr const char* kDeleteMessage =
        "Are you sure you want to delete this parameter? This action cannot be undone.";

    explicit SSMParameterDetailView(SSMParameterViewModel* viewModel, QWidget* parent = nullptr);

    void setParameter(const SSMParameter& parameter);
    const std::optional<SSMParameter>& parameter() const { return parameter_; }

    void confirmDelete() override;

    CapsuleBadge* typeBadge() const { return badge_; }

private:
    SSMParameterDetailView(SSMParameterViewModel* viewModel, CapsuleBadge* badge, QWidget* parent);

    SSMParameterViewModel* vm_;
    CapsuleBadge* badge_;
    std::optional<SSMParameter> parameter_;
};

}  // namespace pelko
