#pragma once
// The inspector of the IAM users screen: the user's name, "Delete" after the "Delete User?"
// confirmation (the whole cascade: groups, policies, keys, MFA devices, then the user), and the
// user's properties ("User Name", "User ID", "ARN" with its copy button, "Path", "Created",
// "Password Last Used"). It changes nothing itself: the delete goes through the screen's
// IAMViewModel, which also drops the row and the selection afterwards.

#include "Pelko/models/iam/IAMUser.h"
#include "Pelko/views/frame/PropertyRowList.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <optional>

namespace pelko {

class IAMViewModel;

class IAMUserDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit IAMUserDetailView(IAMViewModel* viewModel, QWidget* parent = nullptr);

    void setUser(const IAMUser& user);
    const std::optional<IAMUser>& user() const { return user_; }

    static QString deleteMessage(const IAMUser& user);
    // Opens the "Delete User?" confirmation ("Delete" in the action row).
    void confirmDelete();

private:
    IAMViewModel* vm_;
    std::optional<IAMUser> user_;
    PropertyRowList properties_;
};

}  // namespace pelko
