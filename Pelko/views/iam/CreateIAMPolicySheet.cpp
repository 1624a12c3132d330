/*
 * Sets up CreateIAMDocumentSheet for policies: its texts, the default document, the policies list
 * to follow and createPolicy as the call to make.
 */
#include "Pelko/views/iam/CreateIAMPolicySheet.h"

#include "Pelko/models/iam/IAMDocuments.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

// The view model must not be null: its policies list is read before the base class is constructed.
CreateIAMPolicySheet::CreateIAMPolicySheet(IAMViewModel* viewModel, QWidget* parent)
    : CreateIAMDocumentSheet(viewModel, viewModel->policies(),
                             {.title = QStringLiteral("Create Policy"),
                              .nameTitle = QStringLiteral("Policy Name"),
                              .documentTitle = QStringLiteral("Policy Document")},
                             qs(kDefaultPolicyDocument), &IAMViewModel::createPolicy, parent) {
    setObjectName(QStringLiteral("createIAMPolicySheet"));
}

}  // namespace pelko

#include "moc_CreateIAMPolicySheet.cpp"
