#pragma once
// The "Parameter Value" panel under the parameter table (StoredValuePanel): the selected
// parameter's value, revealed on request (a lock before "Reveal Value" for a SecureString), as
// "Key" / "Value" rows or plain text, and its editor, EditSSMParameterValueSheet, whose Save stores
// the new value with the parameter's own type (and key) for the parameter shown when it opened.

#include "Pelko/views/frame/KeyValueEditorSheet.h"
#include "Pelko/views/frame/StoredValuePanel.h"

namespace pelko {

class SSMParameterViewModel;

class EditSSMParameterValueSheet : public KeyValueEditorSheet {
    Q_OBJECT
public:
    explicit EditSSMParameterValueSheet(std::vector<EditableKeyValue> rows, QWidget* parent = nullptr)
        : KeyValueEditorSheet(QStringLiteral("Edit Parameter Value"), std::move(rows), parent) {}
};

class SSMParameterValueTab : public StoredValuePanel {
    Q_OBJECT
public:
    explicit SSMParameterValueTab(SSMParameterViewModel* viewModel, QWidget* parent = nullptr);

protected:
    KeyValueEditorSheet* makeEditor(std::vector<EditableKeyValue> rows) override;
    void reveal() override;
    void hideValue() override;

private:
    SSMParameterViewModel* vm_;
};

}  // namespace pelko
