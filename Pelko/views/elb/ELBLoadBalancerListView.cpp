/*
 * Assembles the load-balancer screen from a view model, a table model, an inspector and the frame
 * that joins them. The constructor does all the work: it sets the frame's texts, describes the
 * columns, then binds the parts and ties the screen to the selected context. The view model is
 * shared by the frame, the inspector and the context follower, so they all act on the same list.
 */
#include "Pelko/views/elb/ELBLoadBalancerListView.h"

#include "Pelko/viewmodels/elb/ELBLoadBalancerViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/elb/ELBLoadBalancerDetailView.h"
#include "Pelko/views/elb/ELBViewSupport.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/TableModel.h"

namespace pelko {

ELBLoadBalancerListView::ELBLoadBalancerListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new ELBLoadBalancerViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Load Balancers"),
                              .searchPlaceholder = QStringLiteral("Search load balancers..."),
                              .loadingText = QStringLiteral("Loading load balancers..."),
                              .refreshToolTip = QStringLiteral("Refresh load balancers"),
                              .emptySymbol = QStringLiteral("rectangle.connected.to.line.below"),
                              .emptyTitle = QStringLiteral("No Load Balancers"),
                              .emptyDescription = QStringLiteral("No load balancers found in this region.")});

    using Column = TableColumn<ELBLoadBalancer>;
    // Rows are identified by the view model's own id function, which keeps table and view model
    // agreed on what counts as the same load balancer.
    model_ = new ListTableModel<ELBLoadBalancer>(vm_->idOf(), this);
    // Column order matters beyond the display, because setSort below addresses "Name" by its index
    // 0. The two badge columns don't ask for text sorting, unlike the other four.
    model_->setColumns({
        Column::text(QStringLiteral("Name"), [](const ELBLoadBalancer& lb) { return qs(lb.loadBalancerName); })
            .sortedByText()
            .medium()
            .oneLine()
            .widths(150, 200),
        Column::badgeColumn(QStringLiteral("Type"),
                            [](const ELBLoadBalancer& lb) -> std::optional<CellBadge> {
                                // Type and state cells use the same helpers as the inspector's
                                // badges, so a load balancer has the same label and colour in both
                                // places.
                                return CellBadge::capsule(typeBadgeText(lb.type), typeBadgeColor(lb.type));
                            })
            .widths(60, 70),
        Column::badgeColumn(QStringLiteral("State"),
                            [](const ELBLoadBalancer& lb) -> std::optional<CellBadge> {
                                return CellBadge::dot(stateLabel(lb.state), stateColor(lb.state));
                            })
            .widths(80, 110),
        Column::text(QStringLiteral("DNS Name"), [](const ELBLoadBalancer& lb) { return qs(lb.dnsName); })
            .sortedByText()
            .oneLine()
            .widths(150, 250),
        Column::text(QStringLiteral("Scheme"), [](const ELBLoadBalancer& lb) { return qs(lb.scheme); })
            .sortedByText()
            .oneLine()
            .widths(80, 110),
        Column::text(QStringLiteral("VPC"), [](const ELBLoadBalancer& lb) { return qs(lb.vpcId); })
            .sortedByText()
            .oneLine()
            .widths(100, 130),
    });
    // The header shows Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    detail_ = new ELBLoadBalancerDetailView(vm_);
    // Needs model_ and detail_ to exist already. The setter is passed as a member pointer, which
    // lets the frame fill the inspector without knowing its class.
    frame_->bind(vm_, model_, detail_, &ELBLoadBalancerDetailView::setLoadBalancer);
    followSelectedContext(app_, *frame_, *vm_);
}

}  // namespace pelko

#include "moc_ELBLoadBalancerListView.cpp"
