#pragma once
// What the pick sheets of the IAM screens share (the users screen's, and the group and role
// screens' with their own list and detail): choices fetched by the view model each time
// the sheet opens (and offered anew whenever they or the user's details change), and an action of
// the view model applied to the user for each ticked choice.

#include "Pelko/views/frame/MultiPickSheet.h"
#include "Pelko/views/iam/IAMUserTabSupport.h"

#include <QPointer>

#include <functional>
#include <vector>

namespace pelko {

class IAMViewModel;
class SideFetchBase;
struct IAMAttachedPolicy;

class IAMUserPickSheet : public MultiPickSheet {
    Q_OBJECT
public:
    const QString& userName() const { return userName_; }

protected:
    struct Kind {
        Texts texts;
        // Starts the fetch of the choices, and the fetch itself.
        void (IAMViewModel::*load)();
        const SideFetchBase& (IAMViewModel::*fetch)() const;
        // What is left to pick, from the view model's lists.
        std::function<std::vector<Choice>(const IAMViewModel&)> choices;
        UserItemAction action;
        // The list whose busy state and error the sheet follows, and the detail whose change offers
        // the choices anew: the users' unless given (the group and role screens' sheets).
        IAMListOf list = nullptr;
        const SideFetchBase& (IAMViewModel::*detail)() const = nullptr;
    };

    IAMUserPickSheet(IAMViewModel* viewModel, const QString& userName, Kind kind, QWidget* parent);

    // "Attach Policies": the account's policies that the target does not hold directly (`held`),
    // searched by name and ticked, attached by `attach`.
    using HeldPolicies = const std::vector<IAMAttachedPolicy>& (IAMViewModel::*)() const;
    static Kind attachPolicies(HeldPolicies held, UserItemAction attach, IAMListOf list = nullptr,
                               const SideFetchBase& (IAMViewModel::*detail)() const = nullptr);

    void loadChoices() override;
    ApplyItem applyItem() const override;

private:
    void refresh();

    QPointer<IAMViewModel> vm_;
    QString userName_;
    Kind kind_;
};

}  // namespace pelko
