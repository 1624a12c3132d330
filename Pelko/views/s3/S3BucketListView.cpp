/*
 * Builds the bucket screen around one S3ViewModel, which the bucket table, the object table below
 * it, both inspectors and the create sheet share. A selection made in either table reaches the
 * view model, and showSelection() then reads it back to choose the inspector. Loading follows the
 * selected context through followSelectedContext(), while reload() starts it by hand. The widgets
 * are created before the signals that use them are connected.
 */
#include "Pelko/views/s3/S3BucketListView.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/s3/S3ViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/s3/S3BucketDetailView.h"
#include "Pelko/views/s3/S3BucketFormView.h"
#include "Pelko/views/s3/S3ObjectDetailView.h"
#include "Pelko/views/s3/S3ObjectTableView.h"

#include <QStackedWidget>

#include <QToolButton>

namespace pelko {

S3BucketListView::S3BucketListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new S3ViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("S3 Buckets"),
                              .searchPlaceholder = QStringLiteral("Search S3 buckets..."),
                              .loadingText = QStringLiteral("Loading S3 buckets..."),
                              .refreshToolTip = QStringLiteral("Refresh S3 buckets"),
                              .emptySymbol = QStringLiteral("tray.2"),
                              .emptyTitle = QStringLiteral("No S3 Buckets"),
                              .emptyDescription = QStringLiteral("No S3 buckets found.")});

    // Rows are identified by the view model's own id function, so the table and the selection
    // agree on which bucket is meant.
    model_ = new ListTableModel<S3Bucket>(vm_->idOf(), this);
    model_->setColumns({
        plainTextColumn<S3Bucket>(QStringLiteral("Bucket Name"), &S3Bucket::name, 200, 400, false).medium(),
        optionalDateColumn<S3Bucket>(QStringLiteral("Creation Date"), &S3Bucket::creationDate, abbreviatedDateTime, 150,
                                     200),
    });
    // No sort is applied until the user clicks a header: the list keeps S3's order.

    objectTable_ = new S3ObjectTableView(vm_);
    frame_->setBottomPanel(objectTable_);
    frame_->setTopRatio(0.5);
    inspectors_ = new QStackedWidget;
    bucketDetail_ = new S3BucketDetailView(vm_);
    objectDetail_ = new S3ObjectDetailView(vm_);
    inspectors_->addWidget(bucketDetail_);
    inspectors_->addWidget(objectDetail_);
    frame_->setInspectorWidget(inspectors_);
    // Bound after the inspectors exist, because the callback switches between them. It ignores the
    // row it is given and reads the view model, so it can share showSelection() with the object
    // key signal below.
    frame_->bind(vm_, model_, [this](const S3Bucket*) { showSelection(); });
    connect(vm_, &S3ViewModel::selectedObjectKeyChanged, this, &S3BucketListView::showSelection);

    createButton_ = frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Create Bucket"),
                                             [this] { openCreateBucket(); });
    createButton_->setObjectName(QStringLiteral("createBucketButton"));
    connect(vm_, &ListViewModelBase::isLoadingChanged, this, &S3BucketListView::refreshCreateButton);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &S3BucketListView::refreshCreateButton);
    // Sets the starting state, as the two signals only report later changes.
    refreshCreateButton();

    // Comes last, so that a load it sets off finds the button and the inspectors in place.
    followSelectedContext(app_, *frame_, *vm_, {{NavigationItem::s3Buckets}});
}

void S3BucketListView::reload() {
    loadSelectedContext(app_, *vm_);
}

// Creating is blocked both while the list loads and while another action runs; either signal
// re-evaluates both conditions.
void S3BucketListView::refreshCreateButton() {
    createButton_->setEnabled(!vm_->isLoading() && !vm_->isPerformingAction());
}

// With no bucket selected the current inspector is left as it is. Otherwise a selected object
// takes precedence over its bucket, and clearing the object brings the bucket's inspector back.
void S3BucketListView::showSelection() {
    if (!vm_->selectedBucket()) return;
    // The cast gives both branches of the conditional a common pointer type.
    inspectors_->setCurrentWidget(vm_->selectedObject() ? static_cast<QWidget*>(objectDetail_) : bucketDetail_);
}

QWidget* S3BucketListView::currentInspector() const {
    return inspectors_->currentWidget();
}

S3BucketFormView* S3BucketListView::createBucketSheet() const {
    return createSheet_;
}

// Checks the button's state itself, so a call that does not come from a click obeys the same rule.
// The form starts on the selected region, or on usEast1 when none is selected.
void S3BucketListView::openCreateBucket() {
    if (!createButton_->isEnabled()) return;
    createSheet_ = new S3BucketFormView(vm_, app_.selectedRegion().value_or(AWSRegion::usEast1), window());
    createSheet_->open();
}

}  // namespace pelko

#include "moc_S3BucketListView.cpp"
