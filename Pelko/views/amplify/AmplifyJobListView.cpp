/*
 * Builds the job screen and keeps its branch picker, placeholder and start button in step with the
 * view model. A branch choice is only written to the view model; its change signals then lead to
 * small refresh methods that read the current app, branch and action state back from it. The
 * widget keeps no copy of the selection, so those methods can be called repeatedly and in any
 * order. Starting a build passes through a confirmation, after which the selection is checked
 * again.
 */
#include "Pelko/views/amplify/AmplifyJobListView.h"

#include "Pelko/viewmodels/amplify/AmplifyJobViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/amplify/AmplifyJobDetailView.h"
#include "Pelko/views/amplify/AmplifyJobStatus.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ParentPager.h"
#include "Pelko/views/frame/TableModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QToolButton>

namespace pelko {

// The view model and the frame are made in the initializer list because everything below uses
// them. Both have this widget as their QObject parent, which deletes them with it.
AmplifyJobListView::AmplifyJobListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new AmplifyJobViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Jobs"),
                              .searchPlaceholder = QStringLiteral("Filter jobs..."),
                              .loadingText = QStringLiteral("Loading jobs..."),
                              .refreshToolTip = QStringLiteral("Refresh"),
                              .emptySymbol = QStringLiteral("hammer"),
                              .emptyTitle = QStringLiteral("No Jobs"),
                              .emptyDescription = QStringLiteral("No build jobs found for this branch.")});

    start_ = new QToolButton;
    start_->setObjectName(QStringLiteral("startBuildButton"));
    start_->setText(QStringLiteral("Start Build"));
    start_->setIcon(pelkoIcon(QStringLiteral("play.fill")));
    start_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    start_->setToolTip(QStringLiteral("Start a new build"));
    start_->setAutoRaise(true);
    frame_->addToolbarWidget(start_);
    connect(start_, &QToolButton::clicked, this, &AmplifyJobListView::confirmStart);

    // Both pickers in one bar.
    appBar_ = new ParentPickerBar(QStringLiteral("App:"), QStringLiteral("App"), QStringLiteral("Select an app..."));
    appBar_->setObjectName(QStringLiteral("appBar"));
    appBar_->picker()->setObjectName(QStringLiteral("appPicker"));
    branchBar_ = new ParentPickerBar(QStringLiteral("Branch:"), QStringLiteral("Branch"),
                                     QStringLiteral("Select a branch..."));
    branchBar_->setObjectName(QStringLiteral("branchBar"));
    branchBar_->picker()->setObjectName(QStringLiteral("branchPicker"));
    auto* pickers = new QWidget;
    auto* row = new QHBoxLayout(pickers);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Stretch 0 against 1: spare width goes to the branch bar, while the app bar stays at its
    // preferred width.
    row->addWidget(appBar_, 0);
    row->addWidget(branchBar_, 1);
    frame_->addHeaderWidget(pickers);

    // Jobs keep the API's order: no column sorts.
    using Column = TableColumn<AmplifyJob>;
    model_ = new ListTableModel<AmplifyJob>(vm_->idOf(), this);
    // The commit cell is held to one line, so its tooltip carries the whole message. The three
    // duration callbacks read the same start and end times and have to agree: a job with a start
    // and no end gives "In progress", the primary tone and orange.
    model_->setColumns({
        Column::text(QStringLiteral("Job ID"), [](const AmplifyJob& j) { return qs(j.jobId); }).mono().widths(60, 80),
        Column::badgeColumn(QStringLiteral("Status"), [](const AmplifyJob& j) { return jobStatusCell(j.status); })
            .widths(80, 120),
        Column::text(QStringLiteral("Type"), [](const AmplifyJob& j) { return qs(j.jobType.label()); }).widths(60, 80),
        Column::text(QStringLiteral("Commit"), [](const AmplifyJob& j) { return qs(j.commitMessage); })
            .oneLine()
            .tip([](const AmplifyJob& j) { return qs(j.commitMessage); })
            .widths(120, 200),
        optionalDateColumn<AmplifyJob>(QStringLiteral("Started"), &AmplifyJob::startTime, abbreviatedDateTime, 120, 160),
        Column::text(QStringLiteral("Duration"), [](const AmplifyJob& j) { return jobDurationCellText(j); })
            .toned([](const AmplifyJob& j) { return jobDurationCellTone(j); })
            .colored([](const AmplifyJob& j) { return jobDurationCellColor(j); })
            .widths(80, 100),
    });

    // The inspector gets the list's own view model, so both work on one selection and one action
    // state.
    detail_ = new AmplifyJobDetailView(app_, vm_);
    frame_->bind(vm_, model_, detail_, &AmplifyJobDetailView::setJob);
    // Selecting a job keeps an inspector the user hid hidden; choosing an app shows it.
    frame_->setSelectionShowsInspector(false);
    frame_->setInspectorWidths(280, 380, 500);
    // Refresh keeps the chosen branch while it is still listed, then reads its jobs again.
    wireParentPicker(app_, *frame_, appBar_, vm_,
                     {QStringLiteral("antenna.radiowaves.left.and.right"), QStringLiteral("Select an App"),
                      QStringLiteral("Choose an Amplify app and branch to view jobs.")});

    // Nothing is refreshed here. The selectedBranchNameChanged handler below does that, so a
    // branch set by other code takes the same path as one picked by the user.
    connect(branchBar_, &ParentPickerBar::parentChosen, this,
            [this](const QString& name) { vm_->setSelectedBranchName(name); });
    connect(vm_, &AmplifyJobViewModel::branchesChanged, this, [this] {
        branchBar_->setLoading(vm_->isLoadingBranches());
        rebuildBranchPicker();
    });
    // After the wiring's own: with an app chosen, the content asks for a branch.
    connect(&vm_->parentChoices(), &ParentChoices::chosenChanged, this, [this] {
        // Qt runs directly connected slots in the order of their connection, so this connection
        // has to stay below wireParentPicker. Made earlier, the branch prompt could be replaced by
        // what the wiring does for the same signal.
        rebuildBranchPicker();
        refreshContent();
        refreshStartButton();
    });
    connect(vm_, &AmplifyJobViewModel::selectedBranchNameChanged, this, [this] {
        rebuildBranchPicker();
        refreshContent();
        refreshStartButton();
    });
    // A running action affects only the button; the pickers and the placeholder do not depend on
    // it.
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &AmplifyJobListView::refreshStartButton);

    // The handlers above run only on later changes, so the first state is set by hand.
    rebuildBranchPicker();
    refreshContent();
    refreshStartButton();
}

QComboBox* AmplifyJobListView::appPicker() const {
    return appBar_->picker();
}

QComboBox* AmplifyJobListView::branchPicker() const {
    return branchBar_->picker();
}

// Passes the whole branch list and the current choice together, both read from the view model.
// Whether the picker is enabled depends on the app alone: with an app chosen and no branches
// listed it is enabled but has no names to offer.
void AmplifyJobListView::rebuildBranchPicker() {
    QStringList names;
    for (const AmplifyBranch& branch : vm_->branches()) names << qs(branch.branchName);
    branchBar_->setChoices(names, vm_->selectedBranchName());
    branchBar_->picker()->setEnabled(!vm_->selectedAppId().isEmpty());
}

// Handles three states: no app leaves the content alone, an app without a branch shows the branch
// prompt, and both chosen clears the prompt. The early return matters, because going on without an
// app would replace the "Select an App" text with the branch prompt.
void AmplifyJobListView::refreshContent() {
    // Without an app the wiring's placeholder shows.
    if (vm_->selectedAppId().isEmpty()) return;
    if (vm_->selectedBranchName().isEmpty()) {
        frame_->showCustomPlaceholder(QStringLiteral("arrow.triangle.branch"), QStringLiteral("Select a Branch"),
                                      QStringLiteral("Choose a branch to view its build jobs."));
    } else {
        frame_->clearCustomPlaceholder();
    }
}

// The selection decides whether the button is visible, a running action only whether it can be
// pressed. During a build request it therefore stays in place, greyed out.
void AmplifyJobListView::refreshStartButton() {
    start_->setVisible(!vm_->selectedAppId().isEmpty() && !vm_->selectedBranchName().isEmpty());
    // One press, one build: no second start while one runs.
    start_->setEnabled(!vm_->isPerformingAction());
}

void AmplifyJobListView::confirmStart() {
    // The names are copied because the callback needs the values from the moment of asking,
    // whatever is selected by the time the user answers.
    const QString app = vm_->selectedAppId();
    const QString branch = vm_->selectedBranchName();
    // The button's state normally rules these cases out already; the test keeps the method
    // harmless if it is called in another state.
    if (app.isEmpty() || branch.isEmpty() || vm_->isPerformingAction()) return;
    confirmAction(this, QStringLiteral("Start Build?"),
                  QStringLiteral("Start a new build for branch \"") + branch + QStringLiteral("\"?"),
                  QStringLiteral("Start Build"), vm_->whileContextUnchanged([this, app, branch] {
                      // The build is for the branch the confirmation named.
                      if (vm_->selectedAppId() != app || vm_->selectedBranchName() != branch) return;
                      // Another action may have begun while the confirmation was open, so the test
                      // made before asking is repeated.
                      if (vm_->isPerformingAction()) return;
                      // startJob takes no arguments, so the branch cannot be handed to it; that is
                      // why the comparison above comes first. If the user was asked about "main"
                      // and the selection has since moved to "dev", the names differ and nothing
                      // starts.
                      vm_->startJob();
                  }),
                  ConfirmRole::normal);
}

}  // namespace pelko

#include "moc_AmplifyJobListView.cpp"
