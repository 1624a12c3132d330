#pragma once
// The inspector of one Amplify branch: its name with a copy button and its stage badge, its
// properties, and its custom domains when it has any. Read-only.

#include "Pelko/models/amplify/AmplifyBranch.h"

#include "Pelko/views/frame/ResourceInspector.h"

namespace pelko {

class CapsuleBadge;
class CopyButton;

class AmplifyBranchDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit AmplifyBranchDetailView(QWidget* parent = nullptr);

    void setBranch(const AmplifyBranch& branch);

    CapsuleBadge* stageBadge() const { return stage_; }
    CopyButton* copyNameButton() const { return copy_; }

private:
    CopyButton* copy_;
    CapsuleBadge* stage_;
};

}  // namespace pelko
