#pragma once
// The inspector of the secret screen: the secret's name, "Delete" after the "Delete Secret"
// confirmation (a deletion is scheduled with a 30-day recovery window), its properties with a copy
// button for the ARN, its rotation state and its tags (read-only). It changes nothing itself:
// every action goes through the list's SecretsManagerSecretViewModel.

#include "Pelko/models/secretsmanager/SecretsManagerSecret.h"
#include "Pelko/views/frame/DeleteOnlyInspector.h"

#include <optional>

namespace pelko {

class CapsuleBadge;
class SecretsManagerSecretViewModel;

class SecretsManagerSecretDetailView : public DeleteOnlyInspector {
    Q_OBJECT
public:
    static constexpr const char* kDeleteMessage =
        "This secret will be scheduled for deletion and recoverable for 30 days.";

    explicit SecretsManagerSecretDetailView(SecretsManagerSecretViewModel* viewModel, QWidget* parent = nullptr);

    void setSecret(const SecretsManagerSecret& secret);
    const std::optional<SecretsManagerSecret>& secret() const { return secret_; }

    void confirmDelete() override;

    CapsuleBadge* rotationBadge() const { return rotation_; }

private:
    SecretsManagerSecretViewModel* vm_;
    std::optional<SecretsManagerSecret> secret_;
    CapsuleBadge* rotation_ = nullptr;
};

}  // namespace pelko
