#pragma once
// "Add to Groups": the account's groups the user is not in, searched by name and ticked; "Add to
// Groups" adds the user to them one after another and closes, or stops at the first failure and
// shows it.

#include "Pelko/views/iam/IAMUserPickSheet.h"

namespace pelko {

class AddUserToGroupsSheet : public IAMUserPickSheet {
    Q_OBJECT
public:
    AddUserToGroupsSheet(IAMViewModel* viewModel, const QString& userName, QWidget* parent = nullptr);
};

}  // namespace pelko
