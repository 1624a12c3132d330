#include "Pelko/views/iam/IAMUserPickSheet.h"

#include "Pelko/viewmodels/iam/IAMViewModel.h"

namespace pelko {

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
