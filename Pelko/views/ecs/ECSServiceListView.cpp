/*
 * Builds the services screen and links the table, the inspector, the cluster picker and the sheet
 * for a new desired count. A selected service reaches the inspector through bind; the inspector's
 * signal comes back to openUpdateSheet, which starts the sheet with that service's values. The
 * table, inspector, picker and sheet share one view model. A change of account or region closes
 * both dialogs.
 */
#include "Pelko/views/ecs/ECSServiceListView.h"

#include "Pelko/viewmodels/ecs/ECSServiceViewModel.h"
#include "Pelko/views/ecs/ECSClusterScreen.h"
#include "Pelko/views/ecs/ECSColumns.h"
#include "Pelko/views/ecs/ECSServiceDetailView.h"
#include "Pelko/views/ecs/ECSUpdateDesiredCountSheet.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/TableModel.h"

namespace pelko {

ECSServiceListView::ECSServiceListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new ECSServiceViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Services"),
                              .searchPlaceholder = QStringLiteral("Filter services..."),
                              .loadingText = QStringLiteral("Loading services..."),
                              .refreshToolTip = QStringLiteral("Refresh"),
                              .emptySymbol = QStringLiteral("gearshape.2"),
                              .emptyTitle = QStringLiteral("No Services"),
                              .emptyDescription = QStringLiteral("No services found in this cluster.")});

    using Service = ECSServiceResource;
    using Column = TableColumn<Service>;
    model_ = new ListTableModel<Service>(vm_->idOf(), this);
    // None of these columns is given a sort, and no setSort call follows, so rows keep the order
    // in which the service lists them.
    model_->setColumns({
        Column::text(QStringLiteral("Service Name"), [](const Service& s) { return qs(s.serviceName); })
            .medium()
            .oneLine()
            .widths(120, 180),
        statusCapsuleColumn<Service>([](const Service& s) { return s.status; },
                                     [](const Service& s) { return s.statusColor(); }, 70, 90),
        oneLineColumn<Service>(QStringLiteral("Task Definition"), [](const Service& s) { return s.taskDefinitionName(); },
                               100, 160),
        countColumn<Service>(QStringLiteral("Desired"), &Service::desiredCount, 50, 60),
        countColumn<Service>(QStringLiteral("Running"), &Service::runningCount, 50, 60),
        countColumn<Service>(QStringLiteral("Pending"), &Service::pendingCount, 50, 60),
        oneLineColumn<Service>(QStringLiteral("Launch Type"), [](const Service& s) { return s.launchType; }, 70, 90),
        optionalDateColumn<Service>(QStringLiteral("Created"), &Service::createdAt, abbreviatedDateTime, 120, 160)
            .oneLine(),
    });

    detail_ = new ECSServiceDetailView(vm_);
    frame_->bind(vm_, model_, detail_, &ECSServiceDetailView::setService);
    // The signal's service goes straight into openUpdateSheet, so the sheet starts from what the
    // inspector shows: a desired count of 3 there opens the sheet at 3.
    connect(detail_, &ECSServiceDetailView::updateDesiredCountRequested, this, &ECSServiceListView::openUpdateSheet);
    // Nothing of the old account stays open: the sheet and the confirmation would act in the new one.
    onSelectedContextChanged(app_, this, [this] {
        detail_->closeConfirmation();
        // sheet_ is a QPointer: it is null before the first sheet and again once a sheet has been
        // destroyed, hence the test.
        if (sheet_) sheet_->reject();
    });
    // clusterBar_ gets its first value here, so clusterPicker() and clusterSpinner() may be called
    // only after this line. The call also stops a row selection from opening a hidden inspector.
    clusterBar_ = wireClusterPicker(app_, *frame_, vm_, QStringLiteral("Choose a cluster to browse its services."));
}

QComboBox* ECSServiceListView::clusterPicker() const { return clusterBar_->picker(); }

BusyIndicator* ECSServiceListView::clusterSpinner() const { return clusterBar_->spinner(); }

// Gives nullptr when no sheet exists.
ECSUpdateDesiredCountSheet* ECSServiceListView::updateSheet() const { return sheet_; }

void ECSServiceListView::openUpdateSheet(const ECSServiceResource& service) {
    // An earlier sheet is dismissed before sheet_ is overwritten; otherwise it would stay open
    // with nothing here able to close it.
    if (sheet_) sheet_->reject();
    // window() is asked at the time of opening, when this view already sits in its final window.
    // open() then blocks that window but returns at once, so the code here doesn't wait for an
    // answer.
    sheet_ = new ECSUpdateDesiredCountSheet(vm_, qs(service.serviceName), service.desiredCount, window());
    sheet_->open();
}

}  // namespace pelko

#include "moc_ECSServiceListView.cpp"
