/*
 * Shows the selected instance's status checks, metrics and security groups in a tabbed panel.
 * EC2InspectorTabs listens to the view model, and its syncInstance hands the selected instance, or
 * null, to the status and security group tabs. Metrics and rules are fetched on demand: metrics
 * when a running instance is selected, rules when the security group tab is opened or another
 * instance appears while it is open. Fetched rules come back through the view model's signal to
 * refreshRules, which reads both directions from the view model. Clicks on a group leave through
 * the navigate callback given to the constructor.
 */
#include "Pelko/views/ec2/EC2InspectorTabs.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/models/NavigationRequest.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ContentStack.h"
#include "Pelko/views/ec2/EC2MetricsTab.h"
#include "Pelko/views/ec2/SecurityGroupRuleColumns.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/SegmentedControl.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace pelko {

// ---- Status checks

StatusCheckLook statusCheckLook(const std::optional<std::string>& value) {
    using Tone = StatusCheckLook::Tone;
    // Tests run from the known values to the rest. A missing value is a grey question mark, "ok"
    // is green, both spellings of not applicable are a grey minus, and every other string, such as
    // "impaired", is a red triangle. The comparison is exact, so "OK" would count as red.
    if (!value) return {QStringLiteral("questionmark.circle.fill"), Tone::secondary};
    if (*value == "ok") return {QStringLiteral("checkmark.circle.fill"), Tone::green};
    if (*value == "not-applicable" || *value == "not_applicable")
        return {QStringLiteral("minus.circle.fill"), Tone::secondary};
    return {QStringLiteral("exclamationmark.triangle.fill"), Tone::red};
}

// One rounded card with an icon, a caption and the raw status text. It starts without a value, so
// the icon and the "-" are in place before the first real status arrives.
StatusCheckCard::StatusCheckCard(const QString& title, QWidget* parent)
    : QFrame(parent), icon_(new QLabel), title_(plainLabel(title)), value_(plainLabel()) {
    setObjectName(QStringLiteral("statusCheckCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    icon_->setAlignment(Qt::AlignCenter);
    title_->setFont(captionFont());
    title_->setAlignment(Qt::AlignCenter);
    setSecondaryText(title_);
    value_->setFont(monospacedFont(0.85));
    value_->setAlignment(Qt::AlignCenter);
    column->addWidget(icon_);
    column->addWidget(title_);
    column->addWidget(value_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    setValue(std::nullopt);
}

// look_ is stored because the icon has to be drawn again later, on a palette change, when the
// value itself is no longer at hand.
void StatusCheckCard::setValue(const std::optional<std::string>& value) {
    value_->setText(value ? qs(*value) : QStringLiteral("-"));
    look_ = statusCheckLook(value);
    refreshIcon();
}

QString StatusCheckCard::title() const {
    return title_->text();
}

QString StatusCheckCard::valueText() const {
    return value_->text();
}

// Draws the icon into a pixmap with its colour fixed at that moment. The pixmap does not follow
// the palette by itself, which is why changeEvent calls this again.
void StatusCheckCard::refreshIcon() {
    QColor color;
    switch (look_.tone) {
    case StatusCheckLook::Tone::green: color = systemColor(SystemColor::green, isDarkPalette(palette())); break;
    case StatusCheckLook::Tone::red: color = systemColor(SystemColor::red, isDarkPalette(palette())); break;
    case StatusCheckLook::Tone::secondary: color = secondaryTextColor(palette()); break;
    }
    // The title-2 size: a little larger than the body text.
    const int extent = QFontMetrics(scaledFont(font(), 1.6)).height();
    icon_->setPixmap(pelkoIcon(look_.symbol, color).pixmap(extent, extent));
}

// Paints just the rounded background and does not call the QFrame version, so no frame is drawn.
// The labels are child widgets and paint themselves on top.
void StatusCheckCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(path, quaternaryFillColor(palette()));
}

void StatusCheckCard::changeEvent(QEvent* event) {
    // Moving between light and dark changes the colours chosen in refreshIcon, so the pixmap has
    // to be made again.
    if (event->type() == QEvent::PaletteChange) refreshIcon();
    QFrame::changeEvent(event);
}

EC2StatusChecksTab::EC2StatusChecksTab(QWidget* parent)
    : QWidget(parent),
      system_(new StatusCheckCard(QStringLiteral("System status check"))),
      instance_(new StatusCheckCard(QStringLiteral("Instance status check"))),
      ebs_(new StatusCheckCard(QStringLiteral("EBS status check"))) {
    setObjectName(QStringLiteral("ec2StatusChecksTab"));
    auto* cards = new QWidget;
    auto* cardsColumn = new QVBoxLayout(cards);
    cardsColumn->setContentsMargins(12, 12, 12, 12);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    // Equal stretch gives the three cards the same width, and top alignment keeps them from
    // growing with the panel.
    for (StatusCheckCard* card : {system_, instance_, ebs_}) row->addWidget(card, 1, Qt::AlignTop);
    cardsColumn->addLayout(row);
    cardsColumn->addStretch(1);

    stack_ = new ContentStack(cards);
    stack_->setEmptyState(QStringLiteral("checkmark.circle"), QStringLiteral("No Status Checks"),
                          QStringLiteral("No status check data available for this instance."));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(stack_);
    setInstance(nullptr);
}

// Fills the cards, or shows the placeholder when there is nothing to report. With a system status
// of "ok" and no instance status the cards are shown, reading "ok" and "-". Without checks the
// cards keep their old texts behind the placeholder, and they are all set again before they next
// appear.
void EC2StatusChecksTab::setInstance(const EC2Instance* instance) {
    // The attached-EBS status alone is no status check data.
    const bool hasChecks = instance != nullptr && (instance->systemStatus || instance->instanceStatus);
    if (hasChecks) {
        system_->setValue(instance->systemStatus);
        instance_->setValue(instance->instanceStatus);
        ebs_->setValue(instance->attachedEbsStatus);
    }
    stack_->showState({.empty = !hasChecks});
}

bool EC2StatusChecksTab::showsPlaceholder() const {
    return stack_->page() == ContentStack::Page::empty;
}

PlaceholderView* EC2StatusChecksTab::placeholder() const { return stack_->emptyView(); }

// ---- Security groups

EC2SecurityGroupsTab::EC2SecurityGroupsTab(EC2ViewModel* viewModel, Navigate navigate, QWidget* parent)
    : QWidget(parent),
      vm_(viewModel),
      navigate_(std::move(navigate)),
      outer_(new QStackedWidget),
      noGroups_(new PlaceholderView(QStringLiteral("shield"), QStringLiteral("No Security Groups"),
                                    QStringLiteral("No security groups associated with this instance."))),
      panel_(new BottomTabPanel),
      linksLayout_(nullptr),
      linksHost_(new QWidget),
      spinner_(new BusyIndicator(14)) {
    // Two levels decide what is seen: outer_ switches between the "No Security Groups" placeholder
    // and the rules panel, and inside the panel each direction has its own table, loading and
    // empty states.
    setObjectName(QStringLiteral("ec2SecurityGroupsTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(outer_);
    outer_->addWidget(noGroups_);
    outer_->addWidget(panel_);

    linksLayout_ = new QHBoxLayout(linksHost_);
    linksLayout_->setContentsMargins(0, 0, 0, 0);
    linksLayout_->setSpacing(8);
    panel_->addHeaderWidget(linksHost_, BottomTabPanel::HeaderSide::leading);
    spinner_->hide();
    panel_->addHeaderWidget(spinner_);
    // The three arrays and directions_ share one index with the panel's tabs: 0 is inbound, 1 is
    // outbound. Direction 1, for example, gives the tab "Outbound Rules", the column "Destination"
    // and the empty text "No outbound rules found."
    const QString sources[] = {QStringLiteral("Source"), QStringLiteral("Destination")};
    const QString titles[] = {QStringLiteral("Inbound Rules"), QStringLiteral("Outbound Rules")};
    const QString words[] = {QStringLiteral("Inbound"), QStringLiteral("Outbound")};
    for (int direction = 0; direction < 2; ++direction) {
        directions_[direction] = makeTable(sources[direction]);
        panel_->addTab(titles[direction], directions_[direction].table);
        panel_->setEmptyState(direction, QStringLiteral("shield"), QStringLiteral("No ") + words[direction] + QStringLiteral(" Rules"),
                              QStringLiteral("No ") + words[direction].toLower() + QStringLiteral(" rules found."));
    }
    panel_->setLoadingText(QStringLiteral("Loading rules..."));

    if (vm_) {
        // The fetch belongs to the view model, so its signal is the way finished or newly started
        // loads reach the tables.
        connect(&vm_->securityGroupRulesFetch(), &SideFetchBase::changed, this, &EC2SecurityGroupsTab::refreshRules);
    }
    // Puts the tab into its state without an instance, with the placeholder in front. No links are
    // rebuilt, as there was no instance before either.
    setInstance(nullptr);
}

EC2SecurityGroupsTab::~EC2SecurityGroupsTab() = default;

// Builds the model and table for one direction; the two tables differ only in the heading of the
// source column.
EC2SecurityGroupsTab::DirectionTable EC2SecurityGroupsTab::makeTable(const QString& sourceLabel) {
    constexpr int kGroupColumn = ruleGroupColumn;
    using namespace ruleColumns;
    auto* model = new ListTableModel<SecurityGroupRule>([](const SecurityGroupRule& r) { return qs(r.ruleId); }, this);
    // The link cells are placed by column number, so kGroupColumn must match the position of
    // "Security Group" in this list: it is the sixth entry, index 5 counted from 0. Adding or
    // moving a column before it means changing that constant as well.
    model->setColumns({
        name(), ruleId(), portRange(), protocol(), source(sourceLabel),
        // The cell holds a link button; the text is only for accessibility and copying.
        Column::text(QStringLiteral("Security Group"), [](const SecurityGroupRule& r) { return qs(r.groupId); })
            .widths(100, 140),
        description(),
    });
    auto* table = new SubTable(model);
    table->horizontalHeader()->setMinimumSectionSize(60);
    // The row is looked up in the model when the cell's control is requested. The click handler
    // keeps the group id and not the row number, so it still opens the right group if the rows
    // change afterwards.
    table->setCellControls(kGroupColumn, [this, model](int row) {
        const QString groupId = qs(model->itemAt(row).groupId);
        return linkCell(groupId, [this, groupId] { navigateToGroup(groupId); });
    });
    return {model, table};
}

// Takes over the instance, rebuilds the group links if they differ and picks the page. It does not
// fetch rules; the owner calls loadRules when they are needed.
void EC2SecurityGroupsTab::setInstance(const EC2Instance* instance) {
    // Worked out before instance_ is replaced, since it compares the old groups with the new. Ids
    // and names are compared position by position, so the same two groups in swapped order count
    // as a change. A refresh with equal groups keeps the existing buttons.
    const bool linksChanged = [&] {
        // True when exactly one side has an instance. After this line both are present or both are
        // missing, so instance_ can be dereferenced below once the null case has returned.
        if ((instance == nullptr) != !instance_.has_value()) return true;
        if (instance == nullptr) return false;
        const auto& a = instance->securityGroups;
        const auto& b = instance_->securityGroups;
        if (a.size() != b.size()) return true;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].groupId != b[i].groupId || a[i].groupName != b[i].groupName) return true;
        }
        return false;
    }();
    if (instance) instance_ = *instance;
    else instance_.reset();
    if (linksChanged) rebuildLinks();
    const bool hasGroups = instance_ && !instance_->securityGroups.empty();
    // The casts give both branches of the conditional the common type QWidget*, as the two classes
    // are unrelated pointers to the compiler.
    outer_->setCurrentWidget(hasGroups ? static_cast<QWidget*>(panel_) : static_cast<QWidget*>(noGroups_));
    refreshRules();
}

// Asks the view model for the rules of all groups of the instance in one request. It returns at
// once; the result arrives through refreshRules.
void EC2SecurityGroupsTab::loadRules() {
    if (!vm_ || !instance_ || instance_->securityGroups.empty()) return;
    // Without a profile there is no account to ask.
    if (!vm_->context().hasProfile()) return;
    QStringList ids;
    for (const EC2Instance::SecurityGroupRef& group : instance_->securityGroups) ids << qs(*group.groupId);
    vm_->loadSecurityGroupRules(ids);
}

int EC2SecurityGroupsTab::ruleDirection() const {
    return panel_->currentTab();
}

void EC2SecurityGroupsTab::setRuleDirection(int direction) {
    panel_->setCurrentTab(direction);
}

bool EC2SecurityGroupsTab::showsNoGroupsPlaceholder() const {
    return outer_->currentWidget() == noGroups_;
}

SegmentedControl* EC2SecurityGroupsTab::directionPicker() const {
    return panel_->picker();
}

PlaceholderView* EC2SecurityGroupsTab::emptyRulesPlaceholder() const {
    return panel_->stack(ruleDirection())->emptyView();
}

SubTable* EC2SecurityGroupsTab::ruleTable() const {
    // Any value other than 1 selects the inbound table, which keeps the index inside the array of
    // two.
    return directions_[ruleDirection() == 1 ? 1 : 0].table;
}

// Translates the page of the current direction's stack. Pages other than content and loading count
// as the empty placeholder.
EC2SecurityGroupsTab::RuleArea EC2SecurityGroupsTab::ruleArea() const {
    switch (panel_->stack(ruleDirection())->page()) {
    case ContentStack::Page::content: return RuleArea::table;
    case ContentStack::Page::loading: return RuleArea::loading;
    default: return RuleArea::emptyPlaceholder;
    }
}

// Reads the buttons back from the layout in display order. Links removed by rebuildLinks are out
// of the layout at once and do not show up here, even before they are deleted.
QList<ResourceLinkButton*> EC2SecurityGroupsTab::groupLinks() const {
    QList<ResourceLinkButton*> links;
    for (int i = 0; i < linksLayout_->count(); ++i) {
        if (auto* link = qobject_cast<ResourceLinkButton*>(linksLayout_->itemAt(i)->widget())) links << link;
    }
    return links;
}

CellControl EC2SecurityGroupsTab::ruleGroupLink(int row) const {
    return ruleTable()->cellControl(row, ruleGroupColumn);
}

std::vector<SecurityGroupRule> EC2SecurityGroupsTab::shownRules() const {
    return directions_[ruleDirection() == 1 ? 1 : 0].model->items();
}

void EC2SecurityGroupsTab::rebuildLinks() {
    while (QLayoutItem* item = linksLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // A widget taken out of the layout is still a child of linksHost_ and would stay
            // visible until its deletion, so it is hidden first. deleteLater keeps a link alive if
            // the rebuild was reached from its own click.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (!instance_) return;
    for (const EC2Instance::SecurityGroupRef& group : instance_->securityGroups) {
        auto* link = new ResourceLinkButton(qs(*group.groupName) + QStringLiteral(" (") + qs(*group.groupId) +
                                            QLatin1Char(')'));
        link->setTextFont(monospacedFont(0.85));
        // A copy for the click handler, because the loop's reference would not outlive this
        // function.
        const QString id = qs(*group.groupId);
        connect(link, &QAbstractButton::clicked, this, [this, id] { navigateToGroup(id); });
        linksLayout_->addWidget(link);
    }
}

// Copies both rule lists from the view model into the tables, sets the counts and chooses each
// direction's state. The hidden direction is updated too, so changing direction needs no further
// work.
void EC2SecurityGroupsTab::refreshRules() {
    if (!vm_) return;
    const bool loading = vm_->isLoadingSecurityGroupRules();
    spinner_->setVisible(loading);
    const std::vector<SecurityGroupRule> rules[] = {vm_->inboundRules(), vm_->outboundRules()};
    for (int direction = 0; direction < 2; ++direction) {
        directions_[direction].model->setItems(rules[direction]);
        panel_->setCount(direction, static_cast<qsizetype>(rules[direction].size()));
        ContentStack::State state;
        state.empty = rules[direction].empty();
        // Loading takes the place of the table only when there are no rows to show. With 3 inbound
        // and 0 outbound rules during a reload, the inbound table stays with its 3 rows while
        // outbound shows "Loading rules..."; the header spinner runs for both.
        state.loading = state.empty && loading;
        panel_->setState(direction, state);
    }
}

void EC2SecurityGroupsTab::navigateToGroup(const QString& groupId) {
    // An empty callback makes the links do nothing, as calling an empty std::function would throw.
    if (navigate_) navigate_(NavigationRequest{NavigationItem::securityGroups, utf8(groupId)});
}

// ---- The panel

EC2InspectorTabs::EC2InspectorTabs(EC2ViewModel* viewModel, Navigate navigate, QWidget* parent)
    : QWidget(parent),
      vm_(viewModel),
      panel_(new BottomTabPanel),
      status_(new EC2StatusChecksTab),
      metrics_(new EC2MetricsTab(viewModel)),
      groups_(new EC2SecurityGroupsTab(viewModel, std::move(navigate))) {
    setObjectName(QStringLiteral("ec2InspectorTabs"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(panel_);
    // The tabs must be added in the order of the tab constants, because setCurrentTab passes those
    // numbers straight to the panel.
    panel_->addTab(QStringLiteral("Status"), status_);
    panel_->addTab(QStringLiteral("Monitoring"), metrics_);
    panel_->addTab(QStringLiteral("Security Groups"), groups_);

    // A click in the picker takes the same path as a call from code, so the resets and the rule
    // load in setCurrentTab apply to both.
    connect(panel_, &BottomTabPanel::tabChosen, this, &EC2InspectorTabs::setCurrentTab);
    if (vm_) {
        connect(vm_, &ListViewModelBase::selectedIdsChanged, this, &EC2InspectorTabs::onSelectionChanged);
        connect(vm_, &ListViewModelBase::itemsChanged, this, &EC2InspectorTabs::onItemsChanged);
    }
    // Picks up an instance that was selected before this panel was created.
    syncInstance();
}

SegmentedControl* EC2InspectorTabs::tabPicker() const {
    return panel_->picker();
}

// Switches the tab and prepares the one being opened. Numbers outside the known range are ignored.
void EC2InspectorTabs::setCurrentTab(int tab) {
    if (tab < statusTab || tab > securityGroupsTab) return;
    // The panel is set before the early return, so its page agrees with the request even when
    // current_ already holds that tab. The resets and the load below happen only on a real change,
    // and a second click on the open tab does not fetch the rules again.
    panel_->setCurrentTab(tab);
    if (tab == current_) return;
    current_ = tab;
    // A tab shown anew starts from its first settings.
    if (tab == monitoringTab) metrics_->setPeriod(EC2MetricsPeriod::oneHour);
    if (tab == securityGroupsTab) {
        groups_->setRuleDirection(0);
        groups_->loadRules();
    }
}

// The sync comes first because it may reset the monitoring period; the metrics are requested
// afterwards for the instance now shown. An instance that is not running, an empty selection or a
// missing view model requests nothing.
void EC2InspectorTabs::onSelectionChanged() {
    syncInstance();
    if (!vm_) return;
    // A new selection of one running instance loads its last hour, whatever tab is shown.
    const EC2Instance* selected = vm_->selectedInstance();
    if (selected != nullptr && selected->state == EC2InstanceState::running)
        metrics_->loadMetrics(qs(selected->instanceId), EC2MetricsPeriod::oneHour);
}

// A list refresh passes on new statuses and groups but requests no metrics here.
void EC2InspectorTabs::onItemsChanged() {
    syncInstance();
}

void EC2InspectorTabs::syncInstance() {
    const EC2Instance* selected = vm_ ? vm_->selectedInstance() : nullptr;
    // Both tabs are updated before the id is compared, because a refresh can bring new check
    // results or groups for the same instance. The pointer is only lent for the call; the security
    // group tab keeps its own copy.
    status_->setInstance(selected);
    groups_->setInstance(selected);
    std::optional<std::string> id;
    if (selected != nullptr) id = selected->instanceId;
    // Everything below is for a change of instance, including to or from none. Without this return
    // each list refresh would fetch the rules again while their tab is open.
    if (id == shownInstanceId_) return;
    // True when going from no instance to one. Going straight from one instance to another gives
    // false, so the chosen period and rule direction carry over, which makes it easy to compare
    // instances.
    const bool shownAnew = !shownInstanceId_.has_value() && id.has_value();
    shownInstanceId_ = id;
    if (shownAnew) {
        // The panel was hidden while no single instance was selected: its tabs start afresh.
        metrics_->setPeriod(EC2MetricsPeriod::oneHour);
        groups_->setRuleDirection(0);
    }
    // With another tab open the rules are not fetched yet; setCurrentTab does it when the security
    // group tab is opened.
    if (current_ == securityGroupsTab && selected != nullptr) groups_->loadRules();
}

}  // namespace pelko

#include "moc_EC2InspectorTabs.cpp"
