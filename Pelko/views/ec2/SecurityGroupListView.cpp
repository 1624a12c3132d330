/*
 * Builds the security-group screen and keeps its rules panel in step with the view model, which
 * holds the groups, the selection and the rules. Selection changes, rule fetches and the start or
 * end of an action all lead to refreshRules(), which recomputes both tabs from scratch. User
 * actions go the other way: the buttons open a sheet or a confirmation, and those call the view
 * model, whose signals bring the result back. The inspector shares the same view model, so an
 * action started there also disables the rule buttons here.
 */
#include "Pelko/views/ec2/SecurityGroupListView.h"

#include "Pelko/viewmodels/ec2/SecurityGroupViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/ec2/SGCreateFormView.h"
#include "Pelko/views/ec2/SGRuleFormView.h"
#include "Pelko/views/ec2/SecurityGroupDetailView.h"
#include "Pelko/views/ec2/SecurityGroupRuleColumns.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QToolButton>

namespace pelko {

namespace {

// Counted from 0, this is the column after the eight rule columns. It must follow any change to
// the list given to setColumns(), or the button, its fixed width and the Delete key would apply to
// the wrong column.
constexpr int kRemoveColumn = 8;
const QString kRemoveRule = QStringLiteral("Remove rule");

// The bar above a tab's rules: "Add rule" at the right.
QWidget* addRuleBar(QToolButton* add) {
    // The bar is created without a parent; adding the button to its layout makes the button a
    // child of the bar.
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 4, 10, 4);
    row->addStretch(1);
    row->addWidget(add);
    return bar;
}

}  // namespace

// ---- SGRulesTableView

SGRulesTableView::SGRulesTableView(const QString& sourceLabel, QWidget* parent)
    : SGRulesTableView(new ListTableModel<SecurityGroupRule>([](const SecurityGroupRule& r) { return qs(r.ruleId); }),
                       sourceLabel, parent) {}

// The public constructor delegates here so that the model exists before the SubTable base is built
// with it, while its concrete type stays available in rulesModel_.
SGRulesTableView::SGRulesTableView(ListTableModel<SecurityGroupRule>* model, const QString& sourceLabel, QWidget* parent)
    : SubTable(model, parent), rulesModel_(model) {
    // Makes the table own the model, which was created without a parent.
    model->setParent(this);
    using namespace ruleColumns;
    model->setColumns({
        name(), ruleId(), ipVersion(), type(), protocol(), portRange(), source(sourceLabel), description(),
        // The cell holds the remove button.
        Column::text(QString(), [](const SecurityGroupRule&) { return QString(); }).widths(30, 30).named(kRemoveRule),
    });
    applyColumnWidths();
    // Without this the last section, the remove column, would take up the spare width; it is to
    // stay as narrow as its icon needs.
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(kRemoveColumn, QHeaderView::Fixed);
    const QIcon removeIcon = pelkoIcon(QStringLiteral("minus.circle"), systemColor(SystemColor::red));
    // The control is described on request and not stored per row, so it picks up the current value
    // of removeEnabled_ each time.
    setCellControls(kRemoveColumn, [this, removeIcon](int row) {
        CellControl control;
        control.kind = CellControl::Kind::button;
        control.icon = removeIcon;
        control.text = kRemoveRule;
        control.enabled = removeEnabled_;
        // The rule is captured by value, so the press concerns the rule this control was made for
        // even if the rows have changed since. The handler is looked up only at the press, which
        // lets setOnRemove() be called after construction.
        control.activate = [this, rule = rulesModel_->itemAt(row)] {
            if (onRemove_) onRemove_(rule);
        };
        return control;
    });
    setDeleteKeyColumn(kRemoveColumn);
}

void SGRulesTableView::setRules(std::vector<SecurityGroupRule> rules) {
    rulesModel_->setItems(std::move(rules));
}

std::vector<SecurityGroupRule> SGRulesTableView::rules() const {
    return rulesModel_->items();
}

void SGRulesTableView::setRemoveEnabled(bool enabled) {
    // refreshRules() calls this on every pass, so an unchanged value returns before causing a
    // repaint.
    if (removeEnabled_ == enabled) return;
    removeEnabled_ = enabled;
    // The buttons are drawn by the table and are not widgets, so a repaint is what makes the new
    // state visible.
    viewport()->update();
}

bool SGRulesTableView::hasRemoveButton(int row) const {
    return cellControl(row, kRemoveColumn).kind == CellControl::Kind::button;
}

// Goes through the table's own cell activation, so it ends in the same handler as a press on the
// button.
bool SGRulesTableView::clickRemove(int row) {
    return activateCell(row, kRemoveColumn);
}

// ---- SecurityGroupListView

SecurityGroupListView::SecurityGroupListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      vm_(new SecurityGroupViewModel(this)),
      frame_(new ListScreenFrame(this)),
      panel_(new BottomTabPanel),
      inbound_(new SGRulesTableView(QStringLiteral("Source"))),
      outbound_(new SGRulesTableView(QStringLiteral("Destination"))),
      addInbound_(iconButton(QStringLiteral("plus"), QStringLiteral("Add rule"))),
      addOutbound_(iconButton(QStringLiteral("plus"), QStringLiteral("Add rule"))),
      rulesSpinner_(new BusyIndicator(14)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Security Groups"),
                              .searchPlaceholder = QStringLiteral("Search security groups..."),
                              .loadingText = QStringLiteral("Loading security groups..."),
                              .refreshToolTip = QStringLiteral("Refresh security groups"),
                              .emptySymbol = QStringLiteral("shield.lefthalf.filled"),
                              .emptyTitle = QStringLiteral("No Security Groups"),
                              .emptyDescription = QStringLiteral("No security groups found in this region.")});
    create_ = frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Create security group"),
                                       [this] { openCreateForm(); });

    using Column = TableColumn<SecurityGroup>;
    model_ = new ListTableModel<SecurityGroup>(vm_->idOf(), this);
    // The order matters to the setSort() call below, which names Group Name by its index 2; a
    // column inserted before it would move the sort mark to another one.
    model_->setColumns({
        nameTagColumn<SecurityGroup>(100, 160),
        plainTextColumn<SecurityGroup>(QStringLiteral("Group ID"), &SecurityGroup::groupId, 130, 170),
        plainTextColumn<SecurityGroup>(QStringLiteral("Group Name"), &SecurityGroup::groupName, 100, 150, false),
        optionalTextColumn<SecurityGroup>(QStringLiteral("VPC ID"), &SecurityGroup::vpcId, 120, 160),
        Column::text(QStringLiteral("Inbound Rules"),
                     [](const SecurityGroup& g) { return QString::number(g.inboundRules.size()); })
            .widths(60, 80),
        Column::text(QStringLiteral("Outbound Rules"),
                     [](const SecurityGroup& g) { return QString::number(g.outboundRules.size()); })
            .widths(60, 80),
    });
    // The header shows Group Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(2, Qt::AscendingOrder);

    detail_ = new SecurityGroupDetailView(app_, vm_);
    frame_->setInspectorWidget(detail_);
    frame_->setInspectorWidths(280, 350, 450);

    // The rules panel.
    const int inbound = panel_->addTab(QStringLiteral("Inbound Rules"), inbound_, addRuleBar(addInbound_));
    // The inbound tab has to be added first: the rest of the class addresses the tabs by the
    // RulesTab values, 0 for inbound and 1 for outbound, and not by the indexes returned here.
    const int outbound = panel_->addTab(QStringLiteral("Outbound Rules"), outbound_, addRuleBar(addOutbound_));
    panel_->setLoadingText(QStringLiteral("Loading rules..."));
    panel_->setEmptyState(inbound, QStringLiteral("shield"), QStringLiteral("No Inbound Rules"),
                          QStringLiteral("No inbound rules found."));
    panel_->setEmptyState(outbound, QStringLiteral("shield"), QStringLiteral("No Outbound Rules"),
                          QStringLiteral("No outbound rules found."));
    rulesSpinner_->hide();
    panel_->addHeaderWidget(rulesSpinner_);
    // Both buttons share one handler, which takes the direction from the tab on screen; each
    // button sits in the bar of its own tab.
    for (QToolButton* add : {addInbound_, addOutbound_}) connect(add, &QToolButton::clicked, this, [this] { openRuleForm(); });
    for (SGRulesTableView* table : {inbound_, outbound_})
        table->setOnRemove([this](const SecurityGroupRule& rule) { confirmRemove(rule); });
    frame_->setBottomPanel(panel_);
    frame_->setTopRatio(0.5);

    // With no selection the pointer is null: the inspector keeps its last group, while the rules
    // are still refreshed so that the tables empty and "Add rule" is disabled.
    frame_->bind(vm_, model_, [this](const SecurityGroup* group) {
        if (group) detail_->setGroup(*group);
        refreshRules();
    });
    connect(&vm_->rulesFetch(), &SideFetchBase::changed, this, &SecurityGroupListView::refreshRules);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &SecurityGroupListView::refreshRules);
    // Sets the counts, buttons and empty states before any signal has arrived.
    refreshRules();

    followSelectedContext(app_, *frame_, *vm_,
                          {{NavigationItem::securityGroups,
                            [vm = vm_](const QString& identifier) { return vm->groupIdMatching(identifier); }}});
}

// These three are defined here because reading the raw pointer from a QPointer needs the complete
// type, which the header only declares. Each returns nullptr before its first dialog and after
// that dialog is destroyed.
SGCreateFormView* SecurityGroupListView::createForm() const { return createForm_; }
SGRuleFormView* SecurityGroupListView::ruleForm() const { return ruleForm_; }
QMessageBox* SecurityGroupListView::confirmation() const { return confirmation_; }

// Takes everything from the view model and keeps nothing between calls, so its triggers may come
// in any order or more than once. Adding needs a selected group and no running action; removing
// needs only the latter, since a rule on screen already implies a group.
void SecurityGroupListView::refreshRules() {
    const std::vector<SecurityGroupRule> inbound = vm_->selectedInboundRules();
    const std::vector<SecurityGroupRule> outbound = vm_->selectedOutboundRules();
    const bool loading = vm_->isLoadingRules();
    const bool busy = vm_->isPerformingAction();
    const bool canAdd = vm_->selectedGroup() != nullptr && !busy;
    rulesSpinner_->setVisible(loading);
    // The pairs point at the two local vectors above, which therefore have to outlive the loop.
    const std::pair<int, const std::vector<SecurityGroupRule>*> tabs[] = {{inboundTab, &inbound}, {outboundTab, &outbound}};
    for (const auto& [tab, rules] : tabs) {
        SGRulesTableView* table = rulesTable(static_cast<RulesTab>(tab));
        table->setRules(*rules);
        table->setRemoveEnabled(!busy);
        addRuleButton(static_cast<RulesTab>(tab))->setEnabled(canAdd);
        panel_->setCount(tab, static_cast<qsizetype>(rules->size()));
        // The rules stay on screen while they reload; "Loading rules..." only while there are none.
        ContentStack::State state;
        // While loading with three rules on screen, empty and loading are both false and the table
        // stays. While loading with none, both are true. Once a load ends with none, only empty is
        // true.
        state.empty = rules->empty();
        state.loading = loading && state.empty;
        panel_->setState(tab, state);
    }
}

void SecurityGroupListView::openCreateForm() {
    // The sheet is parented to the window and open() returns at once, so the pointer is kept to
    // reach the sheet while it is showing.
    createForm_ = new SGCreateFormView(vm_, window());
    createForm_->open();
}

void SecurityGroupListView::openRuleForm() {
    const SecurityGroup* group = vm_->selectedGroup();
    // The selection can be gone by the time this runs, and the form cannot be built without a
    // group id.
    if (!group) return;
    const auto direction = panel_->currentTab() == inboundTab ? SGRuleFormView::Direction::inbound
                                                                : SGRuleFormView::Direction::outbound;
    // The group id and direction are handed over now, so selecting another group or tab afterwards
    // does not redirect the open form.
    ruleForm_ = new SGRuleFormView(qs(group->groupId), direction, vm_, window());
    ruleForm_->open();
}

QString SecurityGroupListView::removeMessage(const SecurityGroupRule& rule) {
    // An ICMP rule of one message type has no ports to name: its type says what it lets through.
    const bool oneIcmpType = rule.isIcmp() && rule.portRange != "All";
    // The three values are filled in by one arg() call, so a "%" inside a value is not taken for a
    // placeholder. An inbound rule with protocol name "TCP" and port range "22" reads "this
    // inbound rule (TCP 22)".
    return QStringLiteral("Are you sure you want to remove this %1 rule (%2 %3)?")
        .arg(rule.isEgress ? QStringLiteral("outbound") : QStringLiteral("inbound"), qs(rule.protocolName),
             qs(oneIcmpType ? rule.typeName : rule.portRange));
}

// The rule is captured by value because the reference belongs to the caller and the answer comes
// later, when a refresh may already have replaced the table's rows.
void SecurityGroupListView::confirmRemove(const SecurityGroupRule& rule) {
    confirmation_ = confirmAction(this, QStringLiteral("Remove Rule"), removeMessage(rule), QStringLiteral("Remove"),
                                  vm_->whileContextUnchanged([this, rule] { vm_->revokeRule(rule); }));
}

}  // namespace pelko

#include "moc_SecurityGroupListView.cpp"
