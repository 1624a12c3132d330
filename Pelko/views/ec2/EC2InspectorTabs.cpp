#include "Pelko/views/ec2/EC2InspectorTabs.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/models/NavigationRequest.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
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

namespace {

// The text of a rule-direction segment: "Inbound Rules (3)".
QString directionTitle(const char* prefix, size_t count) {
    return QString::fromLatin1(prefix) + QString::asprintf("%lld", static_cast<long long>(count)) + QLatin1Char(')');
}

}  // namespace

// ---- Status checks

StatusCheckLook statusCheckLook(const std::optional<std::string>& value) {
    using Tone = StatusCheckLook::Tone;
    if (!value) return {QStringLiteral("questionmark.circle.fill"), Tone::secondary};
    if (*value == "ok") return {QStringLiteral("checkmark.circle.fill"), Tone::green};
    if (*value == "not-applicable" || *value == "not_applicable")
        return {QStringLiteral("minus.circle.fill"), Tone::secondary};
    return {QStringLiteral("exclamationmark.triangle.fill"), Tone::red};
}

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

void StatusCheckCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(path, quaternaryFillColor(palette()));
}

void StatusCheckCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refreshIcon();
    QFrame::changeEvent(event);
}

EC2StatusChecksTab::EC2StatusChecksTab(QWidget* parent)
    : QWidget(parent),
      stack_(new QStackedWidget),
      placeholder_(new PlaceholderView(QStringLiteral("checkmark.circle"), QStringLiteral("No Status Checks"),
                                       QStringLiteral("No status check data available for this instance."))),
      system_(new StatusCheckCard(QStringLiteral("System status check"))),
      instance_(new StatusCheckCard(QStringLiteral("Instance status check"))),
      ebs_(new StatusCheckCard(QStringLiteral("EBS status check"))) {
    setObjectName(QStringLiteral("ec2StatusChecksTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(stack_);

    auto* cards = new QWidget;
    auto* cardsColumn = new QVBoxLayout(cards);
    cardsColumn->setContentsMargins(12, 12, 12, 12);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    for (StatusCheckCard* card : {system_, instance_, ebs_}) row->addWidget(card, 1, Qt::AlignTop);
    cardsColumn->addLayout(row);
    cardsColumn->addStretch(1);

    stack_->addWidget(placeholder_);
    stack_->addWidget(cards);
    setInstance(nullptr);
}

void EC2StatusChecksTab::setInstance(const EC2Instance* instance) {
    // The attached-EBS status alone is no status check data.
    const bool hasChecks = instance != nullptr && (instance->systemStatus || instance->instanceStatus);
    if (!hasChecks) {
        stack_->setCurrentWidget(placeholder_);
        return;
    }
    system_->setValue(instance->systemStatus);
    instance_->setValue(instance->instanceStatus);
    ebs_->setValue(instance->attachedEbsStatus);
    stack_->setCurrentIndex(1);
}

bool EC2StatusChecksTab::showsPlaceholder() const {
    return stack_->currentWidget() == placeholder_;
}

// ---- Security groups

EC2SecurityGroupsTab::EC2SecurityGroupsTab(EC2ViewModel* viewModel, AppViewModel* app, QWidget* parent)
    : QWidget(parent),
      vm_(viewModel),
      app_(app),
      outer_(new QStackedWidget),
      noGroups_(new PlaceholderView(QStringLiteral("shield"), QStringLiteral("No Security Groups"),
                                    QStringLiteral("No security groups associated with this instance."))),
      content_(new QWidget),
      linksLayout_(nullptr),
      linksHost_(new QWidget),
      direction_(new SegmentedControl({QStringLiteral("Inbound Rules (0)"), QStringLiteral("Outbound Rules (0)")})),
      spinner_(new BusyIndicator(14)),
      model_(new ListTableModel<SecurityGroupRule>([](const SecurityGroupRule& r) { return qs(r.ruleId); }, this)) {
    setObjectName(QStringLiteral("ec2SecurityGroupsTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(outer_);
    outer_->addWidget(noGroups_);
    outer_->addWidget(content_);

    auto* contentColumn = new QVBoxLayout(content_);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(8, 6, 8, 6);
    header->setSpacing(8);
    linksLayout_ = new QHBoxLayout(linksHost_);
    linksLayout_->setContentsMargins(0, 0, 0, 0);
    linksLayout_->setSpacing(8);
    header->addWidget(linksHost_);
    header->addStretch(1);
    direction_->setAccessibleName(QString());
    header->addWidget(direction_);
    spinner_->hide();
    header->addWidget(spinner_);
    contentColumn->addLayout(header);
    table_ = new SubTable(model_);
    table_->horizontalHeader()->setMinimumSectionSize(60);
    area_ = new ContentStack(table_);
    area_->setLoadingText(QStringLiteral("Loading rules..."));
    area_->setEmptyState(QStringLiteral("shield"), QString());
    contentColumn->addWidget(area_, 1);


    connect(direction_, &SegmentedControl::activated, this, [this](int) { refreshRules(); });
    if (vm_) {
        connect(&vm_->securityGroupRulesFetch(), &SideFetchBase::changed, this, &EC2SecurityGroupsTab::refreshRules);
    }
    setInstance(nullptr);
}

EC2SecurityGroupsTab::~EC2SecurityGroupsTab() = default;

void EC2SecurityGroupsTab::setInstance(const EC2Instance* instance) {
    const bool linksChanged = [&] {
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
    outer_->setCurrentWidget(hasGroups ? content_ : static_cast<QWidget*>(noGroups_));
    refreshRules();
}

void EC2SecurityGroupsTab::loadRules() {
    if (!vm_ || !app_ || !instance_ || instance_->securityGroups.empty()) return;
    // Without a selected profile there is no account to ask.
    if (!app_->accountContext().hasProfile()) return;
    QStringList ids;
    for (const EC2Instance::SecurityGroupRef& group : instance_->securityGroups) ids << qs(group.groupId);
    vm_->loadSecurityGroupRules(ids);
}

int EC2SecurityGroupsTab::ruleDirection() const {
    return direction_->currentIndex();
}

void EC2SecurityGroupsTab::setRuleDirection(int direction) {
    direction_->setCurrentIndex(direction);
    refreshRules();
}

bool EC2SecurityGroupsTab::showsNoGroupsPlaceholder() const {
    return outer_->currentWidget() == noGroups_;
}

PlaceholderView* EC2SecurityGroupsTab::emptyRulesPlaceholder() const {
    return area_->emptyView();
}

EC2SecurityGroupsTab::RuleArea EC2SecurityGroupsTab::ruleArea() const {
    switch (area_->page()) {
    case ContentStack::Page::content: return RuleArea::table;
    case ContentStack::Page::loading: return RuleArea::loading;
    default: return RuleArea::emptyPlaceholder;
    }
}

QList<ResourceLinkButton*> EC2SecurityGroupsTab::groupLinks() const {
    QList<ResourceLinkButton*> links;
    for (int i = 0; i < linksLayout_->count(); ++i) {
        if (auto* link = qobject_cast<ResourceLinkButton*>(linksLayout_->itemAt(i)->widget())) links << link;
    }
    return links;
}

ResourceLinkButton* EC2SecurityGroupsTab::ruleGroupLink(int row) const {
    if (row < 0 || row >= model_->rowCount()) return nullptr;
    return qobject_cast<ResourceLinkButton*>(table_->indexWidget(model_->index(row, 5)));
}

std::vector<SecurityGroupRule> EC2SecurityGroupsTab::shownRules() const {
    std::vector<SecurityGroupRule> rules;
    for (int row = 0; row < model_->rowCount(); ++row) rules.push_back(model_->itemAt(row));
    return rules;
}

void EC2SecurityGroupsTab::rebuildLinks() {
    while (QLayoutItem* item = linksLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (!instance_) return;
    for (const EC2Instance::SecurityGroupRef& group : instance_->securityGroups) {
        auto* link = new ResourceLinkButton(qs(group.groupName) + QStringLiteral(" (") + qs(group.groupId) +
                                            QLatin1Char(')'));
        link->setTextFont(monospacedFont(0.85));
        const QString id = qs(group.groupId);
        connect(link, &QAbstractButton::clicked, this, [this, id] { navigateToGroup(id); });
        linksLayout_->addWidget(link);
    }
}

void EC2SecurityGroupsTab::refreshRules() {
    if (!vm_) return;
    const std::vector<SecurityGroupRule> inbound = vm_->inboundRules();
    const std::vector<SecurityGroupRule> outbound = vm_->outboundRules();
    direction_->setTitle(0, directionTitle("Inbound Rules (", inbound.size()));
    direction_->setTitle(1, directionTitle("Outbound Rules (", outbound.size()));
    const bool loading = vm_->isLoadingSecurityGroupRules();
    spinner_->setVisible(loading);

    const int direction = direction_->currentIndex() == 1 ? 1 : 0;
    const std::vector<SecurityGroupRule>& rules = direction == 0 ? inbound : outbound;

    if (direction != shownDirection_) {
        shownDirection_ = direction;
        using namespace ruleColumns;
        model_->setColumns({
            name(), ruleId(), portRange(), protocol(),
            source(direction == 0 ? QStringLiteral("Source") : QStringLiteral("Destination")),
            // The cell holds a link button (below); the text is only for accessibility and copying.
            Column::text(QStringLiteral("Security Group"), [](const SecurityGroupRule&) { return QString(); })
                .widths(100, 140),
            description(),
        });
        table_->applyColumnWidths();
    }

    model_->setItems(std::make_shared<const std::vector<SecurityGroupRule>>(rules));
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QString groupId = qs(model_->itemAt(row).groupId);
        auto* link = new ResourceLinkButton(groupId);
        connect(link, &QAbstractButton::clicked, this, [this, groupId] { navigateToGroup(groupId); });
        table_->setIndexWidget(model_->index(row, 5), link);
    }

    area_->emptyView()->setTitle(QStringLiteral("No ") + (direction == 0 ? QStringLiteral("Inbound") : QStringLiteral("Outbound")) +
                          QStringLiteral(" Rules"));
    area_->emptyView()->setDescription(QStringLiteral("No ") +
                                (direction == 0 ? QStringLiteral("inbound") : QStringLiteral("outbound")) +
                                QStringLiteral(" rules found."));
    ContentStack::State state;
    state.empty = rules.empty();
    state.loading = state.empty && loading;
    area_->showState(state);
}

void EC2SecurityGroupsTab::navigateToGroup(const QString& groupId) {
    if (!app_) return;
    app_->setPendingNavigation(NavigationRequest{NavigationItem::securityGroups, groupId.toStdString()});
}

// ---- The panel

EC2InspectorTabs::EC2InspectorTabs(EC2ViewModel* viewModel, AppViewModel* app, QWidget* parent)
    : QWidget(parent),
      vm_(viewModel),
      app_(app),
      picker_(new SegmentedControl(
          {QStringLiteral("Status"), QStringLiteral("Monitoring"), QStringLiteral("Security Groups")})),
      stack_(new QStackedWidget),
      status_(new EC2StatusChecksTab),
      metrics_(new EC2MetricsTab(viewModel)),
      groups_(new EC2SecurityGroupsTab(viewModel, app)) {
    setObjectName(QStringLiteral("ec2InspectorTabs"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(8, 6, 8, 6);
    header->setSpacing(8);
    header->addWidget(picker_);
    header->addStretch(1);
    column->addLayout(header);
    stack_->addWidget(status_);
    stack_->addWidget(metrics_);
    stack_->addWidget(groups_);
    column->addWidget(stack_, 1);

    connect(picker_, &SegmentedControl::activated, this, &EC2InspectorTabs::setCurrentTab);
    if (vm_) {
        connect(vm_, &ListViewModelBase::selectedIdsChanged, this, &EC2InspectorTabs::onSelectionChanged);
        connect(vm_, &ListViewModelBase::itemsChanged, this, &EC2InspectorTabs::onItemsChanged);
    }
    syncInstance();
}

void EC2InspectorTabs::setCurrentTab(int tab) {
    if (tab < statusTab || tab > securityGroupsTab) return;
    picker_->setCurrentIndex(tab);
    if (tab == current_) return;
    current_ = tab;
    stack_->setCurrentIndex(tab);
    // A tab shown anew starts from its first settings.
    if (tab == monitoringTab) metrics_->setPeriod(EC2MetricsPeriod::oneHour);
    if (tab == securityGroupsTab) {
        groups_->setRuleDirection(0);
        groups_->loadRules();
    }
}

void EC2InspectorTabs::onSelectionChanged() {
    syncInstance();
    if (!vm_) return;
    // A new selection of one running instance loads its last hour, whatever tab is shown.
    const EC2Instance* selected = vm_->selectedInstance();
    if (selected != nullptr && selected->state == EC2InstanceState::running)
        metrics_->loadMetrics(qs(selected->instanceId), EC2MetricsPeriod::oneHour);
}

void EC2InspectorTabs::onItemsChanged() {
    syncInstance();
}

void EC2InspectorTabs::syncInstance() {
    const EC2Instance* selected = vm_ ? vm_->selectedInstance() : nullptr;
    status_->setInstance(selected);
    groups_->setInstance(selected);
    std::optional<std::string> id;
    if (selected != nullptr) id = selected->instanceId;
    if (id == shownInstanceId_) return;
    const bool shownAnew = !shownInstanceId_.has_value() && id.has_value();
    shownInstanceId_ = id;
    if (shownAnew) {
        // The panel was hidden while no single instance was selected: its tabs start afresh.
        metrics_->setPeriod(EC2MetricsPeriod::oneHour);
        groups_->setRuleDirection(0);
    }
    if (current_ == securityGroupsTab && selected != nullptr) groups_->loadRules();
}

}  // namespace pelko
