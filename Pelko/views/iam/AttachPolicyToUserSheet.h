#pragma once
// "Attach Policies": the account's policies (AWS-managed and its own) that the user does not hold
// directly, searched by name and ticked; "Attach Policies" attaches them one after another and
// closes, or stops at the first failure and shows it.

#include "Pelko/views/frame/MultiPickSheet.h"

#include <QPointer>

namespace pelko {

class IAMViewModel;

class AttachPolicyToUserSheet : public MultiPickSheet {
    Q_OBJECT
public:
    AttachPolicyToUserSheet(IAMViewModel* viewModel, const QString& userName, QWidget* parent = nullptr);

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
