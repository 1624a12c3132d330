/*
 * Builds the roles screen and the parts specific to roles under it: the attach sheet, the attached
 * policies table and the one-tab panel. The sheet and the table hold little logic of their own;
 * they hand shared base classes the IAMViewModel members that deal with roles. The table,
 * inspector and panel share one view model, so a selection in the list reaches the inspector
 * through the frame's binding and the panel through the list's signals.
 */
#include "Pelko/views/iam/IAMRoleListView.h"

#include "Pelko/viewmodels/iam/IAMUserRows.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/iam/CreateIAMRoleSheet.h"
#include "Pelko/views/iam/IAMRoleDetailView.h"

#include <QToolButton>

namespace pelko {

namespace {

// Gives the role list as its base type, in the form of a plain function that both the attach sheet
// and the policies table can be handed.
ListViewModelBase* rolesOf(const IAMViewModel& vm) { return vm.roles(); }

}  // namespace

// ---- The attach sheet

AttachPolicyToRoleSheet::AttachPolicyToRoleSheet(IAMViewModel* viewModel, const QString& roleName, QWidget* parent)
    : IAMUserPickSheet(viewModel, roleName,
                       attachPolicies(&IAMViewModel::rolePolicies, &IAMViewModel::attachRolePolicies, &rolesOf,
                                      &IAMViewModel::roleDetailFetch),
                       parent) {
    setObjectName(QStringLiteral("attachPolicyToRoleSheet"));
}

// ---- The panel

IAMRolePoliciesTableView::IAMRolePoliciesTableView(IAMViewModel* viewModel, Navigate navigate, QWidget* parent)
    : IAMAttachedPoliciesTableView(
          viewModel, std::move(navigate),
          {.attachedVia = QStringLiteral("Role"),
           .ownerWord = QStringLiteral("role"),
           .list = &rolesOf,
           .policies = &IAMViewModel::rolePolicies,
           .selectedName = [](const IAMViewModel& vm) -> std::optional<QString> {
               // With no role selected the table gets no owner name, rather than an empty one.
               if (const IAMRole* role = vm.selectedRole()) return qs(role->roleName);
               return std::nullopt;
           },
           .detach = &IAMViewModel::detachRolePolicy,
           .makeAttachSheet = [](IAMViewModel* vm, const QString& roleName, QWidget* parent) -> MultiPickSheet* {
               return new AttachPolicyToRoleSheet(vm, roleName, parent);
           }},
          parent) {
    setObjectName(QStringLiteral("iamRolePoliciesTable"));
}

// The argument is ignored because the enum has a single value; a second tab needs a choice here
// and another comparison in roleDetailTabNamed.
QString roleDetailTabTitle(RoleDetailTab) { return QStringLiteral("Attached Policies"); }

// The inverse of roleDetailTabTitle. The match is exact and case-sensitive: "Attached Policies"
// gives the tab, "attached policies" gives nothing.
std::optional<RoleDetailTab> roleDetailTabNamed(const QString& title) {
    if (title == roleDetailTabTitle(RoleDetailTab::policies)) return RoleDetailTab::policies;
    return std::nullopt;
}

IAMRoleDetailTabsView::IAMRoleDetailTabsView(IAMViewModel* viewModel, Navigate navigate, QWidget* parent)
    : BottomTabPanel(parent), vm_(viewModel), policies_(new IAMRolePoliciesTableView(viewModel, std::move(navigate))) {
    setObjectName(QStringLiteral("iamRoleDetailTabs"));
    // The index returned here is used for the loading and empty texts, while refresh() and
    // selectedTab() use the enum value. The two agree only while tabs are added in enum order,
    // starting at 0.
    const int tab = addTab(roleDetailTabTitle(RoleDetailTab::policies), policies_, policies_->headerBar());
    stack(tab)->setLoadingText(QStringLiteral("Loading policies..."));
    setEmptyState(tab, QStringLiteral("lock.shield.fill"), QStringLiteral("No Policies"),
                  QStringLiteral("This role has no attached policies."));

    // The panel's state depends on the detail fetch, on a running action, on the selection and on
    // the role list itself, so a change in any of the four refreshes it. The direct call at the
    // end sets the state before the first signal.
    connect(&vm_->roleDetailFetch(), &SideFetchBase::changed, this, &IAMRoleDetailTabsView::refresh);
    connect(vm_->roles(), &ListViewModelBase::isPerformingActionChanged, this, &IAMRoleDetailTabsView::refresh);
    connect(vm_->roles(), &ListViewModelBase::selectedIdsChanged, this, &IAMRoleDetailTabsView::refresh);
    connect(vm_->roles(), &ListViewModelBase::itemsChanged, this, &IAMRoleDetailTabsView::refresh);
    refresh();
}

// Updates the table's own contents and controls first, then the state around it. Loading is passed
// along with empty, so that a policy list still empty during a fetch can be told from a role that
// has no policies.
void IAMRoleDetailTabsView::refresh() {
    policies_->refresh();
    setState(static_cast<int>(RoleDetailTab::policies),
             {.loading = vm_->isLoadingRoleDetail(), .empty = vm_->rolePolicies().empty()});
}

// ---- The screen

IAMRoleListView::IAMRoleListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new IAMViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Roles"),
                              .searchPlaceholder = QStringLiteral("Search roles..."),
                              .loadingText = QStringLiteral("Loading roles..."),
                              .refreshToolTip = QStringLiteral("Refresh roles"),
                              .emptySymbol = QStringLiteral("person.badge.shield.checkmark.fill"),
                              .emptyTitle = QStringLiteral("No IAM Roles"),
                              .emptyDescription = QStringLiteral("No roles found.")});
    create_ = frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Create role"), [this] { openCreateSheet(); });

    IAMList<IAMRole>* roles = vm_->roles();
    // The table identifies rows with the list's own id function, so that ids mean the same role on
    // both sides.
    model_ = new ListTableModel<IAMRole>(roles->idOf(), this);
    // Trusted Entity is not a stored field but is worked out from the role by
    // trustedEntityDescription(), hence the function instead of a member pointer.
    model_->setColumns({
        plainTextColumn<IAMRole>(QStringLiteral("Role Name"), &IAMRole::roleName, 150, 220, false).medium(),
        optionalDateColumn<IAMRole>(QStringLiteral("Created"), &IAMRole::createdDate, namedRelativeDateText, 90, 120)
            .oneLine(),
        optionalDateColumn<IAMRole>(QStringLiteral("Last Used"), &IAMRole::lastUsedDate, namedRelativeDateText, 90, 120)
            .oneLine(),
        TableColumn<IAMRole>::text(QStringLiteral("Trusted Entity"),
                                   [](const IAMRole& r) { return qs(r.trustedEntityDescription()); })
            .widths(120, 200)
            .oneLine(),
        plainTextColumn<IAMRole>(QStringLiteral("Description"), &IAMRole::description, 100, 200, false).oneLine(),
    });
    // The header shows Role Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    detail_ = new IAMRoleDetailView(vm_);
    frame_->setInspectorWidget(detail_);
    // Only the panel gets the navigation callback, for its policies table; the inspector is built
    // without one.
    tabs_ = new IAMRoleDetailTabsView(vm_, navigateThrough(app_));
    frame_->setBottomPanel(tabs_);
    frame_->setTopRatio(0.5);

    // Feeds the inspector alone, and leaves it as it is on null. The panel needs no call here, as
    // it listens to the list's selection itself.
    frame_->bind(roles, model_, [this](const IAMRole* role) {
        if (role) detail_->setRole(*role);
    });

    // Requests name a role by its role name; the link turns that into the id the list selects by.
    followSelectedContext(app_, *frame_, *roles,
                          ScreenLink{NavigationItem::iamRoles,
                                     [vm = vm_](const QString& roleName) { return vm->roleIdNamed(roleName); }},
                          ContextScope::global);
}

void IAMRoleListView::openCreateSheet() {
    // Each call makes a new sheet, parented to the window, and createSheet() then refers to the
    // latest one.
    createSheet_ = new CreateIAMRoleSheet(vm_, window());
    createSheet_->open();
}

CreateIAMRoleSheet* IAMRoleListView::createSheet() const { return createSheet_; }

}  // namespace pelko

#include "moc_IAMRoleListView.cpp"
