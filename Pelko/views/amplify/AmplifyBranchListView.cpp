#include "Pelko/views/amplify/AmplifyBranchListView.h"

#include "Pelko/viewmodels/amplify/AmplifyBranchViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/amplify/AmplifyBranchDetailView.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ParentPager.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"

#include <QComboBox>
#include <QPointer>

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
    frame_->addHeaderWidget(appBar_);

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
    offerProfileManagement(app_, *frame_);
    frame_->setOnRefresh([this] { reload(); });

    connect(appBar_, &ParentPickerBar::parentChosen, this, [this](const QString& id) { vm_->setSelectedAppId(id); });
    connect(vm_, &AmplifyBranchViewModel::appsChanged, this, &AmplifyBranchListView::rebuildPicker);
    connect(vm_, &AmplifyBranchViewModel::isLoadingAppsChanged, this, [this] {
        const bool loading = vm_->isLoadingApps();
        appBar_->setLoading(loading);
        frame_->setRefreshBlocked(loading);
    });
    connect(vm_, &AmplifyBranchViewModel::selectedAppIdChanged, this, [this] {
        rebuildPicker();
        refreshContent();
        // Picking an app shows a hidden inspector again for its branches.
        if (!vm_->selectedAppId().isEmpty()) frame_->setShowInspector(true);
    });

    onSelectedContextChanged(app_, this, [this] { loadSelectedContext(app_, *vm_); });

    rebuildPicker();
    refreshContent();
    loadSelectedContext(app_, *vm_);
}

QComboBox* AmplifyBranchListView::appPicker() const {
    return appBar_->picker();
}

void AmplifyBranchListView::reload() {
    QPointer<AmplifyBranchListView> self(this);
    loadSelectedContext(app_, *vm_, [self] {
        if (self) self->vm_->loadBranches();
    });
}

void AmplifyBranchListView::rebuildPicker() {
    QList<QPair<QString, QString>> choices;
    for (const AmplifyApp& app : vm_->apps()) choices.append({qs(app.name), qs(app.appId)});
    appBar_->setLabelledChoices(choices, vm_->selectedAppId());
}

void AmplifyBranchListView::refreshContent() {
    if (vm_->selectedAppId().isEmpty()) {
        frame_->showCustomPlaceholder(QStringLiteral("antenna.radiowaves.left.and.right"), QStringLiteral("Select an App"),
                                      QStringLiteral("Choose an Amplify app to browse its branches."));
    } else {
        frame_->clearCustomPlaceholder();
    }
}

}  // namespace pelko
