/*
 * Joins two tables and an inspector over one Route53ViewModel, whose records() list feeds the
 * lower table and the record inspector. A click in the record table writes the selected id into
 * that list, and the list's change signals then update the table and the inspector, so the view
 * model holds the state and the widgets follow it. The record list has its own error and busy
 * state, which the screen passes on to the banner and veil it shares with the zone list. The
 * selected context is hooked up last in the constructor, when the widgets its callback uses exist.
 */
#include "Pelko/views/route53/HostedZoneListView.h"

#include "Pelko/viewmodels/route53/Route53ViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ContentStack.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ParentPager.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/route53/CreateHostedZoneSheet.h"
#include "Pelko/views/route53/DNSRecordColumns.h"
#include "Pelko/views/route53/DNSRecordDetailView.h"
#include "Pelko/views/route53/HostedZoneDetailView.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelko {

// ---------------------------------------------------------------------------------------------
// DNSRecordTableView

DNSRecordTableView::DNSRecordTableView(RecordSetViewModel* records, QWidget* parent)
    : QWidget(parent),
      records_(records),
      filter_(new QLineEdit),
      model_(new ListTableModel<DNSRecord>(records->idOf(), this)),
      pageBar_(new PageBar) {
    setObjectName(QStringLiteral("dnsRecordTableView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    filter_->setObjectName(QStringLiteral("recordFilterField"));
    filter_->setPlaceholderText(QStringLiteral("Filter records..."));
    filter_->setClearButtonEnabled(true);
    filter_->setFrame(false);
    auto* bar = new QWidget;
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 6, 8, 6);
    barLayout->addWidget(filter_);
    column->addWidget(bar);
    column->addWidget(horizontalDivider());

    model_->setColumns(dnsRecordColumns());
    // The filter reads the search text from the view model each time it runs, so the model cannot
    // notice a new text by itself; the searchTextChanged handler has to call refilter().
    model_->setFilter([records](const DNSRecord& r) { return records->matchesCurrentSearch(r); });
    auto* table = new SubTable(model_);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAccessibleName(QStringLiteral("Records"));
    table_ = table;
    stack_ = new ContentStack(table_);
    stack_->setLoadingText(QStringLiteral("Loading records..."));
    column->addWidget(stack_, 1);
    column->addWidget(pageBar_);
    pageBar_->bind(records_->pager(), *records_);

    connect(filter_, &QLineEdit::textChanged, records_, [this](const QString& text) { records_->setSearchText(text); });
    connect(records_, &ListViewModelBase::searchTextChanged, this, [this] {
        // Typing leads back here through the view model. Even with an equal text, setText would
        // move the cursor to the end and drop the undo history, so the field is written only when
        // it differs.
        if (filter_->text() != records_->searchText()) filter_->setText(records_->searchText());
        model_->refilter();
        refresh();
    });
    connect(records_, &ListViewModelBase::itemsChanged, this, [this] {
        // The rows that go take no selection with them onto their neighbours.
        syncing_ = true;
        // While syncing_ is set, the selectionChanged handler below returns at once, so replacing
        // the rows does not overwrite the selected id. The flag must be cleared before refresh(),
        // which then selects that id's row again.
        model_->setItems(records_->sharedItems());
        syncing_ = false;
        refresh();
    });
    connect(records_, &ListViewModelBase::isLoadingChanged, this, &DNSRecordTableView::refresh);
    connect(records_, &ListViewModelBase::selectedIdsChanged, this, &DNSRecordTableView::syncSelection);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (syncing_) return;
        const QModelIndexList rows = table_->selectionModel()->selectedRows();
        // An empty id stands for no selection; the inspector code further down tests for it with
        // isEmpty().
        records_->setSelectedId(rows.isEmpty() ? QString() : model_->idAtRow(rows.first().row()));
    });
    connect(pageBar_, &PageBar::previousRequested, records_, [this] { records_->previousPage(); });
    connect(pageBar_, &PageBar::nextRequested, records_, [this] { records_->nextPage(); });
    // The signals report later changes only, so records already in the list are taken over here by
    // hand.
    model_->setItems(records_->sharedItems());
    refresh();
}

// Tells an empty zone from a filter that hides everything. With 12 records loaded and none
// matching, the table has 0 rows but records() is not empty, so the page names the search text;
// with no records loaded it says that the zone has none.
void DNSRecordTableView::refresh() {
    const bool empty = model_->rowCount() == 0;
    if (records_->records().empty()) {
        stack_->setEmptyState(QStringLiteral("list.bullet.rectangle"), QStringLiteral("No DNS Records"),
                              QStringLiteral("No DNS records found for this hosted zone."));
    } else {
        stack_->setEmptyState(QStringLiteral("magnifyingglass"), QStringLiteral("No Matching Records"),
                              QStringLiteral("No records match \"") + records_->searchText() + QStringLiteral("\"."));
    }
    stack_->showState({.loading = records_->isLoadingRecords(), .empty = empty});
    syncSelection();
}

// Brings the table in line with the view model, never the other way round. Without syncing_,
// clearing the table for an id that has no row would come back through selectionChanged and set an
// empty id in the view model.
void DNSRecordTableView::syncSelection() {
    syncing_ = true;
    const int row = model_->rowOfId(records_->selectedId());
    if (row < 0) table_->clearSelection();
    else table_->selectRow(row);
    syncing_ = false;
}

// ---------------------------------------------------------------------------------------------
// HostedZoneListView

HostedZoneListView::HostedZoneListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new Route53ViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Hosted Zones"),
                              .searchPlaceholder = QStringLiteral("Search hosted zones..."),
                              .loadingText = QStringLiteral("Loading hosted zones..."),
                              .refreshToolTip = QStringLiteral("Refresh hosted zones"),
                              .emptySymbol = QStringLiteral("globe.desk"),
                              .emptyTitle = QStringLiteral("No Hosted Zones"),
                              .emptyDescription = QStringLiteral("No hosted zones found.")});
    create_ = frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Create hosted zone"),
                                       [this] { openCreateSheet(); });

    using Column = TableColumn<HostedZone>;
    model_ = new ListTableModel<HostedZone>(vm_->idOf(), this);
    // setSort below names the first column by its position 0, so a column put in front of Name
    // would take over the default sort. Record Count has a numeric sort key because its cell is
    // text: compared as text, "10" would come before "9".
    model_->setColumns({
        Column::text(QStringLiteral("Name"), [](const HostedZone& z) { return qs(z.name); })
            .sortedByPlainText([](const HostedZone& z) { return z.name; })
            .medium()
            .widths(200, 300),
        Column::text(QStringLiteral("Zone ID"), [](const HostedZone& z) { return qs(z.id); })
            .sortedByPlainText([](const HostedZone& z) { return z.id; })
            .mono()
            .widths(150, 250),
        Column::text(QStringLiteral("Record Count"), [](const HostedZone& z) { return QString::number(z.recordCount); })
            .sortedByNumber([](const HostedZone& z) { return std::optional<double>(double(z.recordCount)); })
            .widths(80, 100),
        Column::text(QStringLiteral("Type"),
                     [](const HostedZone& z) { return z.isPrivate ? QStringLiteral("Private") : QStringLiteral("Public"); })
            .colored([](const HostedZone& z) {
                return std::optional<SystemColor>(z.isPrivate ? SystemColor::orange : SystemColor::green);
            })
            .widths(60, 80),
    });
    // The header shows Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    // The table, the record inspector and the connections below all hold the address of this same
    // record list, so one selection or reload reaches them all.
    records_ = new DNSRecordTableView(&vm_->records());
    frame_->setBottomPanel(records_);
    frame_->setTopRatio(0.5);
    frame_->tableSplitter()->setFixed(true);

    inspector_ = new QWidget;
    auto* stack = new QStackedLayout(inspector_);
    zoneDetail_ = new HostedZoneDetailView;
    recordDetail_ = new DNSRecordDetailView(&vm_->records());
    // A stacked layout shows the first widget added to it, so the zone page is the one in front
    // until showInspector() picks another.
    stack->addWidget(zoneDetail_);
    stack->addWidget(recordDetail_);
    frame_->setInspectorWidget(inspector_);
    // The zone passed in is ignored: showInspector() reads both selections itself, because a
    // selected record takes precedence over the zone.
    frame_->bind(vm_, model_, [this](const HostedZone*) { showInspector(); });
    connect(&vm_->records(), &ListViewModelBase::selectedIdsChanged, this, [this] {
        // Selecting a record opens the inspector. Losing the selection does not close it;
        // showInspector() then falls back to the zone.
        if (!vm_->records().selectedId().isEmpty()) frame_->setShowInspector(true);
        showInspector();
    });
    // A reload can change or drop the selected record, so the inspector is filled again from the
    // new items.
    connect(&vm_->records(), &ListViewModelBase::itemsChanged, this, &HostedZoneListView::showInspector);
    // The record table's failures and changes show in the screen's banner and veil.
    connect(&vm_->records(), &ListViewModelBase::errorMessageChanged, this, [this] {
        // Only an error that is set goes up to the zone list. Ignoring a cleared one also ends the
        // round trip when the connection below clears the record list's error.
        if (vm_->records().errorMessage()) vm_->setErrorMessage(vm_->records().errorMessage());
    });
    connect(vm_, &ListViewModelBase::errorMessageChanged, this, [this] {
        if (!vm_->errorMessage()) vm_->records().setErrorMessage(std::nullopt);
    });
    // The veil depends on both lists: when a record change ends while a zone action is still
    // running, it stays up.
    connect(&vm_->records(), &ListViewModelBase::isPerformingActionChanged, this,
            [this] { frame_->setPerformingAction(vm_->isPerformingAction() || vm_->records().isPerformingAction()); });

    onSelectedContextChanged(
        app_, this,
        [this] {
            // The pointer is a QPointer, so this test covers both a sheet that was never opened
            // and one already destroyed.
            if (createSheet_) createSheet_->reject();
            recordDetail_->closeDialogs();
        },
        ContextScope::global);
    followSelectedContext(app_, *frame_, *vm_, std::nullopt, ContextScope::global);
}

// A record is shown only together with its zone, since the record inspector needs the zone's id as
// well. With no zone selected neither branch runs and the last page stays as it was. The cast
// relies on the constructor having given inspector_ a QStackedLayout.
void HostedZoneListView::showInspector() {
    auto* stack = static_cast<QStackedLayout*>(inspector_->layout());
    const HostedZone* zone = vm_->selectedZone();
    if (const DNSRecord* record = vm_->records().selectedRecord(); zone && record) {
        recordDetail_->setRecord(*record, qs(zone->id));
        stack->setCurrentWidget(recordDetail_);
    } else if (zone) {
        zoneDetail_->setZone(*zone);
        stack->setCurrentWidget(zoneDetail_);
    }
}

void HostedZoneListView::openCreateSheet() {
    createSheet_ = new CreateHostedZoneSheet(vm_, window());
    createSheet_->open();
}

// Null before the first sheet is opened and again once that sheet has been destroyed.
CreateHostedZoneSheet* HostedZoneListView::createSheet() const { return createSheet_; }

}  // namespace pelko

#include "moc_HostedZoneListView.cpp"
