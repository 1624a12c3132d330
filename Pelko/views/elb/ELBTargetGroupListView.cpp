/*
 * Assembles the target-group screen and the "Targets" tab below its table. ELBTargetGroupListView
 * creates one view model and hands it to the frame, the inspector and the tab. ELBTargetsTab reads
 * the targets and their loading flag from that view model, and refreshes its table and panel state
 * whenever the targets fetch reports a change. The list view never passes targets to the tab
 * itself.
 */
#include "Pelko/views/elb/ELBTargetGroupListView.h"

#include "Pelko/viewmodels/elb/ELBTargetGroupViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/elb/ELBTargetGroupDetailView.h"
#include "Pelko/views/elb/ELBViewSupport.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/TableModel.h"

#include <QVBoxLayout>

namespace pelko {

// ---------------------------------------------------------------------------------------------
// ELBTargetsTab

ELBTargetsTab::ELBTargetsTab(ELBTargetGroupViewModel* vm, QWidget* parent)
    : QWidget(parent),
      vm_(vm),
      panel_(new BottomTabPanel),
      model_(new ListTableModel<ELBTargetHealth>([](const ELBTargetHealth& t) { return qs(t.targetId); }, this)) {
    setObjectName(QStringLiteral("targetsTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_);

    using Column = TableColumn<ELBTargetHealth>;
    // No column here asks for text sorting and no initial sort is set, in contrast to the
    // target-group table below.
    model_->setColumns({
        Column::text(QStringLiteral("Target ID"), [](const ELBTargetHealth& t) { return qs(t.targetId); })
            .mono()
            .oneLine()
            .widths(120, 200),
        Column::text(QStringLiteral("Port"), [](const ELBTargetHealth& t) { return QString::number(t.port); })
            .mono()
            .oneLine()
            .widths(50, 70),
        Column::badgeColumn(QStringLiteral("Health"),
                            [](const ELBTargetHealth& t) -> std::optional<CellBadge> {
                                // Label and colour are both derived from the same health state, so
                                // they can't disagree within a cell.
                                return CellBadge::dot(healthLabel(t.healthState), healthColor(t.healthState));
                            })
            .widths(80, 100),
        Column::text(QStringLiteral("Reason"), &ELBTargetsTab::reasonText)
            .secondary()
            .wrapped(2)
            .tip([](const ELBTargetHealth& t) { return t.description == "-" ? QString() : qs(t.description); })
            .widths(100, 200),
    });
    table_ = new SubTable(model_);
    table_->setObjectName(QStringLiteral("targetsTable"));
    // The "Reason" column may wrap to two lines, so the rows must be allowed to grow beyond one.
    table_->setMultiLineRows(true);
    // The returned index is used only for the empty state; refresh addresses the same tab as 0.
    // That holds while this is the first tab added, so putting another in front means changing
    // refresh as well.
    const int tab = panel_->addTab(QStringLiteral("Targets"), table_);
    panel_->setHeaderDivider(true);
    panel_->setLoadingText(QStringLiteral("Loading targets..."));
    panel_->setEmptyState(tab, QStringLiteral("target"), QStringLiteral("No Targets"),
                          QStringLiteral("No registered targets for this target group."));

    // The signal covers later changes only, so refresh is also called once directly to show the
    // state the view model has now. With this as the context object, Qt drops the connection when
    // the tab is destroyed.
    connect(&vm_->targetsFetch(), &SideFetchBase::changed, this, &ELBTargetsTab::refresh);
    refresh();
}

// A reason of "-" marks a missing one and gives an empty cell; other texts pass through unchanged.
// The column's tooltip treats the description the same way.
QString ELBTargetsTab::reasonText(const ELBTargetHealth& target) {
    return target.reason == "-" ? QString() : qs(target.reason);
}

// Copies the view model's current targets and flags into the table and the panel. It keeps nothing
// between calls, so calling it again is harmless.
void ELBTargetsTab::refresh() {
    model_->setItems(vm_->targets());
    // The two flags are independent: during a fetch that has no targets yet, both are true, and
    // the panel has to choose what to show.
    ContentStack::State state;
    state.loading = vm_->isLoadingTargets();
    state.empty = vm_->targets().empty();
    panel_->setState(0, state);
}

// ---------------------------------------------------------------------------------------------
// ELBTargetGroupListView

ELBTargetGroupListView::ELBTargetGroupListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new ELBTargetGroupViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Target Groups"),
                              .searchPlaceholder = QStringLiteral("Search target groups..."),
                              .loadingText = QStringLiteral("Loading target groups..."),
                              .refreshToolTip = QStringLiteral("Refresh target groups"),
                              .emptySymbol = QStringLiteral("target"),
                              .emptyTitle = QStringLiteral("No Target Groups"),
                              .emptyDescription = QStringLiteral("No target groups found in this region.")});

    using Column = TableColumn<ELBTargetGroup>;
    // As the row id comes from the view model, both sides identify a target group alike.
    model_ = new ListTableModel<ELBTargetGroup>(vm_->idOf(), this);
    // "Name" must stay first, since setSort below refers to column 0. "Protocol:Port" and "Health
    // Check" show composed texts and don't ask for sorting.
    model_->setColumns({
        Column::text(QStringLiteral("Name"), [](const ELBTargetGroup& g) { return qs(g.targetGroupName); })
            .sortedByText()
            .medium()
            .oneLine()
            .widths(150, 200),
        Column::text(QStringLiteral("Protocol:Port"), [](const ELBTargetGroup& g) { return qs(g.protocolPortText()); })
            .oneLine()
            .widths(80, 110),
        Column::text(QStringLiteral("Target Type"), [](const ELBTargetGroup& g) { return qs(g.targetType); })
            .sortedByText()
            .oneLine()
            .widths(80, 100),
        Column::text(QStringLiteral("Health Check"), [](const ELBTargetGroup& g) { return qs(g.healthCheckText()); })
            .oneLine()
            .widths(120, 180),
        Column::text(QStringLiteral("VPC"), [](const ELBTargetGroup& g) { return qs(g.vpcId); })
            .sortedByText()
            .oneLine()
            .widths(100, 130),
    });
    // The header shows Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    detail_ = new ELBTargetGroupDetailView(vm_);
    // Sharing vm_ is what connects the tab to this screen: it listens to the targets fetch of the
    // same view model that the frame is bound to.
    targets_ = new ELBTargetsTab(vm_);
    frame_->setBottomPanel(targets_);
    // A ratio of 0.5 gives the table half of the height it shares with the tab.
    frame_->setTopRatio(0.5);
    // Comes after the inspector and the bottom panel are in place, so the frame is complete before
    // it is bound and starts following the selected context.
    frame_->bind(vm_, model_, detail_, &ELBTargetGroupDetailView::setTargetGroup);
    followSelectedContext(app_, *frame_, *vm_);
}

}  // namespace pelko

#include "moc_ELBTargetGroupListView.cpp"
