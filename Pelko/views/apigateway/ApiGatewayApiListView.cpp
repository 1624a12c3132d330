/*
 * Assembles the APIs screen from a view model, a table model, an inspector and a frame, and joins
 * them. The frame's bind call connects the three others, with setApi as the way an API reaches the
 * inspector. The one reaction this class adds itself is to bring the inspector back on a
 * selection. The profile and region are followed last, when the table and inspector are already in
 * place for whatever that sets off.
 */
#include "Pelko/views/apigateway/ApiGatewayApiListView.h"

#include "Pelko/viewmodels/apigateway/ApiGatewayApiViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/apigateway/ApiGatewayApiDetailView.h"
#include "Pelko/views/apigateway/ApiGatewayBadges.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/TableModel.h"

namespace pelko {

// The view model and the frame come first because the columns, the inspector and the binding all
// need them; as children of this widget they are deleted with it.
ApiGatewayApiListView::ApiGatewayApiListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new ApiGatewayApiViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("APIs"),
                              .searchPlaceholder = QStringLiteral("Search APIs..."),
                              .loadingText = QStringLiteral("Loading APIs..."),
                              .refreshToolTip = QStringLiteral("Refresh APIs"),
                              .emptySymbol = QStringLiteral("point.3.connected.trianglepath.dotted"),
                              .emptyTitle = QStringLiteral("No APIs"),
                              .emptyDescription = QStringLiteral("No API Gateway APIs found in this region.")});

    using Column = TableColumn<ApiGatewayApi>;
    model_ = new ListTableModel<ApiGatewayApi>(vm_->idOf(), this);
    // Name has to stay the first column, since setSort below addresses it by index 0. Its sort key
    // is a reference to the stored string, so the written return type matters: without it the
    // lambda would return a copy. The description's text and tone repeat the same emptiness test,
    // so that "-" always comes in the secondary tone.
    model_->setColumns({
        Column::text(QStringLiteral("Name"), [](const ApiGatewayApi& a) { return qs(a.name); })
            .sortedByPlainText([](const ApiGatewayApi& a) -> const std::string& { return a.name; })
            .medium()
            .oneLine()
            .widths(150, 220),
        Column::badgeColumn(QStringLiteral("Protocol Type"),
                            [](const ApiGatewayApi& a) -> std::optional<CellBadge> { return protocolTypeBadge(a.protocolType); })
            .widths(80, 110),
        Column::text(QStringLiteral("API Endpoint"), [](const ApiGatewayApi& a) { return qs(a.apiEndpoint); })
            .oneLine()
            .widths(200, 300),
        Column::text(QStringLiteral("Description"),
                     [](const ApiGatewayApi& a) { return a.description.empty() ? QStringLiteral("-") : qs(a.description); })
            .toned([](const ApiGatewayApi& a) { return a.description.empty() ? CellTone::secondary : CellTone::primary; })
            .oneLine()
            .widths(120, 180),
        optionalDateColumn<ApiGatewayApi>(QStringLiteral("Created"), &ApiGatewayApi::createdDate, longDateText, 90, 120)
            .oneLine(),
    });
    // The header shows Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    // The inspector shares the list's view model, so a deletion confirmed there goes through the
    // object that also supplies the table.
    detail_ = new ApiGatewayApiDetailView(vm_);
    frame_->setInspectorWidths(280, 320, 400);
    frame_->bind(vm_, model_, detail_, &ApiGatewayApiDetailView::setApi);
    // Selecting a row shows the inspector again, whether or not the user had hidden it.
    connect(vm_, &ListViewModelBase::selectedIdsChanged, this, [this] {
        // The signal can also report a cleared selection. The test leaves the inspector as the
        // user set it in that case.
        if (!vm_->selectedId().isEmpty()) frame_->setShowInspector(true);
    });
    followSelectedContext(app_, *frame_, *vm_);
}

}  // namespace pelko

#include "moc_ApiGatewayApiListView.cpp"
