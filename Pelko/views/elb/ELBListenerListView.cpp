/*
 * Shows the listeners of a chosen load balancer, with an inspector beside the table and the
 * selected listener's rules in a panel below. The list, the inspector and the rules tab share one
 * ELBListenerViewModel. The rules tab holds no state of its own: whenever the rules fetch reports
 * a change, refresh copies the rules and the loading flag from the view model into the table and
 * the panel. The list view wires the load balancer picker last, after the frame is bound.
 */
#include "Pelko/views/elb/ELBListenerListView.h"

#include "Pelko/viewmodels/elb/ELBListenerViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/elb/ELBListenerDetailView.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ParentPager.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

namespace {
// The "Priority" cell: the priority in the medium monospaced font, then a blue "Default" badge on
// the listener's default rule (drawn by the table, the badge never elided).
CellControl priorityCell(const ELBRule& rule) {
    CellControl control;
    // Each row uses the badge kind, but only the default rule fills in a badge. A rule with
    // priority "10" shows just "10"; the default rule shows its priority followed by "Default".
    control.kind = CellControl::Kind::badge;
    control.text = qs(rule.priority);
    if (rule.isDefault) {
        control.badge = QStringLiteral("Default");
        control.badgeColor = systemColor(SystemColor::blue);
    }
    return control;
}

// Wide enough for the default rule's "default" and its badge.
int priorityColumnWidth() {
    // The font the table gives the column (mono, medium).
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The weight matters for the measurement: the column is drawn in medium, and text measured in
    // another weight could come out narrower than it is drawn.
    font.setWeight(QFont::Medium);
    // Text, badge and 16 pixels of spacing. If the text measures 55 and the badge 50, the result
    // is 121, which exceeds both 70 and 100, so the column takes 121 for both of its widths.
    return QFontMetrics(font).horizontalAdvance(QStringLiteral("default")) +
           capsuleBadgeSize(QStringLiteral("Default")).width() + 16;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// ELBListenerRulesTab

ELBListenerRulesTab::ELBListenerRulesTab(ELBListenerViewModel* vm, QWidget* parent)
    : QWidget(parent),
      vm_(vm),
      panel_(new BottomTabPanel),
      model_(new ListTableModel<ELBRule>([](const ELBRule& r) { return qs(r.ruleArn); }, this)) {
    // The tab is a thin shell: the panel fills it without margins and supplies the tab header and
    // the loading and empty states.
    setObjectName(QStringLiteral("rulesTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_);

    using Column = TableColumn<ELBRule>;
    // Makes the tone function for a column from a pointer to the rule's list. The inner lambda
    // copies that pointer, so it stays valid after the constructor returns. An empty list, shown
    // as "-", gets the secondary tone.
    auto toneOf = [](const std::vector<std::string> ELBRule::*texts) {
        return [texts](const ELBRule& r) { return (r.*texts).empty() ? CellTone::secondary : CellTone::primary; };
    };
    // Priority has to remain column 0, the index at which setCellControls places the badge. Its
    // widths start from 70 and 100 and grow when the user's font needs more room. Conditions and
    // Actions repeat their full text as a tooltip, because a row's height is limited.
    model_->setColumns({
        // The table draws the priority and the badge; the text stays for copying and screen readers.
        Column::text(QStringLiteral("Priority"),
                     [](const ELBRule& r) { return qs(r.priority); })
            .mono()
            .medium()
            .oneLine()
            .widths(qMax(70, priorityColumnWidth()), qMax(100, priorityColumnWidth())),
        Column::text(QStringLiteral("Conditions"), [](const ELBRule& r) { return joinedText(r.conditions); })
            .toned(toneOf(&ELBRule::conditions))
            .tip([](const ELBRule& r) { return joinedText(r.conditions); })
            .widths(150, 250),
        Column::text(QStringLiteral("Actions"), [](const ELBRule& r) { return joinedText(r.actions); })
            .toned(toneOf(&ELBRule::actions))
            .tip([](const ELBRule& r) { return joinedText(r.actions); })
            .widths(150, 250),
    });
    table_ = new SubTable(model_);
    table_->setObjectName(QStringLiteral("rulesTable"));
    table_->setMultiLineRows(true);
    // A rule's conditions and actions take at most two lines: two rows of text where it has two of
    // either (a long one wraps within its lines).
    table_->setRowLines([this](int row) {
        // Three conditions and one action give 2 lines; one condition and no action give 1. The
        // rule is looked up by row on each call, so the answer follows the items that refresh
        // sets.
        const ELBRule& rule = model_->itemAt(row);
        return rule.conditions.size() > 1 || rule.actions.size() > 1 ? 2 : 1;
    });
    table_->setCellControls(0, [this](int row) { return priorityCell(model_->itemAt(row)); });
    // This is the panel's first and only tab, and refresh relies on that by setting the state of
    // tab 0.
    const int tab = panel_->addTab(QStringLiteral("Rules"), table_);
    panel_->setHeaderDivider(true);
    panel_->setLoadingText(QStringLiteral("Loading rules..."));
    panel_->setEmptyState(tab, QStringLiteral("list.bullet.rectangle"), QStringLiteral("No Rules"),
                          QStringLiteral("No rules found for this listener."));

    connect(&vm_->rulesFetch(), &SideFetchBase::changed, this, &ELBListenerRulesTab::refresh);
    // The signal reports only later changes, so the first state is taken over by hand.
    refresh();
}

QString ELBListenerRulesTab::joinedText(const std::vector<std::string>& texts) {
    // An empty list gives "-" so that the cell is not blank. One text stands alone, and two such
    // as "a" and "b" become "a; b".
    if (texts.empty()) return QStringLiteral("-");
    QStringList parts;
    for (const std::string& text : texts) parts << qs(text);
    return parts.join(QStringLiteral("; "));
}

void ELBListenerRulesTab::refresh() {
    // The rows are replaced before the state is set, so the panel does not switch to the table
    // while it still holds the previous rules.
    model_->setItems(vm_->rules());
    ContentStack::State state;
    state.loading = vm_->isLoadingRules();
    // Emptiness is reported during a load too, so loading and empty can both be set; the panel
    // decides what to show from the pair.
    state.empty = vm_->rules().empty();
    panel_->setState(0, state);
}

// ---------------------------------------------------------------------------------------------
// ELBListenerListView

ELBListenerListView::ELBListenerListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new ELBListenerViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Listeners"),
                              .searchPlaceholder = QStringLiteral("Filter listeners..."),
                              .loadingText = QStringLiteral("Loading listeners..."),
                              .refreshToolTip = QStringLiteral("Refresh"),
                              .emptySymbol = QStringLiteral("point.3.connected.trianglepath.dotted"),
                              .emptyTitle = QStringLiteral("No Listeners"),
                              .emptyDescription = QStringLiteral("No listeners found for this load balancer.")});

    // Listeners are listed per load balancer, so the screen needs this choice before it has
    // anything to load.
    loadBalancerBar_ = new ParentPickerBar(QStringLiteral("Load Balancer:"), QStringLiteral("Load Balancer"),
                                           QStringLiteral("Select a load balancer..."));
    loadBalancerBar_->setObjectName(QStringLiteral("loadBalancerBar"));
    loadBalancerBar_->picker()->setObjectName(QStringLiteral("loadBalancerPicker"));

    using Column = TableColumn<ELBListener>;
    model_ = new ListTableModel<ELBListener>(vm_->idOf(), this);
    // Missing values are handled per column: only Default Action replaces an empty list with "-".
    model_->setColumns({
        Column::text(QStringLiteral("Port"), [](const ELBListener& l) { return QString::number(l.port); })
            .medium()
            .oneLine()
            .widths(60, 80),
        Column::text(QStringLiteral("Protocol"), [](const ELBListener& l) { return qs(l.protocol_); })
            .oneLine()
            .widths(70, 90),
        Column::text(QStringLiteral("SSL Policy"), [](const ELBListener& l) { return qs(l.sslPolicy); })
            .oneLine()
            .widths(120, 200),
        Column::text(QStringLiteral("Default Action"),
                     [](const ELBListener& l) {
                         // Only the first action's type fits the column. A listener with the two
                         // actions "authenticate-oidc" and "forward" shows "authenticate-oidc";
                         // the inspector lists both.
                         return l.defaultActions.empty() ? QStringLiteral("-") : qs(l.defaultActions.front().type);
                     })
            .toned([](const ELBListener& l) { return l.defaultActions.empty() ? CellTone::secondary : CellTone::primary; })
            .oneLine()
            .widths(100, 140),
    });

    detail_ = new ELBListenerDetailView(vm_);
    // Gets the same view model as the inspector, so the rules it shows come from the object that
    // holds the listeners.
    rules_ = new ELBListenerRulesTab(vm_);
    frame_->setBottomPanel(rules_);
    // Divides the height evenly between the listener table and the rules panel.
    frame_->setTopRatio(0.5);
    frame_->bind(vm_, model_, detail_, &ELBListenerDetailView::setListener);
    // Selecting a row keeps an inspector the user hid hidden; picking a parent shows it.
    frame_->setSelectionShowsInspector(false);
    // A change of profile or region drops the chosen load balancer (the view model does it before
    // the new list loads).
    wireParentPicker(app_, *frame_, loadBalancerBar_, vm_,
                     {QStringLiteral("rectangle.connected.to.line.below"), QStringLiteral("Select a Load Balancer"),
                      QStringLiteral("Choose a load balancer to view its listeners.")});
}

// The picker and the spinner live in the bar, which the constructor creates, so both accessors can
// be used as soon as the view exists.
QComboBox* ELBListenerListView::loadBalancerPicker() const {
    return loadBalancerBar_->picker();
}

BusyIndicator* ELBListenerListView::loadBalancerSpinner() const {
    return loadBalancerBar_->spinner();
}

}  // namespace pelko

#include "moc_ELBListenerListView.cpp"
