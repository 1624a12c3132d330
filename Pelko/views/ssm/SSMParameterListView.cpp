#include "Pelko/views/ssm/SSMParameterListView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/ssm/SSMParameterViewModel.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/ssm/CreateSSMParameterSheet.h"
#include "Pelko/views/ssm/SSMParameterDetailView.h"
#include "Pelko/views/ssm/SSMParameterValueTab.h"

namespace pelko {

SSMParameterListView::SSMParameterListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new SSMParameterViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Parameters"),
                              .searchPlaceholder = QStringLiteral("Search parameters..."),
                              .loadingText = QStringLiteral("Loading parameters..."),
                              .refreshToolTip = QStringLiteral("Refresh parameters"),
                              .emptySymbol = QStringLiteral("list.bullet.rectangle.portrait"),
                              .emptyTitle = QStringLiteral("No Parameters"),
                              .emptyDescription = QStringLiteral("No SSM parameters found in this region.")});

    using Column = TableColumn<SSMParameter>;
    model_ = new ListTableModel<SSMParameter>(vm_->idOf(), this);
    model_->setColumns({
        plainTextColumn<SSMParameter>(QStringLiteral("Name"), &SSMParameter::name, 150, 200, false).medium().oneLine(),
        Column::badgeColumn(QStringLiteral("Type"),
                            [](const SSMParameter& p) -> std::optional<CellBadge> {
                                return CellBadge::capsule(qs(SSMParameter::displayName(p.type)),
                                                          systemColor(SSMParameter::color(p.type)));
                            })
            .widths(80, 110),
        Column::text(QStringLiteral("Tier"), [](const SSMParameter& p) { return qs(p.tier); }).oneLine().widths(70, 90),
        Column::text(QStringLiteral("Version"), [](const SSMParameter& p) { return QString::number(p.version); })
            .oneLine()
            .widths(60, 70),
        optionalDateColumn<SSMParameter>(QStringLiteral("Last Modified"), &SSMParameter::lastModifiedDate,
                                         abbreviatedDateTime, 120, 150)
            .oneLine(),
    });
    // The header shows Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    detail_ = new SSMParameterDetailView(vm_);
    valueTab_ = new SSMParameterValueTab(vm_);
    frame_->setBottomPanel(valueTab_);
    frame_->setTopRatio(0.5);
    frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Create parameter"), [this] { openCreateSheet(); });

    frame_->bind(vm_, model_, detail_, &SSMParameterDetailView::setParameter);
    followSelectedContext(app_, *frame_, *vm_);
}

void SSMParameterListView::openCreateSheet() {
    if (createSheet_) createSheet_->close();
    // Every opening starts from empty fields and the type "String".
    createSheet_ = new CreateSSMParameterSheet(vm_, window());
    createSheet_->open();
}

}  // namespace pelko

#include "moc_SSMParameterListView.cpp"
