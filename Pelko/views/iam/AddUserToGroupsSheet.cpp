/*
 * Describes the group choice to IAMUserPickSheet as data: the texts, the view model's members for
 * loading and fetching, a function that builds the choices, and the action that adds the user.
 * Nothing is loaded or added by the code here; it only hands over the pointers and names the
 * sheet.
 */
#include "Pelko/views/iam/AddUserToGroupsSheet.h"

#include "Pelko/viewmodels/iam/IAMUserRows.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

AddUserToGroupsSheet::AddUserToGroupsSheet(IAMViewModel* viewModel, const QString& userName, QWidget* parent)
    : IAMUserPickSheet(viewModel, userName,
                       {.texts = {.title = QStringLiteral("Add to Groups"),
                                  .submitTitle = QStringLiteral("Add to Groups"),
                                  .searchPlaceholder = QStringLiteral("Search groups..."),
                                  .columnTitle = QStringLiteral("Group Name"),
                                  .loadingText = QStringLiteral("Loading groups..."),
                                  .noneText = QStringLiteral("No groups available to add."),
                                  .noMatchText = QStringLiteral("No groups matching \"%1\".")},
                        .load = &IAMViewModel::loadAllGroups,
                        .fetch = &IAMViewModel::allGroupsFetch,
                        .choices =
                            [](const IAMViewModel& vm) {
                                // Built from the view model passed in, with nothing captured, so
                                // each call reflects the groups that view model holds at that
                                // moment.
                                std::vector<Choice> choices;
                                // groupsToJoin gets both lists, since the choice depends on the
                                // user's present groups as well as the account's. The group name
                                // fills both fields of a Choice.
                                for (const IAMGroup& group : groupsToJoin(vm.allGroups(), vm.userGroups()))
                                    choices.push_back({qs(group.groupName), qs(group.groupName)});
                                return choices;
                            },
                        .action = &IAMViewModel::addUserToGroups},
                       parent) {
    setObjectName(QStringLiteral("addUserToGroupsSheet"));
}

}  // namespace pelko

#include "moc_AddUserToGroupsSheet.cpp"
