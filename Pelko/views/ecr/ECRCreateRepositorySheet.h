#pragma once
// The "Create Repository" sheet of the ECR repository screen: the name, the tag mutability
// ("Mutable" or "Immutable") and scan on push (on at first). "Create", enabled while the name holds
// any text, closes the sheet at once and asks the view model for the repository with the name as
// typed; the outcome shows on the screen (a failure in its banner).
//
//   (new ECRCreateRepositorySheet(viewModel, window()))->open();

#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace pelko {

class ECRRepositoryViewModel;

class ECRCreateRepositorySheet : public FormSheet {
    Q_OBJECT
public:
    explicit ECRCreateRepositorySheet(ECRRepositoryViewModel* viewModel, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    // Its values are "MUTABLE" and "IMMUTABLE".
    QComboBox* mutabilityPicker() const { return mutability_; }
    QCheckBox* scanOnPushBox() const { return scanOnPush_; }

private:
    void create();

    QPointer<ECRRepositoryViewModel> vm_;
    QLineEdit* name_;
    QComboBox* mutability_;
    QCheckBox* scanOnPush_;
};

}  // namespace pelko
