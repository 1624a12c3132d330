#pragma once
// "Create Policy": CreateIAMRoleSheet's frame for a customer-managed policy, starting from
// kDefaultPolicyDocument (which AWS refuses until it names an action).

#include "Pelko/views/iam/CreateIAMRoleSheet.h"

namespace pelko {

class CreateIAMPolicySheet : public CreateIAMDocumentSheet {
    Q_OBJECT
public:
    explicit CreateIAMPolicySheet(IAMViewModel* viewModel, QWidget* parent = nullptr);
};

}  // namespace pelko
