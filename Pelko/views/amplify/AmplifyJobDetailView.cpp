#include "Pelko/views/amplify/AmplifyJobDetailView.h"

#include "Pelko/viewmodels/amplify/AmplifyJobViewModel.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/shared/WebAddress.h"
#include "Pelko/views/amplify/AmplifyJobStatus.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/FilledBox.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

QLabel* captionLine(const QString& text) {
    auto* label = plainLabel(text);
    label->setFont(captionFont());
    label->setWordWrap(true);
    return label;
}

QWidget* stepCard(const AmplifyJobStep& step, AppViewModel& app) {
    auto* card = FilledBox::withColumn(4);
    card->setObjectName(QStringLiteral("stepCard"));
    auto* title = new QHBoxLayout;
    title->setSpacing(6);
    title->addWidget(new StatusDot(systemColor(step.status.color())));
    auto* name = plainLabel(qs(step.stepName));
    QFont font = monospacedFont();
    font.setWeight(QFont::Medium);
    name->setFont(font);
    name->setObjectName(QStringLiteral("stepName"));
    title->addWidget(name);
    title->addStretch(1);
    auto* status = captionLine(qs(step.status.label()));
    status->setWordWrap(false);
    status->setObjectName(QStringLiteral("stepStatus"));
    setSecondaryText(status);
    title->addWidget(status);
    card->column()->addLayout(title);

    if (step.startTime && step.endTime) {
        auto* duration = captionLine(qs(amplifyDurationText(*step.startTime, *step.endTime)));
        duration->setObjectName(QStringLiteral("stepDuration"));
        setSecondaryText(duration);
        card->column()->addWidget(duration);
    }
    // Only a web address opens: another scheme (file:, a custom handler) would hand the text to a
    // local program.
    if (step.logUrl && !step.logUrl->empty()) {
        if (const auto url = webAddress(qs(*step.logUrl))) {
            auto* logs = new QToolButton;
            logs->setObjectName(QStringLiteral("viewLogsLink"));
            logs->setText(QStringLiteral("View Logs"));
            logs->setIcon(pelkoIcon(QStringLiteral("doc.text")));
            logs->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            logs->setAutoRaise(true);
            logs->setFont(captionFont());
            logs->setCursor(Qt::PointingHandCursor);
            logs->setToolTip(shownWebAddress(*url));
            QObject::connect(logs, &QToolButton::clicked, logs, [&app, url = *url] { app.openURL(url); });
            card->column()->addWidget(logs, 0, Qt::AlignLeft);
        }
    }
    if (step.statusReason && !step.statusReason->empty()) {
        auto* reason = captionLine(qs(*step.statusReason));
        reason->setObjectName(QStringLiteral("stepReason"));
        setTextColor(reason, systemColor(SystemColor::red));
        card->column()->addWidget(reason);
    }
    return card;
}

}  // namespace

AmplifyJobDetailView::AmplifyJobDetailView(AppViewModel& app, AmplifyJobViewModel* vm, QWidget* parent)
    : ResourceInspector(parent),
      app_(app),
      vm_(vm),
      copy_(new CopyButton(QStringLiteral("Job ID"))),
      status_(new StatusBadgeView) {
    setObjectName(QStringLiteral("amplifyJobDetailView"));
    status_->setObjectName(QStringLiteral("jobStatusIndicator"));
    addHeader({.id = true, .badge = status_, .besideId = copy_});
    addSectionsHost();
    column()->addStretch(1);

    connect(vm_, &AmplifyJobViewModel::jobStepsChanged, this, &AmplifyJobDetailView::rebuildSteps);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &AmplifyJobDetailView::refreshBusy);
}

void AmplifyJobDetailView::setJob(const AmplifyJob& job) {
    job_ = job;
    showHeader(QStringLiteral("Job ") + qs(job.jobId));
    idLabel_->setText(qs(job.jobId));
    copy_->setValue(qs(job.jobId));
    status_->setBadge(qs(job.status.label()), job.status.color());
    rebuild();
}

void AmplifyJobDetailView::rebuild() {
    const AmplifyJob& job = *job_;
    QVBoxLayout* column = replaceSections();
    stop_ = nullptr;
    stopBusy_ = nullptr;
    if (job.isStoppable()) {
        stop_ = new QPushButton(pelkoIcon(QStringLiteral("stop.fill")), QStringLiteral("Stop Build"));
        stop_->setObjectName(QStringLiteral("stopBuildButton"));
        stop_->setAutoDefault(false);
        stopBusy_ = new BusyIndicator(16);
        stopBusy_->setObjectName(QStringLiteral("stopBusyIndicator"));
        connect(stop_, &QPushButton::clicked, this, &AmplifyJobDetailView::confirmStop);
        addActionRow(column, {stop_, stopBusy_});
    }

    auto* stepsSection = addInspectorSection(column, QStringLiteral("Steps"));
    stepsHost_ = new QVBoxLayout;
    stepsHost_->setContentsMargins(0, 0, 0, 0);
    stepsSection->addLayout(stepsHost_);
    steps_ = nullptr;
    rebuildSteps();
    column->addWidget(horizontalDivider());

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    properties->addWidget(propertyRowBody(QStringLiteral("Job ID"), qs(job.jobId)));
    properties->addWidget(propertyRowBody(QStringLiteral("Status"), qs(job.status.label())));
    properties->addWidget(propertyRowBody(QStringLiteral("Type"), qs(job.jobType.label())));
    properties->addWidget(propertyRowBody(QStringLiteral("Commit ID"), qs(job.commitId)));
    properties->addWidget(propertyRowBody(QStringLiteral("Commit Message"), qs(job.commitMessage)));
    properties->addWidget(
        propertyRowBody(QStringLiteral("ARN"), job.jobArn.empty() ? QStringLiteral("-") : qs(job.jobArn)));
    if (job.commitTime)
        properties->addWidget(propertyRowBody(QStringLiteral("Commit Time"), abbreviatedDateTime(*job.commitTime)));
    if (job.startTime)
        properties->addWidget(propertyRowBody(QStringLiteral("Started"), abbreviatedDateTime(*job.startTime)));
    if (job.endTime) properties->addWidget(propertyRowBody(QStringLiteral("Ended"), abbreviatedDateTime(*job.endTime)));
    if (job.startTime && job.endTime)
        properties->addWidget(
            propertyRowBody(QStringLiteral("Duration"), qs(amplifyDurationText(*job.startTime, *job.endTime))));
    refreshBusy();
}

void AmplifyJobDetailView::rebuildSteps() {
    if (!stepsHost_) return;
    if (steps_) {
        stepsHost_->removeWidget(steps_);
        steps_->hide();
        steps_->setParent(nullptr);
        steps_->deleteLater();
    }
    steps_ = new QWidget;
    steps_->setObjectName(QStringLiteral("stepsContent"));
    auto* list = new QVBoxLayout(steps_);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(8);
    if (vm_->isLoadingSteps()) {
        auto* row = new QHBoxLayout;
        row->addWidget(new BusyIndicator(12));
        auto* text = captionLine(QStringLiteral("Loading steps..."));
        setSecondaryText(text);
        row->addWidget(text, 1);
        list->addLayout(row);
    } else if (vm_->jobSteps().empty()) {
        auto* none = captionLine(QStringLiteral("No steps available"));
        none->setObjectName(QStringLiteral("noStepsLabel"));
        setSecondaryText(none);
        list->addWidget(none);
    } else {
        for (const AmplifyJobStep& step : vm_->jobSteps()) list->addWidget(stepCard(step, app_));
    }
    stepsHost_->addWidget(steps_);
}

void AmplifyJobDetailView::refreshBusy() {
    const bool busy = vm_->isPerformingAction();
    if (stop_) stop_->setEnabled(!busy);
    if (stopBusy_) stopBusy_->setVisible(busy);
}

void AmplifyJobDetailView::confirmStop() {
    if (!job_) return;
    const QString jobId = qs(job_->jobId);
    const QString app = vm_->selectedAppId();
    const QString branch = vm_->selectedBranchName();
    confirmAction(this, QStringLiteral("Stop Build?"), QStringLiteral("Are you sure you want to stop job ") + jobId + "?",
                  QStringLiteral("Stop Build"), vm_->whileContextUnchanged([this, jobId, app, branch] {
                      // The job belongs to the app and branch it was shown for.
                      if (vm_->selectedAppId() != app || vm_->selectedBranchName() != branch) return;
                      vm_->stopJob(jobId);
                  }));
}

}  // namespace pelko

#include "moc_AmplifyJobDetailView.cpp"
