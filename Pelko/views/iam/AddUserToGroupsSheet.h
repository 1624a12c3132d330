#pragma once
// "Add to Groups": the account's groups the user is not in, searched by name and ticked; "Add to
// Groups" adds the user to them one after another and closes, or stops at the first failure and
// shows it.

#include "Pelko/views/frame/MultiPickSheet.h"

#include <QPointer>

namespace pelko {

class IAMViewModel;

class AddUserToGroupsSheet : public MultiPickSheet {
    Q_OBJECT
public:
    AddUserToGroupsSheet(IAMViewModel* viewModel, const QString& userName, QWidget* parent = nullptr);

    const QString& userName() const { return userName_; }

protected:
    void loadChoices() override;
    ApplyItem applyItem() const override;

private:
    void refresh();

    QPointer<IAMViewModel> vm_;
    QString userName_;
};

}  // namespace pelko
