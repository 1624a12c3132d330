#include "Pelko/views/iam/IAMUserPickSheet.h"

#include "Pelko/viewmodels/iam/IAMViewModel.h"

namespace pelko {

IAMUserPickSheet::IAMUserPickSheet(IAMViewModel* viewModel, const QString& userName, Kind kind, QWidget* parent)
    : MultiPickSheet(kind.texts, parent), vm_(viewModel), userName_(userName), kind_(std::move(kind)) {
    followBusyOf(viewModel->users());
    connect(&(viewModel->*kind_.fetch)(), &SideFetchBase::changed, this, &IAMUserPickSheet::refresh);
    connect(&viewModel->userDetailFetch(), &SideFetchBase::changed, this, &IAMUserPickSheet::refresh);
    refresh();
}

void IAMUserPickSheet::loadChoices() {
    if (vm_) (vm_.data()->*kind_.load)();
}

void IAMUserPickSheet::refresh() {
    if (vm_) showChoices(kind_.choices(*vm_), ((*vm_).*kind_.fetch)().isLoading());
}

MultiPickSheet::ApplyItem IAMUserPickSheet::applyItem() const { return applyToUser(vm_, userName_, kind_.action); }

}  // namespace pelko
