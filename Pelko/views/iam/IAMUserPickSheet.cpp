#include "Pelko/views/iam/IAMUserPickSheet.h"

#include "Pelko/viewmodels/iam/IAMUserRows.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

IAMUserPickSheet::Kind IAMUserPickSheet::attachPolicies(HeldPolicies held, UserItemAction attach, IAMListOf list,
                                                        const SideFetchBase& (IAMViewModel::*detail)() const) {
    return {.texts = {.title = QStringLiteral("Attach Policies"),
                      .submitTitle = QStringLiteral("Attach Policies"),
                      .searchPlaceholder = QStringLiteral("Search policies..."),
                      .columnTitle = QStringLiteral("Policy Name"),
                      .loadingText = QStringLiteral("Loading policies..."),
                      .noneText = QStringLiteral("No policies available to attach."),
                      .noMatchText = QStringLiteral("No policies matching \"%1\".")},
            .load = &IAMViewModel::loadAllPolicies,
            .fetch = &IAMViewModel::allPoliciesFetch,
            .choices =
                [held](const IAMViewModel& vm) {
                    std::vector<Choice> choices;
                    for (const IAMPolicy& policy : policiesToAttach(vm.allPolicies(), (vm.*held)()))
                        choices.push_back({qs(policy.arn), qs(policy.policyName)});
                    return choices;
                },
            .action = std::move(attach),
            .list = list,
            .detail = detail};
}

IAMUserPickSheet::IAMUserPickSheet(IAMViewModel* viewModel, const QString& userName, Kind kind, QWidget* parent)
    : MultiPickSheet(kind.texts, parent), vm_(viewModel), userName_(userName), kind_(std::move(kind)) {
    followBusyOf(kind_.list ? kind_.list(*viewModel) : viewModel->users());
    connect(&(viewModel->*kind_.fetch)(), &SideFetchBase::changed, this, &IAMUserPickSheet::refresh);
    const auto detail = kind_.detail ? kind_.detail : &IAMViewModel::userDetailFetch;
    connect(&(viewModel->*detail)(), &SideFetchBase::changed, this, &IAMUserPickSheet::refresh);
    refresh();
}

void IAMUserPickSheet::loadChoices() {
    if (vm_) (vm_.data()->*kind_.load)();
}

void IAMUserPickSheet::refresh() {
    if (vm_) showChoices(kind_.choices(*vm_), ((*vm_).*kind_.fetch)().isLoading());
}

MultiPickSheet::ApplyItem IAMUserPickSheet::applyItem() const { return applyToUser(vm_, userName_, kind_.action, kind_.list); }

}  // namespace pelko

#include "moc_IAMUserPickSheet.cpp"
