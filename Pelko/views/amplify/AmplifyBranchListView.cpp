#include "Pelko/views/amplify/AmplifyBranchListView.h"

#include "Pelko/viewmodels/amplify/AmplifyBranchViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/amplify/AmplifyBranchDetailView.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ParentPager.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"

#include <QComboBox>

namespace pelko {

AmplifyBranchListView::AmplifyBranchListView(AppViewModel& app, AmplifyBranchViewModel* vm, QWidget* parent)
    : QWidget(parent), app_(app), vm_(vm), frame_(new ListScreenFrame(this)) {
    vm_->setParent(this);
    frame_->fillScreen(this, {.title = QStringLiteral("Branches"),
                              .searchPlaceholder = QStringLiteral("Filter branches..."),
                              .loadingText = QStringLiteral("Loading branches..."),
                              .refreshToolTip = QStringLiteral("Refresh"),
                              .emptySymbol = QStringLiteral("arrow.triangle.branch"),
                              .emptyTitle = QStringLiteral("No Branches"),
                              .emptyDescription = QStringLiteral("No branches found for this app.")});

    appBar_ = new ParentPickerBar(QStringLiteral("App:"), QStringLiteral("App"), QStringLiteral("Select an app..."));
    appBar_->setObjectName(QStringLiteral("appBar"));
    appBar_->picker()->setObjectName(QStringLiteral("appPicker"));

    // Branches keep the API's order: no column sorts.
    using Column = TableColumn<AmplifyBranch>;
    model_ = new ListTableModel<AmplifyBranch>(vm_->idOf(), this);
    model_->setColumns({
        Column::text(QStringLiteral("Branch Name"), [](const AmplifyBranch& b) { return qs(b.branchName); })
            .mono()
            .widths(100, 160),
        Column::badgeColumn(QStringLiteral("Stage"),
                            [](const AmplifyBranch& b) {
                                return CellBadge::dot(qs(b.stage.label()), systemColor(b.stage.color()));
                            })
            .widths(80, 120),
        Column::text(QStringLiteral("Framework"), [](const AmplifyBranch& b) { return qs(b.framework); }).widths(80, 120),
        yesNoColumn<AmplifyBranch>(QStringLiteral("Auto Build"), &AmplifyBranch::enableAutoBuild, 60, 80),
        Column::text(QStringLiteral("Jobs"), [](const AmplifyBranch& b) { return qs(b.totalNumberOfJobs); }).widths(50, 60),
        optionalDateColumn<AmplifyBranch>(QStringLiteral("Updated"), &AmplifyBranch::updateTime, abbreviatedDateTime,
                                          120, 160),
    });

    detail_ = new AmplifyBranchDetailView;
    frame_->bind(vm_, model_, detail_, &AmplifyBranchDetailView::setBranch);
    // Selecting a row keeps an inspector the user hid hidden; picking a parent shows it.
    frame_->setSelectionShowsInspector(false);
    frame_->setInspectorWidths(280, 380, 500);
    wireParentPicker(app_, *frame_, appBar_, vm_,
                     {QStringLiteral("antenna.radiowaves.left.and.right"), QStringLiteral("Select an App"),
                      QStringLiteral("Choose an Amplify app to browse its branches.")});
}

QComboBox* AmplifyBranchListView::appPicker() const {
    return appBar_->picker();
}

}  // namespace pelko

#include "moc_AmplifyBranchListView.cpp"
