#pragma once
// The "Create Secret" sheet: a name, an optional description and the secret's value as free text.
// "Create" is enabled while the name and the value hold any text (nothing is trimmed); it closes
// the sheet at once and the creation runs behind the screen, whose banner reports a failure.

#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/FormSheet.h"

class QLineEdit;

namespace pelko {

class SecretsManagerSecretViewModel;

class CreateSecretSheet : public FormSheet {
    Q_OBJECT
public:
    explicit CreateSecretSheet(SecretsManagerSecretViewModel* viewModel, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* descriptionField() const { return description_; }
    LargeTextEditor* valueField() const { return value_; }

private:
    void create();

    SecretsManagerSecretViewModel* vm_;
    QLineEdit* name_;
    QLineEdit* description_;
    LargeTextEditor* value_;
};

}  // namespace pelko
