/*
 * Shows one ECS service in an inspector panel and offers two actions on it. The sections are laid
 * out once from an empty service, and setService later stores a copy and refreshes the values in
 * place. The actions take different paths: a new desired count is only requested by a signal that
 * the screen answers, while a deletion is confirmed here and goes straight to the view model. Both
 * read the stored copy, so neither does anything before the first setService.
 */
#include "Pelko/views/ecs/ECSServiceDetailView.h"

#include "Pelko/viewmodels/ecs/ECSServiceViewModel.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

// The task definition appears by its name, as in the table, while the service and its cluster
// appear by full ARN.
PropertyRowList::Entries propertyRows(const ECSServiceResource& s) {
    return {{QStringLiteral("ARN"), qs(s.serviceArn)},
            {QStringLiteral("Name"), qs(s.serviceName)},
            {QStringLiteral("Cluster ARN"), qs(s.clusterArn)},
            {QStringLiteral("Task Definition"), qs(s.taskDefinitionName())},
            {QStringLiteral("Launch Type"), qs(s.launchType)},
            {QStringLiteral("Platform Version"), qs(s.platformVersion)},
            {QStringLiteral("Scheduling Strategy"), qs(s.schedulingStrategy)},
            {QStringLiteral("Deployment Controller"), qs(s.deploymentController)}};
}

PropertyRowList::Entries countRows(const ECSServiceResource& s) {
    return {{QStringLiteral("Desired"), QString::number(s.desiredCount)},
            {QStringLiteral("Running"), QString::number(s.runningCount)},
            {QStringLiteral("Pending"), QString::number(s.pendingCount)}};
}

// A service without a creation time shows "-"; the date is read only after that test. The format
// is the one of the table's "Created" column.
PropertyRowList::Entries timelineRows(const ECSServiceResource& s) {
    return {{QStringLiteral("Created At"), s.createdAt ? abbreviatedDateTime(*s.createdAt) : QStringLiteral("-")}};
}

}  // namespace

ECSServiceDetailView::ECSServiceDetailView(ECSServiceViewModel* viewModel, QWidget* parent)
    : ResourceInspector(viewModel, parent),
      vm_(viewModel),
      update_(actionButton(QStringLiteral("number"), QStringLiteral("Update Desired Count"),
                           QStringLiteral("updateDesiredCountButton"))),
      delete_(actionButton(QStringLiteral("trash.fill"), QStringLiteral("Delete"), QStringLiteral("deleteButton"))) {
    addHeader({.status = true});
    setObjectName(QStringLiteral("ecsServiceDetailView"));
    addActions({update_, delete_});
    // The empty service only supplies the labels and first values; service_ stays unset, so the
    // buttons still have nothing to act on.
    const ECSServiceResource none;
    properties_.add(addInspectorSection(column(), QStringLiteral("Properties")), propertyRows(none), {QStringLiteral("ARN")});
    column()->addWidget(horizontalDivider());
    counts_.add(addInspectorSection(column(), QStringLiteral("Counts")), countRows(none));
    column()->addWidget(horizontalDivider());
    timeline_.add(addInspectorSection(column(), QStringLiteral("Timeline")), timelineRows(none));
    // Added last, so spare height collects below the sections instead of spreading them apart.
    column()->addStretch(1);
    connect(update_, &QPushButton::clicked, this, [this] {
        // Hands out the whole service, because the receiver needs both its name and its current
        // desired count.
        if (service_) emit updateDesiredCountRequested(*service_);
    });
    connect(delete_, &QPushButton::clicked, this, &ECSServiceDetailView::confirmDelete);
}

void ECSServiceDetailView::setService(const ECSServiceResource& service) {
    service_ = service;
    showHeader(qs(service.serviceName), qs(service.status), service.statusColor());
    properties_.setValues(propertyRows(service));
    counts_.setValues(countRows(service));
    timeline_.setValues(timelineRows(service));
}

// The question and the callback use one copy of the name, taken now. Selecting another service
// while the question is open therefore can't change which one is deleted.
void ECSServiceDetailView::confirmDelete() {
    if (!service_) return;
    const QString name = qs(service_->serviceName);
    confirm(QStringLiteral("Delete Service"),
            QStringLiteral("Are you sure you want to force-delete service \"%1\"? This will stop all running tasks "
                           "and cannot be undone.")
                .arg(name),
            QStringLiteral("Delete"), [vm = vm_, name] { vm->deleteService(name); });
}

}  // namespace pelko

#include "moc_ECSServiceDetailView.cpp"
