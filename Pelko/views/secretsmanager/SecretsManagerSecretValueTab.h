#pragma once
// The "Secret Value" panel under the secret table (StoredValuePanel): the selected secret's value,
// revealed on request, as "Secret Key" / "Secret Value" rows or plain text ("[Binary data]" for a
// binary secret, without Edit), and its editor, "Edit Secret Value", whose Save stores the new
// secret string for the secret shown when it opened.

#include "Pelko/views/frame/StoredValuePanel.h"

namespace pelko {

class SecretsManagerSecretViewModel;

class SecretsManagerSecretValueTab : public StoredValuePanel {
    Q_OBJECT
public:
    explicit SecretsManagerSecretValueTab(SecretsManagerSecretViewModel* viewModel, QWidget* parent = nullptr);

protected:
    Save saveForSelected() override;

private:
    SecretsManagerSecretViewModel* vm_;
};

}  // namespace pelko
