#pragma once
// The "Secret Value" panel under the secret table (StoredValuePanel): the selected secret's value,
// revealed on request, as "Secret Key" / "Secret Value" rows or plain text ("[Binary data]" for a
// binary secret, without Edit), and its editor, EditSecretValueSheet, whose Save stores the new
// secret string for the secret shown when it opened.

#include "Pelko/views/frame/KeyValueEditorSheet.h"
#include "Pelko/views/frame/StoredValuePanel.h"

namespace pelko {

class SecretsManagerSecretViewModel;

class EditSecretValueSheet : public KeyValueEditorSheet {
    Q_OBJECT
public:
    explicit EditSecretValueSheet(std::vector<EditableKeyValue> rows, QWidget* parent = nullptr)
        : KeyValueEditorSheet(QStringLiteral("Edit Secret Value"), std::move(rows), parent) {}
};

class SecretsManagerSecretValueTab : public StoredValuePanel {
    Q_OBJECT
public:
    explicit SecretsManagerSecretValueTab(SecretsManagerSecretViewModel* viewModel, QWidget* parent = nullptr);

protected:
    KeyValueEditorSheet* makeEditor(std::vector<EditableKeyValue> rows) override;
    void reveal() override;
    void hideValue() override;

private:
    SecretsManagerSecretViewModel* vm_;
};

}  // namespace pelko
