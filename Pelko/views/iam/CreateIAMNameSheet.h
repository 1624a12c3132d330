#pragma once
// "Create User" and "Create Group": one field ("User Name", "Group Name") whose name (without
// spaces and tabs at either end) the screen's IAMViewModel creates; the sheet closes once the user
// or group exists and the list reloads, and otherwise shows AWS's error and keeps the name for
// another try. "Create" waits while any action of the screen's list runs.

#include "Pelko/viewmodels/shared/ListViewModelBase.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

#include <functional>

class QLineEdit;

namespace pelko {

class IAMViewModel;

class CreateIAMNameSheet : public FormSheet {
    Q_OBJECT
public:
    QLineEdit* nameField() const { return name_; }

protected:
    struct Kind {
        QString title;       // "Create User"
        QString objectName;  // "createIAMUserSheet"
        QString fieldName;   // "userNameField"
        QString placeholder; // "User Name"
        // The list whose actions "Create" waits for, and the creation.
        ListViewModelBase* (*list)(const IAMViewModel& viewModel);
        std::function<void(IAMViewModel& viewModel, const QString& name, ListViewModelBase::ActionDone<void> done)>
            create;
    };
    CreateIAMNameSheet(IAMViewModel* viewModel, Kind kind, QWidget* parent);

private:
    void create();

    QPointer<IAMViewModel> viewModel_;
    Kind kind_;
    QLineEdit* name_;
};

class CreateIAMUserSheet : public CreateIAMNameSheet {
    Q_OBJECT
public:
    explicit CreateIAMUserSheet(IAMViewModel* viewModel, QWidget* parent = nullptr);
};

class CreateIAMGroupSheet : public CreateIAMNameSheet {
    Q_OBJECT
public:
    explicit CreateIAMGroupSheet(IAMViewModel* viewModel, QWidget* parent = nullptr);
};

}  // namespace pelko
