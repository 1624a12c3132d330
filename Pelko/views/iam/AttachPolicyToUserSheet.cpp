#include "Pelko/views/iam/AttachPolicyToUserSheet.h"

#include "Pelko/viewmodels/iam/IAMUserRows.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/iam/IAMUserTabSupport.h"

namespace pelko {

AttachPolicyToUserSheet::AttachPolicyToUserSheet(IAMViewModel* viewModel, const QString& userName, QWidget* parent)
    : MultiPickSheet({.title = QStringLiteral("Attach Policies"),
                      .submitTitle = QStringLiteral("Attach Policies"),
                      .searchPlaceholder = QStringLiteral("Search policies..."),
                      .columnTitle = QStringLiteral("Policy Name"),
                      .loadingText = QStringLiteral("Loading policies..."),
                      .noneText = QStringLiteral("No policies available to attach."),
                      .noMatchText = QStringLiteral("No policies matching \"%1\".")},
                     parent),
      vm_(viewModel),
      userName_(userName) {
    setObjectName(QStringLiteral("attachPolicyToUserSheet"));
    followBusyOf(viewModel->users());
    connect(&viewModel->allPoliciesFetch(), &SideFetchBase::changed, this, &AttachPolicyToUserSheet::refresh);
    connect(&viewModel->userDetailFetch(), &SideFetchBase::changed, this, &AttachPolicyToUserSheet::refresh);
    refresh();
}

void AttachPolicyToUserSheet::loadChoices() {
    if (vm_) vm_->loadAllPolicies();
}

void AttachPolicyToUserSheet::refresh() {
    if (!vm_) return;
    std::vector<Choice> choices;
    for (const IAMPolicy& policy : policiesToAttach(vm_->allPolicies(), vm_->userPolicies()))
        choices.push_back({qs(policy.arn), qs(policy.policyName)});
    showChoices(std::move(choices), vm_->isLoadingAllPolicies());
}

MultiPickSheet::ApplyItem AttachPolicyToUserSheet::applyItem() const {
    return applyToUser(vm_, userName_, &IAMViewModel::attachUserPolicies);
}

}  // namespace pelko
