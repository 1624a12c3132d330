#pragma once
// The "Parameter Value" panel under the parameter table (StoredValuePanel): the selected
// parameter's value, revealed on request (a lock before "Reveal Value" for a SecureString), as
// "Key" / "Value" rows or plain text, and its editor, "Edit Parameter Value", whose Save stores the
// new value with the parameter's own type (and key) for the parameter shown when it opened.

#include "Pelko/views/frame/StoredValuePanel.h"

namespace pelko {

class SSMParameterViewModel;

class SSMParameterValueTab : public StoredValuePanel {
    Q_OBJECT
public:
    explicit SSMParameterValueTab(SSMParameterViewModel* viewModel, QWidget* parent = nullptr);

protected:
    Save saveForSelected() override;

private:
    SSMParameterViewModel* vm_;
};

}  // namespace pelko
