#include "Pelko/views/ec2/ElasticIPListView.h"

#include "Pelko/viewmodels/ec2/ElasticIPViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/ec2/ElasticIPDetailView.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"

#include <QMessageBox>
#include <QToolButton>

namespace pelko {

namespace {

// A column of an optional text: the text, or "-" in the secondary colour.
TableColumn<ElasticIP> optionalTextColumn(const QString& title, std::optional<std::string> ElasticIP::*field) {
    return TableColumn<ElasticIP>::text(title,
                                        [field](const ElasticIP& a) {
                                            return (a.*field) ? qs(*(a.*field)) : QStringLiteral("-");
                                        })
        .mono()
        .toned([field](const ElasticIP& a) { return (a.*field) ? CellTone::primary : CellTone::secondary; });
}

}  // namespace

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
    model_->setColumns({
        Column::text(QStringLiteral("Name"),
                     [](const ElasticIP& a) { return a.name().empty() ? QStringLiteral("-") : qs(a.name()); })
            .sortedByPlainText([](const ElasticIP& a) { return a.name(); })
            .toned([](const ElasticIP& a) { return a.name().empty() ? CellTone::secondary : CellTone::primary; })
            .widths(100, 150),
        Column::text(QStringLiteral("Public IP"), [](const ElasticIP& a) { return qs(a.publicIP); })
            .sortedByPlainText([](const ElasticIP& a) -> const std::string& { return a.publicIP; })
            .mono()
            .widths(110, 140),
        Column::text(QStringLiteral("Allocation ID"), [](const ElasticIP& a) { return qs(a.allocationId); })
            .sortedByPlainText([](const ElasticIP& a) -> const std::string& { return a.allocationId; })
            .mono()
            .widths(140, 190),
        optionalTextColumn(QStringLiteral("Associated Instance"), &ElasticIP::instanceId).widths(130, 170),
        optionalTextColumn(QStringLiteral("Private IP"), &ElasticIP::privateIP).widths(100, 130),
        Column::badgeColumn(QStringLiteral("Status"),
                            [](const ElasticIP& a) -> std::optional<CellBadge> {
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
    frame_->setInspectorWidget(detail_);
    frame_->bind(vm_, model_, [this](const ElasticIP* address) {
        if (address) detail_->setAddress(*address);
    });
    frame_->setOnRefresh([this] { reload(); });

    onSelectedContextChanged(app_, this, [this] { reload(); });
    reload();
}

void ElasticIPListView::reload() {
    loadSelectedContext(app_, *vm_);
}

QMessageBox* ElasticIPListView::allocateConfirmation() const { return confirmation_; }

void ElasticIPListView::confirmAllocate() {
    confirmation_ = confirmAction(this, QStringLiteral("Allocate Elastic IP?"),
                                  QStringLiteral("Allocate a new Elastic IP address?"), QStringLiteral("Allocate"),
                                  vm_->whileContextUnchanged([this] { vm_->allocateAddress(); }), ConfirmRole::normal);
}

}  // namespace pelko
