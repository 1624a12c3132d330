/*
 * Builds the Elastic IP screen and wires it together in the constructor. One ElasticIPViewModel,
 * owned by the screen, serves the frame, the table model and the inspector, so an allocation from
 * the toolbar and an action in the inspector work on the same data. The table model must have its
 * columns before the sort is set by position, and the inspector must exist before the frame binds
 * it. Allocating runs from the toolbar button through a confirmation to the view model.
 */
#include "Pelko/views/ec2/ElasticIPListView.h"

#include "Pelko/viewmodels/ec2/ElasticIPViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/ec2/ElasticIPDetailView.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"

#include <QMessageBox>
#include <QToolButton>

namespace pelko {

ElasticIPListView::ElasticIPListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new ElasticIPViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Elastic IPs"),
                              .searchPlaceholder = QStringLiteral("Search elastic IPs..."),
                              .loadingText = QStringLiteral("Loading elastic IPs..."),
                              .refreshToolTip = QStringLiteral("Refresh elastic IPs"),
                              .emptySymbol = QStringLiteral("network"),
                              .emptyTitle = QStringLiteral("No Elastic IPs"),
                              .emptyDescription = QStringLiteral("No elastic IPs found in this region.")});

    using Column = TableColumn<ElasticIP>;
    model_ = new ListTableModel<ElasticIP>(vm_->idOf(), this);
    // The order of the columns matters: the sort below names its column by position, with the name
    // tag at 0 and Public IP at 1. A column inserted before Public IP needs that number changed
    // too.
    model_->setColumns({
        nameTagColumn<ElasticIP>(100, 150),
        plainTextColumn<ElasticIP>(QStringLiteral("Public IP"), &ElasticIP::publicIP, 110, 140),
        plainTextColumn<ElasticIP>(QStringLiteral("Allocation ID"), &ElasticIP::allocationId, 140, 190),
        optionalTextColumn<ElasticIP>(QStringLiteral("Associated Instance"), &ElasticIP::instanceId, 130, 170),
        optionalTextColumn<ElasticIP>(QStringLiteral("Private IP"), &ElasticIP::privateIP, 100, 130),
        Column::badgeColumn(QStringLiteral("Status"),
                            [](const ElasticIP& a) -> std::optional<CellBadge> {
                                // One call yields both the label and its colour, so the dot and
                                // the text cannot disagree.
                                const AssociationStatus status = associationStatusLabel(a);
                                return CellBadge::dot(status.label, systemColor(status.color));
                            })
            .widths(90, 120),
    });
    // The header shows Public IP ascending; a load shows the service's order until the user sorts.
    model_->setSort(1, Qt::AscendingOrder);

    allocate_ = frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Allocate elastic IP"),
                                         [this] { confirmAllocate(); });
    allocate_->setObjectName(QStringLiteral("allocateButton"));

    detail_ = new ElasticIPDetailView(app_, vm_);
    // setAddress is the way an address reaches the inspector; the frame gets it as a member
    // pointer and needs no knowledge of ElasticIP.
    frame_->bind(vm_, model_, detail_, &ElasticIPDetailView::setAddress);

    followSelectedContext(app_, *frame_, *vm_);
}

// Null before the first request and again once the message box is destroyed, because the QPointer
// clears itself.
QMessageBox* ElasticIPListView::allocateConfirmation() const { return confirmation_; }

void ElasticIPListView::confirmAllocate() {
    // Nothing is allocated here: the call goes in as a callback for the confirmation. It is
    // wrapped in whileContextUnchanged because the question was asked for one profile and region,
    // and these can change while it is open.
    confirmation_ = confirmAction(this, QStringLiteral("Allocate Elastic IP?"),
                                  QStringLiteral("Allocate a new Elastic IP address?"), QStringLiteral("Allocate"),
                                  vm_->whileContextUnchanged([this] { vm_->allocateAddress(); }), ConfirmRole::normal);
}

}  // namespace pelko

#include "moc_ElasticIPListView.cpp"
