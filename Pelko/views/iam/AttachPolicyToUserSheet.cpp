/*
 * Has attachPolicies build the description that IAMUserPickSheet works from, giving it the view
 * model's userPolicies and attachUserPolicies, and adds just the object name itself.
 */
#include "Pelko/views/iam/AttachPolicyToUserSheet.h"

#include "Pelko/viewmodels/iam/IAMUserRows.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

AttachPolicyToUserSheet::AttachPolicyToUserSheet(IAMViewModel* viewModel, const QString& userName, QWidget* parent)
    : IAMUserPickSheet(viewModel, userName,
                       attachPolicies(&IAMViewModel::userPolicies, &IAMViewModel::attachUserPolicies), parent) {
    setObjectName(QStringLiteral("attachPolicyToUserSheet"));
}

}  // namespace pelko

#include "moc_AttachPolicyToUserSheet.cpp"
