#pragma once
// "Create Group": one field, "Group Name", whose name (without spaces and tabs at either end) the
// screen's IAMViewModel creates; the sheet closes once the group exists and the list reloads, and
// otherwise shows AWS's error and keeps the name for another try. "Create" waits while any action
// of the screen runs.

#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

class QLineEdit;

namespace pelko {

class IAMViewModel;

class CreateIAMGroupSheet : public FormSheet {
    Q_OBJECT
public:
    CreateIAMGroupSheet(IAMViewModel* viewModel, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }

private:
    void create();

    QPointer<IAMViewModel> viewModel_;
    QLineEdit* name_;
};

}  // namespace pelko
