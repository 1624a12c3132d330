#pragma once
// The "Create Parameter" sheet: a name, an optional description, the type ("String", "StringList",
// "SecureString") and the value as free text. "Create" is enabled while the name and the value hold
// any text (nothing is trimmed); it closes the sheet at once and the creation runs behind the
// screen, whose banner reports a failure (a name that exists is refused: nothing is overwritten).

#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/FormSheet.h"

class QComboBox;
class QLineEdit;

namespace pelko {

class SSMParameterViewModel;

class CreateSSMParameterSheet : public FormSheet {
    Q_OBJECT
public:
    explicit CreateSSMParameterSheet(SSMParameterViewModel* viewModel, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* descriptionField() const { return description_; }
    QComboBox* typePicker() const { return type_; }
    LargeTextEditor* valueField() const { return value_; }

private:
    void create();

    SSMParameterViewModel* vm_;
    QLineEdit* name_;
    QLineEdit* description_;
    QComboBox* type_;
    LargeTextEditor* value_;
};

}  // namespace pelko
