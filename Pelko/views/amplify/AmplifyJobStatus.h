#pragma once
// How the job screen shows a build's status, type and duration, in the table and the inspector
// alike: the status as a dot in its colour beside its label, the type by its label, and the time a
// job or step took as "%dm %ds".

#include "Pelko/models/amplify/AmplifyJob.h"
#include "Pelko/views/frame/TableModel.h"

#include <QString>

namespace pelko {

class StatusBadgeView;

// The status as a table cell: the dot and the label.
CellBadge jobStatusCell(const AmplifyJob::JobStatus& status);
// The status as a widget: an 8 by 8 dot in the status colour, 6 px before the label.
StatusBadgeView* jobStatusIndicator(const AmplifyJob::JobStatus& status);

// The duration cell of a job: the duration once it has ended, "In progress" while it runs
// (orange), "-" before it started (secondary).
QString jobDurationCellText(const AmplifyJob& job);
std::optional<SystemColor> jobDurationCellColor(const AmplifyJob& job);
CellTone jobDurationCellTone(const AmplifyJob& job);

}  // namespace pelko
