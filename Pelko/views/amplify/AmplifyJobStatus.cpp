/*
 * Turns a job's status and its optional start and end times into the text, tone and colour on
 * screen, keeping no state. The duration functions test the same two times separately, so a new
 * case has to be added to each of them that it affects.
 */
#include "Pelko/views/amplify/AmplifyJobStatus.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/SystemColors.h"

namespace pelko {

CellBadge jobStatusCell(const AmplifyJob::JobStatus& status) {
    return CellBadge::dot(qs(status.label()), systemColor(status.color()));
}

StatusBadgeView* jobStatusIndicator(const AmplifyJob::JobStatus& status) {
    auto* indicator = new StatusBadgeView;
    indicator->setObjectName(QStringLiteral("jobStatusIndicator"));
    indicator->setBadge(qs(status.label()), status.color());
    return indicator;
}

// Both times are tested before either is read. An end without a start fails the first test and
// gives "-".
QString jobDurationCellText(const AmplifyJob& job) {
    if (job.startTime && job.endTime) return qs(amplifyDurationText(*job.startTime, *job.endTime));
    if (!job.startTime) return QStringLiteral("-");
    return QStringLiteral("In progress");
}

std::optional<SystemColor> jobDurationCellColor(const AmplifyJob& job) {
    if (job.startTime && !job.endTime) return SystemColor::orange;
    return std::nullopt;
}

CellTone jobDurationCellTone(const AmplifyJob& job) {
    return job.startTime ? CellTone::primary : CellTone::secondary;
}

}  // namespace pelko
