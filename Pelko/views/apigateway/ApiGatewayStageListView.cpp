/*
 * Puts the stages screen together: a table, an inspector and an API picker that share one stage
 * view model. The constructor first gives the frame its texts and the table its columns, then
 * binds the inspector through setStage and attaches the picker last. What happens later runs
 * through those connections, and the remaining methods reach the picker bar's widgets.
 */
#include "Pelko/views/apigateway/ApiGatewayStageListView.h"

#include "Pelko/viewmodels/apigateway/ApiGatewayStageViewModel.h"
#include "Pelko/views/apigateway/ApiGatewayApiPicker.h"
#include "Pelko/views/apigateway/ApiGatewayBadges.h"
#include "Pelko/views/apigateway/ApiGatewayStageDetailView.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/TableModel.h"

namespace pelko {

// The view model and the frame get this view as parent, so Qt deletes them with it. app is held by
// reference and must live longer than the view.
ApiGatewayStageListView::ApiGatewayStageListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new ApiGatewayStageViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Stages"),
                              .searchPlaceholder = QStringLiteral("Filter stages..."),
                              .loadingText = QStringLiteral("Loading stages..."),
                              .refreshToolTip = QStringLiteral("Refresh"),
                              .emptySymbol = QStringLiteral("flowchart"),
                              .emptyTitle = QStringLiteral("No Stages"),
                              .emptyDescription = QStringLiteral("No stages found for this API.")});

    // No column sorts: the stages keep the service's order.
    using Column = TableColumn<ApiGatewayStage>;
    // The id function comes from the view model, so both sides use the same key for a stage.
    model_ = new ListTableModel<ApiGatewayStage>(vm_->idOf(), this);
    model_->setColumns({
        Column::text(QStringLiteral("Stage Name"), [](const ApiGatewayStage& s) { return qs(s.stageName); })
            .medium()
            .oneLine()
            .widths(120, 180),
        Column::badgeColumn(QStringLiteral("Auto Deploy"),
                            [](const ApiGatewayStage& s) -> std::optional<CellBadge> { return enabledBadge(s.autoDeploy); })
            .widths(80, 110),
        Column::text(QStringLiteral("Deployment ID"), [](const ApiGatewayStage& s) { return qs(s.deploymentId); })
            .mono()
            .oneLine()
            .widths(100, 160),
        optionalDateColumn<ApiGatewayStage>(QStringLiteral("Last Updated"), &ApiGatewayStage::lastUpdatedDate,
                                            abbreviatedDateTime, 120, 160)
            .oneLine(),
        Column::badgeColumn(QStringLiteral("Managed"),
                            [](const ApiGatewayStage& s) -> std::optional<CellBadge> {
                                // The optional return type would allow a cell without a badge, but
                                // this column returns one for every stage, managed or not.
                                return yesNoBadge(s.apiGatewayManaged, SystemColor::blue);
                            })
            .widths(60, 80),
    });

    // The inspector gets the same view model as the table, so a deletion confirmed there runs on
    // the view model that supplies the rows.
    detail_ = new ApiGatewayStageDetailView(vm_);
    frame_->setInspectorWidths(280, 320, 400);
    frame_->bind(vm_, model_, detail_, &ApiGatewayStageDetailView::setStage);
    // The returned bar is kept because apiPicker() and apiSpinner() read their widgets from it, so
    // neither can be called before this line has run.
    apiBar_ = wireApiPicker(app_, *frame_, vm_, QStringLiteral("Choose an API to browse its stages."));
}

QComboBox* ApiGatewayStageListView::apiPicker() const {
    return apiBar_->picker();
}

BusyIndicator* ApiGatewayStageListView::apiSpinner() const {
    return apiBar_->spinner();
}

}  // namespace pelko

#include "moc_ApiGatewayStageListView.cpp"
