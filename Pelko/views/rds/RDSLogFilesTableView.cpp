/*
 * Lists the log files the view model holds and turns each name into a link. The view model's
 * changed signal leads to refresh, which copies the list into the table model; a click goes the
 * other way, through the callback given to setOnOpen.
 */
#include "Pelko/views/rds/RDSLogFilesTableView.h"

#include "Pelko/models/ByteCountText.h"
#include "Pelko/viewmodels/rds/RDSViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/TableModel.h"

#include <QPushButton>

#include <chrono>

namespace pelko {

namespace {

// The time counts milliseconds since the epoch, so 60000 is one minute after it; 0 and negative
// values mean unknown and give "-".
QString lastWrittenText(const DBLogFile& file) {
    if (file.lastWritten < 1) return QStringLiteral("-");
    return abbreviatedDateTime(std::chrono::system_clock::time_point(std::chrono::milliseconds(file.lastWritten)));
}

}  // namespace

RDSLogFilesTableView::RDSLogFilesTableView(RDSViewModel* viewModel, QWidget* parent)
    : RDSLogFilesTableView(new ListTableModel<DBLogFile>([](const DBLogFile& f) { return qs(f.logFileName); }), viewModel,
                           parent) {}

// The base class needs the model before any member of this class exists, so the public constructor
// creates it and delegates here. It is made without a parent and is given this table as its owner
// below.
RDSLogFilesTableView::RDSLogFilesTableView(ListTableModel<DBLogFile>* model, RDSViewModel* viewModel, QWidget* parent)
    : SubTable(model, parent), model_(model), vm_(viewModel) {
    setObjectName(QStringLiteral("rdsLogFilesTable"));
    model_->setParent(this);
    using Column = TableColumn<DBLogFile>;
    // No sorting: the files stand newest first, as the service orders them.
    model_->setColumns({
        Column::text(QStringLiteral("Log File Name"), [](const DBLogFile& f) { return qs(f.logFileName); }).widths(200, 400),
        Column::text(QStringLiteral("Size"), [](const DBLogFile& f) { return qs(byteCountText(f.size)); }).widths(80, 100),
        Column::text(QStringLiteral("Last Written"), lastWrittenText)
            .toned([](const DBLogFile& f) { return f.lastWritten < 1 ? CellTone::secondary : CellTone::primary; })
            .widths(150, 200),
    });
    applyColumnWidths();
    setSelectionMode(QAbstractItemView::NoSelection);
    // The link keeps its own copy of the name, so it does not depend on the row staying in place.
    // The callback is looked up at the click, so it may be set after construction.
    setCellControls(0, [this](int row) {
        const QString name = qs(model_->itemAt(row).logFileName);
        return linkCell(
            name,
            [this, name] {
                if (onOpen_) onOpen_(name);
            },
            /*monospaced=*/false);
    });
    connect(&vm_->logFiles(), &SideFetchBase::changed, this, &RDSLogFilesTableView::refresh);
    refresh();
}

bool RDSLogFilesTableView::hasLink(int row) const {
    return cellControl(row, 0).kind == CellControl::Kind::link;
}

void RDSLogFilesTableView::refresh() {
    if (!vm_) return;
    // The signal also covers changes of the loading state, when the files may be the same; equal
    // lists leave the rows untouched.
    if (model_->items() == vm_->logFiles().value()) return;
    model_->setItems(vm_->logFiles().value());
}

}  // namespace pelko

#include "moc_RDSLogFilesTableView.cpp"
