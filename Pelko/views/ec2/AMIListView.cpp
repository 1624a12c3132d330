#include "Pelko/views/ec2/AMIListView.h"

#include "Pelko/viewmodels/ec2/AMIViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/ec2/AMIDetailView.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"

namespace pelko {

AMIListView::AMIListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new AMIViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("AMIs"),
                              .searchPlaceholder = QStringLiteral("Search AMIs..."),
                              .loadingText = QStringLiteral("Loading AMIs..."),
                              .refreshToolTip = QStringLiteral("Refresh AMIs"),
                              .emptySymbol = QStringLiteral("opticaldisc.fill"),
                              .emptyTitle = QStringLiteral("No AMIs"),
                              .emptyDescription = QStringLiteral("No AMIs found in this region.")});

    using Column = TableColumn<AMI>;
    model_ = new ListTableModel<AMI>(vm_->idOf(), this);
    model_->setColumns({
        Column::text(QStringLiteral("Name"), [](const AMI& a) { return qs(a.displayName()); })
            .sortedByPlainText([](const AMI& a) { return a.displayName(); })
            .medium()
            .widths(100, 180),
        plainTextColumn<AMI>(QStringLiteral("Image ID"), &AMI::imageId, 140, 180),
        Column::badgeColumn(QStringLiteral("State"),
                            [](const AMI& a) -> std::optional<CellBadge> {
                                return CellBadge::dot(qs(a.state.label()), systemColor(a.state.color()));
                            })
            .widths(80, 100),
        plainTextColumn<AMI>(QStringLiteral("Architecture"), &AMI::architecture, 80, 100, false),
        plainTextColumn<AMI>(QStringLiteral("Platform"), &AMI::platform, 80, 120, false),
        plainTextColumn<AMI>(QStringLiteral("Type"), &AMI::imageType, 60, 80, false),
        // The creation time as AWS wrote it, compared as text.
        plainTextColumn<AMI>(QStringLiteral("Created"), &AMI::creationDate, 120, 160),
    });
    // The header shows Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    detail_ = new AMIDetailView(vm_);
    frame_->setInspectorWidths(280, 350, 450);
    frame_->bind(vm_, model_, detail_, &AMIDetailView::setImage);

    followSelectedContext(app_, *frame_, *vm_, {{NavigationItem::amis}});
}

}  // namespace pelko

#include "moc_AMIListView.cpp"
