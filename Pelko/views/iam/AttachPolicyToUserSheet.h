#pragma once
// "Attach Policies": the account's policies (AWS-managed and its own) that the user does not hold
// directly, searched by name and ticked; "Attach Policies" attaches them one after another and
// closes, or stops at the first failure and shows it.

#include "Pelko/views/iam/IAMUserPickSheet.h"

namespace pelko {

class AttachPolicyToUserSheet : public IAMUserPickSheet {
    Q_OBJECT
public:
    AttachPolicyToUserSheet(IAMViewModel* viewModel, const QString& userName, QWidget* parent = nullptr);
};

}  // namespace pelko
