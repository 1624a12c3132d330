#pragma once
// The inspector of one Amplify branch: its name with a copy button and its stage badge, its
// properties, and its custom domains when it has any. Read-only.

#include "Pelko/models/amplify/AmplifyBranch.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace pelko {

class CapsuleBadge;
class CopyButton;

class AmplifyBranchDetailView : public QWidget {
    Q_OBJECT
public:
    explicit AmplifyBranchDetailView(QWidget* parent = nullptr);

    void setBranch(const AmplifyBranch& branch);

    QLabel* titleLabel() const { return title_; }
    CapsuleBadge* stageBadge() const { return stage_; }
    CopyButton* copyNameButton() const { return copy_; }

private:
    QLabel* title_;
    QLabel* id_;
    CopyButton* copy_;
    CapsuleBadge* stage_;
    QVBoxLayout* host_ = nullptr;
    QWidget* content_ = nullptr;
};

}  // namespace pelko
