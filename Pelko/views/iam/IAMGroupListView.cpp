/*
 * Builds the groups screen and wires its table, inspector, bottom panel and sheets to one
 * IAMViewModel, which the screen creates as its child and the others hold by plain pointer.
 * Selecting a group hands it to the inspector through the frame's binding, while the panel listens
 * to the view model's signals itself. Each such signal leads to IAMGroupDetailTabsView::refresh,
 * which reads the view model afresh and refreshes both tables. Edits go the other way: a sheet or
 * a confirmed removal calls the view model, and the tables change on the signals that follow.
 */
#include "Pelko/views/iam/IAMGroupListView.h"

#include "Pelko/viewmodels/iam/IAMUserRows.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/iam/CreateIAMNameSheet.h"
#include "Pelko/views/iam/IAMGroupDetailView.h"
#include "Pelko/views/iam/IAMUserTabSupport.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QToolButton>

#include <set>

namespace pelko {

namespace {

// Returns the group list as its base type, so that one function can fill the `list` entry of both
// sheets and of the policies table, which are not tied to groups.
ListViewModelBase* groupsOf(const IAMViewModel& vm) { return vm.groups(); }

// The name is returned as a copy, and nullopt stands for "nothing selected". Callers look it up at
// the moment they act instead of keeping a group pointer.
std::optional<QString> selectedGroupName(const IAMViewModel& vm) {
    if (const IAMGroup* group = vm.selectedGroup()) return qs(group->groupName);
    return std::nullopt;
}

}  // namespace

// ---- The sheets

AttachPolicyToGroupSheet::AttachPolicyToGroupSheet(IAMViewModel* viewModel, const QString& groupName, QWidget* parent)
    : IAMUserPickSheet(viewModel, groupName,
                       attachPolicies(&IAMViewModel::groupPolicies, &IAMViewModel::attachGroupPolicies, &groupsOf,
                                      &IAMViewModel::groupDetailFetch),
                       parent) {
    setObjectName(QStringLiteral("attachPolicyToGroupSheet"));
}

AddUserToGroupSheet::AddUserToGroupSheet(IAMViewModel* viewModel, const QString& groupName, QWidget* parent)
    : IAMUserPickSheet(viewModel, groupName,
                       {.texts = {.title = QStringLiteral("Add Users to Group"),
                                  .submitTitle = QStringLiteral("Add Users"),
                                  .searchPlaceholder = QStringLiteral("Search users..."),
                                  .columnTitle = QStringLiteral("User Name"),
                                  .loadingText = QStringLiteral("Loading users..."),
                                  .noneText = QStringLiteral("No users available to add."),
                                  .noMatchText = QStringLiteral("No users matching \"%1\".")},
                        .load = &IAMViewModel::loadAllUsers,
                        .fetch = &IAMViewModel::allUsersFetch,
                        .choices =
                            [](const IAMViewModel& vm) {
                                // Members go by name: a user who is one is never offered.
                                std::set<std::string> members;
                                // The names are gathered in a set first, so that each account user
                                // below costs one lookup instead of a walk through the members.
                                for (const IAMUser& member : vm.groupMembers()) members.insert(member.userName);
                                std::vector<Choice> choices;
                                for (const IAMUser& user : vm.allUsers()) {
                                    // With members {ann} and account users {ann, bob}, only bob is
                                    // pushed. Both parts of the choice are the user name, because
                                    // the action below needs the name and not the user id.
                                    if (!members.contains(user.userName))
                                        choices.push_back({qs(user.userName), qs(user.userName)});
                                }
                                return choices;
                            },
                        .action =
                            [](IAMViewModel& vm, const QString& group, const QString& user,
                               ListViewModelBase::ActionDone<void> done) {
                                // The order of the names changes here: the sheet passes group then
                                // user, addUsersToGroup takes user then group. Both are QString,
                                // so a mix-up would still compile.
                                vm.addUsersToGroup(user, group, std::move(done));
                            },
                        .list = &groupsOf,
                        .detail = &IAMViewModel::groupDetailFetch},
                       parent) {
    setObjectName(QStringLiteral("addUserToGroupSheet"));
    setFixedSize(550, 450);
}

// ---- The panel

IAMGroupPoliciesTableView::IAMGroupPoliciesTableView(IAMViewModel* viewModel, Navigate navigate, QWidget* parent)
    : IAMAttachedPoliciesTableView(
          viewModel, std::move(navigate),
          {.attachedVia = QStringLiteral("Group"),
           .ownerWord = QStringLiteral("group"),
           .list = &groupsOf,
           .policies = &IAMViewModel::groupPolicies,
           .selectedName = &selectedGroupName,
           .detach = &IAMViewModel::detachGroupPolicy,
           .makeAttachSheet = [](IAMViewModel* vm, const QString& groupName, QWidget* parent) -> MultiPickSheet* {
               return new AttachPolicyToGroupSheet(vm, groupName, parent);
           }},
          parent) {
    setObjectName(QStringLiteral("iamGroupPoliciesTable"));
}

// Delegates to the private constructor because SubTable needs the model in its own initializer,
// before model_ can be set. Rows are identified by user id, although adding and removing go by
// user name.
IAMGroupMembersTableView::IAMGroupMembersTableView(IAMViewModel* viewModel, Navigate navigate, QWidget* parent)
    : IAMGroupMembersTableView(new ListTableModel<IAMUser>([](const IAMUser& u) { return qs(u.userId); }), viewModel,
                               std::move(navigate), parent) {}

IAMGroupMembersTableView::IAMGroupMembersTableView(ListTableModel<IAMUser>* model, IAMViewModel* viewModel,
                                                   Navigate navigate, QWidget* parent)
    : SubTable(model, parent),
      model_(model),
      vm_(viewModel),
      navigate_(std::move(navigate)),
      add_(iconButton(QStringLiteral("plus"), QStringLiteral("Add user to group"))) {
    setObjectName(QStringLiteral("iamGroupMembersTable"));
    // The model was created without a parent, since the view did not exist yet. From here on the
    // view owns it and destroys it.
    model->setParent(this);
    using Column = TableColumn<IAMUser>;
    // The order of these four columns must match the Column enum (name 0, last activity 1, created
    // 2, remove 3), because the cell controls and the resize mode below address columns by those
    // values. The last column has no text of its own; its cells hold only the remove button.
    model->setColumns({
        Column::text(QStringLiteral("User Name"), [](const IAMUser& u) { return qs(u.userName); }).mono().widths(150, 200),
        Column::text(QStringLiteral("Last Activity"),
                     [](const IAMUser& u) {
                         // Only passwordLastUsed is looked at, so a user without a recorded
                         // password sign-in reads "No activity", in the secondary tone chosen by
                         // the same test below.
                         return u.passwordLastUsed ? namedRelativeDateText(*u.passwordLastUsed)
                                                   : QStringLiteral("No activity");
                     })
            .toned([](const IAMUser& u) { return u.passwordLastUsed ? CellTone::primary : CellTone::secondary; })
            .oneLine()
            .widths(100, 140),
        optionalDateColumn<IAMUser>(QStringLiteral("Created"), &IAMUser::createdDate, namedRelativeDateText, 100, 140)
            .oneLine(),
        Column::text(QString(), [](const IAMUser&) { return QString(); }).widths(30, 30).named(
            QStringLiteral("Remove from group")),
    });
    applyColumnWidths();
    // A stretched last section would override the resize mode set on the next line, and the narrow
    // button column would grow with the table.
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(removeColumn, QHeaderView::Fixed);
    setCellControls(nameColumn, [this](int row) {
        const IAMUser& u = model_->itemAt(row);
        return tabLinkCell(qs(u.userName), NavigationItem::iamUsers, qs(u.userName), navigate_, true);
    });
    // The lambda keeps a copy of the user, not the row number. A refresh or a new sort order may
    // move the rows, and the button must still remove the user it was made for.
    setCellControls(removeColumn, [this](int row) {
        return removeRowButton(QStringLiteral("Remove from group"), true,
                               [this, u = model_->itemAt(row)] { confirmRemove(u); });
    });
    setDeleteKeyColumn(removeColumn);

    bar_ = tabHeaderBar(add_);
    connect(add_, &QToolButton::clicked, this, &IAMGroupMembersTableView::openAddSheet);
}

// Copies the members from the view model, so rows() gives the state of the last refresh and not a
// live view. Adding needs a selected group; the remove buttons are off while the group list
// performs an action, so that a second removal is not started from here meanwhile.
void IAMGroupMembersTableView::refresh() {
    rows_ = vm_->groupMembers();
    model_->setItems(rows_);
    add_->setEnabled(vm_->selectedGroup() != nullptr);
    setCellControlsEnabled(removeColumn, !vm_->groups()->isPerformingAction());
}

QString IAMGroupMembersTableView::removeMessage(const QString& userName) {
    return QStringLiteral("Are you sure you want to remove \"%1\" from this group?").arg(userName);
}

void IAMGroupMembersTableView::confirmRemove(const IAMUser& user) {
    // Copied before the dialog opens: the callback runs later, when the caller's `user` may no
    // longer exist.
    const QString userName = qs(user.userName);
    confirmation_ = confirmAction(this, QStringLiteral("Remove User"), removeMessage(userName), QStringLiteral("Remove"),
                                  vm_->groups()->whileContextUnchanged([this, userName] {
                                      // The group is looked up when the user confirms, not when
                                      // the question is asked. If no group is selected by then,
                                      // nothing is removed.
                                      if (const auto group = selectedGroupName(*vm_))
                                          vm_->removeUserFromGroup(userName, *group);
                                  }));
}

void IAMGroupMembersTableView::openAddSheet() {
    const auto group = selectedGroupName(*vm_);
    if (!group) return;
    // The sheet's parent is the top-level window, not this table, so it belongs to the whole
    // window. open() returns at once, and the result arrives through the view model and a later
    // refresh.
    sheet_ = new AddUserToGroupSheet(vm_, *group, window());
    sheet_->open();
}

// Null before the first question and again once the box is destroyed, since confirmation_ is a
// QPointer. Callers must check it each time.
QMessageBox* IAMGroupMembersTableView::confirmation() const { return confirmation_; }

AddUserToGroupSheet* IAMGroupMembersTableView::addSheet() const { return sheet_; }

// Two cases only: whatever is not `members` gets the policies title, so a new tab needs its own
// branch here.
QString groupDetailTabTitle(GroupDetailTab tab) {
    return tab == GroupDetailTab::members ? QStringLiteral("Members") : QStringLiteral("Attached Policies");
}

// The inverse of groupDetailTabTitle, found by comparing titles, so the two cannot drift apart.
// The match is exact: "Members" gives the members tab, "members" gives nullopt. A new tab must be
// added to this loop as well.
std::optional<GroupDetailTab> groupDetailTabNamed(const QString& title) {
    for (GroupDetailTab tab : {GroupDetailTab::members, GroupDetailTab::policies}) {
        if (groupDetailTabTitle(tab) == title) return tab;
    }
    return std::nullopt;
}

IAMGroupDetailTabsView::IAMGroupDetailTabsView(IAMViewModel* viewModel, Navigate navigate, QWidget* parent)
    : BottomTabPanel(parent),
      vm_(viewModel),
      members_(new IAMGroupMembersTableView(viewModel, navigate)),
      policies_(new IAMGroupPoliciesTableView(viewModel, navigate)) {
    setObjectName(QStringLiteral("iamGroupDetailTabs"));
    // The tabs must be added in the order of GroupDetailTab. refresh() and the tab accessors cast
    // the enum straight to a tab index, so swapping these two lines would put each state on the
    // wrong tab.
    const int members = addTab(groupDetailTabTitle(GroupDetailTab::members), members_, members_->headerBar());
    const int policies = addTab(groupDetailTabTitle(GroupDetailTab::policies), policies_, policies_->headerBar());
    stack(members)->setLoadingText(QStringLiteral("Loading members..."));
    stack(policies)->setLoadingText(QStringLiteral("Loading policies..."));
    setEmptyState(members, QStringLiteral("person.fill"), QStringLiteral("No Members"),
                  QStringLiteral("This group has no members."));
    setEmptyState(policies, QStringLiteral("lock.shield.fill"), QStringLiteral("No Policies"),
                  QStringLiteral("This group has no attached policies."));

    // Five signals share one slot. refresh() derives the whole panel from the current view model,
    // so it does not matter in which order they arrive or whether several follow a single change.
    // The direct call at the end sets the first state, before a signal has come.
    connect(&vm_->groupDetailFetch(), &SideFetchBase::changed, this, &IAMGroupDetailTabsView::refresh);
    connect(vm_->groups(), &ListViewModelBase::isPerformingActionChanged, this, &IAMGroupDetailTabsView::refresh);
    connect(vm_->groups(), &ListViewModelBase::selectedIdsChanged, this, &IAMGroupDetailTabsView::refresh);
    connect(vm_->groups(), &ListViewModelBase::itemsChanged, this, &IAMGroupDetailTabsView::refresh);
    connect(vm_->groups(), &ListViewModelBase::isLoadingChanged, this, &IAMGroupDetailTabsView::refresh);
    refresh();
}

void IAMGroupDetailTabsView::refresh() {
    // The panel comes back on "Members" after no group (or a list load) hid it.
    const bool hasGroup = vm_->selectedGroup() != nullptr && !vm_->groups()->isLoading();
    // Only the step from "no group" to "group" resets the tab. Going from group A to group B with
    // no refresh in between that saw neither keeps "Attached Policies" open; going from A to none
    // and then to B returns to "Members". hadGroup_ must therefore be updated after this test.
    if (hasGroup && !hadGroup_) setSelectedTab(GroupDetailTab::members);
    hadGroup_ = hasGroup;

    members_->refresh();
    policies_->refresh();
    // One flag serves both tabs, as members and policies belong to the same group detail fetch.
    // Emptiness is judged for each tab on its own, so one can show its empty text while the other
    // shows rows.
    const bool loading = vm_->isLoadingGroupDetail();
    setState(static_cast<int>(GroupDetailTab::members), {.loading = loading, .empty = vm_->groupMembers().empty()});
    setState(static_cast<int>(GroupDetailTab::policies), {.loading = loading, .empty = vm_->groupPolicies().empty()});
}

// ---- The screen

IAMGroupListView::IAMGroupListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new IAMViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Groups"),
                              .searchPlaceholder = QStringLiteral("Search groups..."),
                              .loadingText = QStringLiteral("Loading groups..."),
                              .refreshToolTip = QStringLiteral("Refresh groups"),
                              .emptySymbol = QStringLiteral("person.3.fill"),
                              .emptyTitle = QStringLiteral("No IAM Groups"),
                              .emptyDescription = QStringLiteral("No groups found.")});
    create_ =
        frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Create group"), [this] { openCreateSheet(); });

    IAMList<IAMGroup>* groups = vm_->groups();
    // The model takes its id function from the list itself, so a table row and a list entry for
    // the same group carry the same id.
    model_ = new ListTableModel<IAMGroup>(groups->idOf(), this);
    // Group Name has to stay the first column, because the initial sort below names it by index 0.
    model_->setColumns({
        plainTextColumn<IAMGroup>(QStringLiteral("Group Name"), &IAMGroup::groupName, 150, 250, false).medium(),
        optionalDateColumn<IAMGroup>(QStringLiteral("Created"), &IAMGroup::createdDate, namedRelativeDateText, 90, 130)
            .oneLine(),
    });
    // The header shows Group Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    detail_ = new IAMGroupDetailView(vm_);
    frame_->setInspectorWidget(detail_);
    tabs_ = new IAMGroupDetailTabsView(vm_, navigateThrough(app_));
    frame_->setBottomPanel(tabs_);
    frame_->setTopRatio(0.5);

    // The group is null when there is none to show. The inspector then keeps the last group it was
    // given, as setGroup takes a reference and has no "empty" form.
    frame_->bind(groups, model_, [this](const IAMGroup* group) {
        if (group) detail_->setGroup(*group);
    });

    // A navigation request names a group, while the list selects by id; the lambda translates one
    // into the other. It captures the view model pointer alone, not the screen.
    followSelectedContext(app_, *frame_, *groups,
                          ScreenLink{NavigationItem::iamGroups,
                                     [vm = vm_](const QString& groupName) { return vm->groupIdNamed(groupName); }},
                          ContextScope::global);
}

// Unlike openAddSheet this needs no selected group. createSheet_ is a QPointer, so createSheet()
// gives null again after the sheet is destroyed.
void IAMGroupListView::openCreateSheet() {
    createSheet_ = new CreateIAMGroupSheet(vm_, window());
    createSheet_->open();
}

CreateIAMGroupSheet* IAMGroupListView::createSheet() const { return createSheet_; }

}  // namespace pelko

#include "moc_IAMGroupListView.cpp"
