/*
 * Assembles the DynamoDB table screen: a list of table names, the inspector for the selected one
 * and a bottom panel with its exports. The rows are bare names, and the other cells look up each
 * table's description in the view model when they are drawn. The view model owns the data; its
 * signals lead to refreshInspector and refreshExports, which copy the current state into the
 * widgets. Creating and deleting start here with a sheet or a confirmation, and both are closed
 * when the selected context changes.
 */
#include "Pelko/views/dynamodb/DynamoDBTableListView.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/dynamodb/DynamoDBTableViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/dynamodb/CreateDynamoDBTableSheet.h"
#include "Pelko/views/dynamodb/DynamoDBTableDetailView.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"

#include <QMessageBox>
#include <QToolButton>

namespace pelko {

namespace {

// Zero-based place of "S3 Bucket" in the exports columns: "Export ARN" is 0 and "S3 Bucket" is 1.
// If the columns are reordered this has to change with them, or the links will be put over another
// column.
constexpr int kBucketColumn = 1;

}  // namespace

DynamoDBTableListView::DynamoDBTableListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      vm_(new DynamoDBTableViewModel(this)),
      frame_(new ListScreenFrame(this)),
      panel_(new BottomTabPanel),
      exportsSpinner_(new BusyIndicator(14)),
      refreshExports_(iconButton(QStringLiteral("arrow.clockwise"), QStringLiteral("Refresh exports"))) {
    frame_->fillScreen(this, {.title = QStringLiteral("Tables"),
                              .searchPlaceholder = QStringLiteral("Search tables..."),
                              .loadingText = QStringLiteral("Loading tables..."),
                              .refreshToolTip = QStringLiteral("Refresh tables"),
                              .emptySymbol = QStringLiteral("tablecells"),
                              .emptyTitle = QStringLiteral("No DynamoDB Tables"),
                              .emptyDescription = QStringLiteral("No tables found in this region.")});
    create_ = frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Create Table"), [this] { openCreateSheet(); });

    // The cells beside the name come from the description cache: "-" for a table not described
    // since the last load. The names keep their sorted order; the columns do not sort.
    using Column = TableColumn<std::string>;
    // Looks the description up on each call and returns null when there is none, so every user has
    // to test the pointer. The cells use it at once and do not keep it, which lets the view model
    // replace its descriptions between draws.
    auto described = [vm = vm_](const std::string& name) { return vm->table(qs(name)); };
    // Mutes the "-" placeholder, so that a table not yet described is told apart from one with
    // real values.
    auto dashTone = [described](const std::string& name) {
        return described(name) ? CellTone::primary : CellTone::secondary;
    };
    Column status = Column::badgeColumn(QStringLiteral("Status"), [described](const std::string& name) -> std::optional<CellBadge> {
        const DynamoDBTable* table = described(name);
        if (!table) return std::nullopt;
        return CellBadge::dot(qs(dynamoDBTableStatusLabel(table->status)), systemColor(dynamoDBTableStatusColor(table->status)));
    });
    // The badge function gives nothing for a table without a description, so the column also needs
    // a text form, which supplies the "-" there and the status label otherwise.
    status.display = [described](const std::string& name) {
        const DynamoDBTable* table = described(name);
        return table ? qs(dynamoDBTableStatusLabel(table->status)) : QStringLiteral("-");
    };
    model_ = new ListTableModel<std::string>(vm_->idOf(), this);
    model_->setColumns({
        Column::text(QStringLiteral("Table Name"), [](const std::string& name) { return qs(name); }).medium().widths(150, 220),
        status.toned(dashTone).widths(80, 100),
        Column::text(QStringLiteral("Items"),
                     [described](const std::string& name) {
                         // Zero and unknown stay distinct: a described table with no items shows
                         // "0", one without a description shows "-".
                         const DynamoDBTable* table = described(name);
                         return table ? QString::number(table->itemCount) : QStringLiteral("-");
                     })
            .toned(dashTone)
            .widths(70, 90),
        Column::text(QStringLiteral("Size"),
                     [described](const std::string& name) {
                         const DynamoDBTable* table = described(name);
                         return table ? qs(table->formattedSize()) : QStringLiteral("-");
                     })
            .toned(dashTone)
            .widths(70, 90),
    });

    detail_ = new DynamoDBTableDetailView(app_, vm_);
    // The inspector only reports the click. The question and the deletion are handled here, where
    // the selected table is read again.
    detail_->setOnDelete([this] { confirmDelete(); });
    frame_->setInspectorWidget(detail_);
    frame_->setInspectorWidths(280, 320, 400);

    // The exports panel.
    using ExportColumn = TableColumn<DynamoDBExport>;
    // Rows are identified by the full ARN, although the first column shows only the shorter export
    // id and leaves the ARN to the tooltip.
    exportsModel_ = new ListTableModel<DynamoDBExport>([](const DynamoDBExport& e) { return qs(e.exportArn); }, this);
    exportsModel_->setColumns({
        ExportColumn::text(QStringLiteral("Export ARN"), [](const DynamoDBExport& e) { return qs(e.exportId()); })
            .mono()
            .oneLine()
            .tip([](const DynamoDBExport& e) { return qs(e.exportArn); })
            .widths(150, 220),
        // A bucket shows as a link (the cell's widget); "-" when the export names none.
        ExportColumn::text(QStringLiteral("S3 Bucket"),
                           [](const DynamoDBExport& e) { return e.s3Bucket ? qs(*e.s3Bucket) : QStringLiteral("-"); })
            .secondary()
            .widths(100, 150),
        ExportColumn::badgeColumn(QStringLiteral("Status"),
                                  [](const DynamoDBExport& e) {
                                      return std::optional<CellBadge>(
                                          CellBadge::capsule(qs(e.statusLabel()), systemColor(e.statusColor())));
                                  })
            .widths(80, 100),
        ExportColumn::text(QStringLiteral("Start Time"),
                           [](const DynamoDBExport& e) {
                               return e.startTime ? abbreviatedDateTime(*e.startTime) : QStringLiteral("-");
                           })
            .toned([](const DynamoDBExport& e) { return e.startTime ? CellTone::primary : CellTone::secondary; })
            .widths(120, 160),
        ExportColumn::text(QStringLiteral("Export Type"), [](const DynamoDBExport& e) { return qs(e.exportType); })
            .widths(80, 100),
    });
    exportsTable_ = new SubTable(exportsModel_);
    exportsTable_->applyColumnWidths();
    const Navigate navigate = navigateThrough(app_);
    exportsTable_->setCellControls(kBucketColumn, [this, navigate](int row) {
        // The reference is used only during this call. The link's handler takes its own copy of
        // the bucket name, because refreshExports can replace the model's items before the link is
        // clicked.
        const DynamoDBExport& e = exportsModel_->itemAt(row);
        // An empty control leaves the cell to its text, which is "-" when the export names no
        // bucket.
        if (!e.s3Bucket) return CellControl{};
        return linkCell(
            qs(*e.s3Bucket),
            [navigate, bucket = *e.s3Bucket] { navigate(NavigationRequest{NavigationItem::s3Buckets, bucket}); },
            /*monospaced=*/false);
    });
    panel_->addTab(QStringLiteral("Exports"), exportsTable_);
    // Index 0 is the "Exports" tab, the only one added; refreshExports passes the same index when
    // it sets the state.
    panel_->setEmptyState(0, QString(), QStringLiteral("No exports"));
    exportsSpinner_->hide();
    panel_->addHeaderWidget(exportsSpinner_);
    panel_->addHeaderWidget(refreshExports_);
    connect(refreshExports_, &QToolButton::clicked, this, [this] { vm_->loadExports(); });
    frame_->setBottomPanel(panel_);
    frame_->setTopRatio(0.5);

    // The name passed to the callback is not used. Both methods read the selection and its data
    // from the view model, so they give the same result whether called from here or from one of
    // the signals below.
    frame_->bind(vm_, model_, [this](const std::string*) {
        refreshInspector();
        refreshExports();
    });
    connect(vm_, &DynamoDBTableViewModel::tablesChanged, this, &DynamoDBTableListView::refreshInspector);
    connect(&vm_->detailFetch(), &SideFetchBase::changed, this, &DynamoDBTableListView::refreshInspector);
    connect(&vm_->exportsFetch(), &SideFetchBase::changed, this, &DynamoDBTableListView::refreshExports);
    // Sets the table, spinner, button and empty state once by hand, since no signal has yet done
    // so.
    refreshExports();

    // A change of account closes what was opened for the old one.
    onSelectedContextChanged(app_, this, [this] {
        // Either may be absent, as each is created only when asked for.
        if (createSheet_) createSheet_->close();
        if (confirmation_) confirmation_->close();
    });
    // Joined to the selected context last, when the models, the inspector and the signal
    // connections it relies on are all in place.
    followSelectedContext(app_, *frame_, *vm_);
}

// Several signals lead here, often with nothing new for the inspector. setTable recreates all the
// property rows, so it is skipped when the table shown equals the selected one in both name and
// content.
void DynamoDBTableListView::refreshInspector() {
    const DynamoDBTable* table = vm_->selectedTable();
    const bool sameTable = table && detail_->table() && detail_->table()->tableName == table->tableName &&
                           *detail_->table() == *table;
    if (!sameTable) detail_->setTable(table ? std::optional<DynamoDBTable>(*table) : std::nullopt);
    // Has to follow setTable, because setLoading ignores the request while a table is shown. In
    // the other order, going from a described table to one still loading would leave the spinner
    // hidden: setLoading would still see the old table, and setTable does not turn the spinner on.
    detail_->setLoading(vm_->isLoadingDetail());
}

// Copies the whole export state in one go, so it can be called at any time. The refresh button is
// disabled while a read is running, which keeps a second one from being started with it.
void DynamoDBTableListView::refreshExports() {
    const auto& exports = vm_->exports();
    const bool loading = vm_->isLoadingExports();
    exportsModel_->setItems(exports);
    exportsSpinner_->setVisible(loading);
    refreshExports_->setEnabled(!loading);
    // An empty list that is being read shows an empty table, not "No exports".
    panel_->setState(0, {.empty = exports.empty() && !loading});
}

CreateDynamoDBTableSheet* DynamoDBTableListView::createSheet() const { return createSheet_; }
QMessageBox* DynamoDBTableListView::confirmation() const { return confirmation_; }

void DynamoDBTableListView::openCreateSheet() {
    createSheet_ = new CreateDynamoDBTableSheet(vm_, window());
    createSheet_->open();
}

QString DynamoDBTableListView::deleteMessage(const QString& tableName) {
    return QStringLiteral("Are you sure you want to delete table \"%1\"? This action cannot be undone.").arg(tableName);
}

// The name is copied before the dialog opens, so the table named in the question is the one
// deleted, even if the selection changes or the view model replaces the object behind the pointer
// in the meantime. Without a selected description there is no name to ask about, and nothing
// opens.
void DynamoDBTableListView::confirmDelete() {
    const DynamoDBTable* table = vm_->selectedTable();
    if (!table) return;
    const QString name = qs(table->tableName);
    confirmation_ = confirmAction(this, QStringLiteral("Delete Table"), deleteMessage(name), QStringLiteral("Delete"),
                                  vm_->whileContextUnchanged([this, name] { vm_->deleteTable(name); }));
}

}  // namespace pelko

#include "moc_DynamoDBTableListView.cpp"
