#include "Pelko/views/iam/AddUserToGroupsSheet.h"

#include "Pelko/viewmodels/iam/IAMUserRows.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/iam/IAMUserTabSupport.h"

namespace pelko {

AddUserToGroupsSheet::AddUserToGroupsSheet(IAMViewModel* viewModel, const QString& userName, QWidget* parent)
    : MultiPickSheet({.title = QStringLiteral("Add to Groups"),
                      .submitTitle = QStringLiteral("Add to Groups"),
                      .searchPlaceholder = QStringLiteral("Search groups..."),
                      .columnTitle = QStringLiteral("Group Name"),
                      .loadingText = QStringLiteral("Loading groups..."),
                      .noneText = QStringLiteral("No groups available to add."),
                      .noMatchText = QStringLiteral("No groups matching \"%1\".")},
                     parent),
      vm_(viewModel),
      userName_(userName) {
    setObjectName(QStringLiteral("addUserToGroupsSheet"));
    followBusyOf(viewModel->users());
    connect(&viewModel->allGroupsFetch(), &SideFetchBase::changed, this, &AddUserToGroupsSheet::refresh);
    connect(&viewModel->userDetailFetch(), &SideFetchBase::changed, this, &AddUserToGroupsSheet::refresh);
    refresh();
}

void AddUserToGroupsSheet::loadChoices() {
    if (vm_) vm_->loadAllGroups();
}

void AddUserToGroupsSheet::refresh() {
    if (!vm_) return;
    std::vector<Choice> choices;
    for (const IAMGroup& group : groupsToJoin(vm_->allGroups(), vm_->userGroups()))
        choices.push_back({qs(group.groupName), qs(group.groupName)});
    showChoices(std::move(choices), vm_->isLoadingAllGroups());
}

MultiPickSheet::ApplyItem AddUserToGroupsSheet::applyItem() const {
    return applyToUser(vm_, userName_, &IAMViewModel::addUserToGroups);
}

}  // namespace pelko
