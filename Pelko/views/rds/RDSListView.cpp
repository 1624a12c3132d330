/*
 * Builds the database screen around one RDSViewModel that the table, the inspector, both bottom
 * tabs and the sheets share. A changed selection comes in through selectedIdsChanged, and
 * onSelectionChanged answers it by starting the metrics and log file fetches. The results come
 * back as signals of the view model, which the tabs follow by themselves; only the loading and
 * empty state of the logs tab is passed on here. A change of account or region closes the open
 * sheets through closeSheets.
 */
#include "Pelko/views/rds/RDSListView.h"

#include "Pelko/viewmodels/rds/RDSViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/rds/RDSCreateInstanceSheet.h"
#include "Pelko/views/rds/RDSDetailView.h"
#include "Pelko/views/rds/RDSLogContentSheet.h"
#include "Pelko/views/rds/RDSLogFilesTableView.h"
#include "Pelko/views/rds/RDSMetricsPanel.h"

namespace pelko {

RDSListView::RDSListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new RDSViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Databases"),
                              .searchPlaceholder = QStringLiteral("Search databases..."),
                              .loadingText = QStringLiteral("Loading databases..."),
                              .refreshToolTip = QStringLiteral("Refresh databases"),
                              .emptySymbol = QStringLiteral("cylinder.split.1x2.fill"),
                              .emptyTitle = QStringLiteral("No RDS Databases"),
                              .emptyDescription = QStringLiteral("No databases found in this region.")});
    frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Create DB Instance"), [this] { openCreateSheet(); });

    using Column = TableColumn<RDSInstance>;
    model_ = new ListTableModel<RDSInstance>(vm_->idOf(), this);
    model_->setColumns({
        plainTextColumn<RDSInstance>(QStringLiteral("Identifier"), &RDSInstance::dbInstanceIdentifier, 120, 200, false)
            .medium(),
        plainTextColumn<RDSInstance>(QStringLiteral("Engine"), &RDSInstance::engine, 70, 100, false),
        Column::badgeColumn(QStringLiteral("Status"),
                            [](const RDSInstance& db) -> std::optional<CellBadge> {
                                return CellBadge::dot(qs(db.status.label()), systemColor(db.status.color()));
                            })
            .sortedByPlainText([](const RDSInstance& db) { return db.status.label(); })
            .widths(90, 110),
        plainTextColumn<RDSInstance>(QStringLiteral("Class"), &RDSInstance::dbInstanceClass, 100, 140),
        Column::text(QStringLiteral("Endpoint"), [](const RDSInstance& db) { return qs(db.endpointDisplay()); })
            .mono()
            .toned([](const RDSInstance& db) { return db.endpoint ? CellTone::primary : CellTone::secondary; })
            .widths(150, 250),
        yesNoColumn<RDSInstance>(QStringLiteral("Multi-AZ"), &RDSInstance::multiAZ, 60, 70),
    });
    // The header shows Identifier ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    detail_ = new RDSDetailView(vm_);
    frame_->setInspectorWidths(280, 350, 500);
    // The frame gets setInstance as a member pointer, so no code here hands the inspector its
    // instance; onSelectionChanged deals with the bottom tabs alone.
    frame_->bind(vm_, model_, detail_, &RDSDetailView::setInstance);

    panel_ = new BottomTabPanel;
    metrics_ = new RDSMetricsPanel(vm_);
    logs_ = new RDSLogFilesTableView(vm_);
    // The panel addresses its tabs by position, so the order of these two calls must match
    // BottomTab: Monitoring is 0 and Logs is 1. Swapped, the empty state and the loading state
    // would land on the wrong tab.
    panel_->addTab(QStringLiteral("Monitoring"), metrics_);
    panel_->addTab(QStringLiteral("Logs"), logs_);
    panel_->setLoadingText(QStringLiteral("Loading log files..."));
    panel_->setEmptyState(logsTab, QStringLiteral("doc.text"), QStringLiteral("No Log Files"),
                          QStringLiteral("No log files found for this instance."));
    frame_->setBottomPanel(panel_);
    frame_->setTopRatio(0.5);
    // The monitoring tab opens on the last hour again whenever it is shown again.
    connect(panel_, &BottomTabPanel::tabChosen, this, [this](int tab) {
        if (tab == monitoringTab) metrics_->setPeriod(MetricsPeriod::oneHour);
    });
    logs_->setOnOpen([this](const QString& name) { openLogFile(name); });
    connect(&vm_->logFiles(), &SideFetchBase::changed, this, &RDSListView::refreshLogsTab);
    // The signal tells of later changes only, so the state the tab starts with is set by hand.
    refreshLogsTab();

    connect(vm_, &ListViewModelBase::selectedIdsChanged, this, &RDSListView::onSelectionChanged);
    // Nothing of the old account stays open: its sheets would act on a same-named instance of the
    // new one.
    onSelectedContextChanged(app_, this, [this] { closeSheets(); });
    // Comes last, when the table, inspector, tabs and sheet closing are connected, so that what a
    // load reports finds them listening.
    followSelectedContext(app_, *frame_, *vm_);
}

RDSCreateInstanceSheet* RDSListView::createSheet() const { return createSheet_; }

RDSLogContentSheet* RDSListView::logSheet() const { return logSheet_; }

void RDSListView::onSelectionChanged() {
    // The signal can arrive while the single selected id is still the same, and a repeat must not
    // fetch again: "db-1" followed by "db-1" returns at the check. An empty id is remembered too,
    // so selecting "db-1", clearing and selecting "db-1" again loads it twice.
    const QString id = vm_->selectedId();
    if (id == loadedSelection_) return;
    loadedSelection_ = id;
    if (id.isEmpty()) {
        vm_->clearLogFiles();
        return;
    }
    // The picker says what the cards load: the last hour, whatever was picked for another instance.
    metrics_->setPeriod(MetricsPeriod::oneHour);
    // Duration and statistics period come from the same MetricsPeriod that the picker was just set
    // to; change one and the other must follow, or the cards show another span than the picker
    // says.
    vm_->loadMetrics(id, info(MetricsPeriod::oneHour).duration, info(MetricsPeriod::oneHour).statisticsPeriod);
    vm_->loadLogFiles(id);
}

void RDSListView::refreshLogsTab() {
    const auto& files = vm_->logFiles();
    // Both flags are passed as they stand and can be true together, when a fetch runs and no files
    // are held yet.
    panel_->setState(logsTab, {.loading = files.isLoading(), .empty = files.value().empty()});
}

void RDSListView::openCreateSheet() {
    // The QPointer turns null once the sheet is destroyed, so a second press while it exists does
    // nothing and a later one builds a fresh sheet. open() returns at once, without waiting for
    // the user.
    if (createSheet_) return;
    createSheet_ = new RDSCreateInstanceSheet(vm_, window());
    createSheet_->open();
}

void RDSListView::openLogFile(const QString& logFileName) {
    const QString id = vm_->selectedId();
    if (id.isEmpty()) return;
    // The load starts before the sheet is built because the sheet's constructor reads the view
    // model's state straight away. A sheet that still exists is kept: it follows the same view
    // model and changes over to the new file by signal.
    vm_->loadLogContent(id, logFileName);
    if (!logSheet_) {
        logSheet_ = new RDSLogContentSheet(vm_, window());
        logSheet_->open();
    }
}

// The inspector closes what it opened itself; the two sheets opened here are rejected, which drops
// them without accepting their input.
void RDSListView::closeSheets() {
    detail_->closeSheets();
    if (createSheet_) createSheet_->reject();
    if (logSheet_) logSheet_->reject();
}

}  // namespace pelko

#include "moc_RDSListView.cpp"
