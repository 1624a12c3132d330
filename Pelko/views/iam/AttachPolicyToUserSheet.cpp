#include "Pelko/views/iam/AttachPolicyToUserSheet.h"

#include "Pelko/viewmodels/iam/IAMUserRows.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

AttachPolicyToUserSheet::AttachPolicyToUserSheet(IAMViewModel* viewModel, const QString& userName, QWidget* parent)
    : IAMUserPickSheet(viewModel, userName,
                       {.texts = {.title = QStringLiteral("Attach Policies"),
                                  .submitTitle = QStringLiteral("Attach Policies"),
                                  .searchPlaceholder = QStringLiteral("Search policies..."),
                                  .columnTitle = QStringLiteral("Policy Name"),
                                  .loadingText = QStringLiteral("Loading policies..."),
                                  .noneText = QStringLiteral("No policies available to attach."),
                                  .noMatchText = QStringLiteral("No policies matching \"%1\".")},
                        .load = &IAMViewModel::loadAllPolicies,
                        .fetch = &IAMViewModel::allPoliciesFetch,
                        .choices =
                            [](const IAMViewModel& vm) {
                                std::vector<Choice> choices;
                                for (const IAMPolicy& policy : policiesToAttach(vm.allPolicies(), vm.userPolicies()))
                                    choices.push_back({qs(policy.arn), qs(policy.policyName)});
                                return choices;
                            },
                        .action = &IAMViewModel::attachUserPolicies},
                       parent) {
    setObjectName(QStringLiteral("attachPolicyToUserSheet"));
}

}  // namespace pelko
