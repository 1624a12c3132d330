#pragma once
// The inspector of one build job: "Job " and its id, the id with a copy button and the status;
// "Stop Build" while the job can still be stopped; the job's steps as cards (status, duration, a
// "View Logs" link for a web address, the failure reason); and the job's properties.

#include "Pelko/models/amplify/AmplifyJob.h"

#include "Pelko/views/frame/ResourceInspector.h"

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace pelko {

class AmplifyJobViewModel;
class AppViewModel;
class BusyIndicator;
class CopyButton;
class StatusBadgeView;

class AmplifyJobDetailView : public ResourceInspector {
    Q_OBJECT
public:
    AmplifyJobDetailView(AppViewModel& app, AmplifyJobViewModel* vm, QWidget* parent = nullptr);

    void setJob(const AmplifyJob& job);

    CopyButton* copyIdButton() const { return copy_; }
    StatusBadgeView* statusIndicator() const { return status_; }
    // nullptr while the shown job cannot be stopped.
    QPushButton* stopButton() const { return stop_; }
    BusyIndicator* actionIndicator() const { return stopBusy_; }
    // The step cards, the loading line or the "No steps available" line.
    QWidget* stepsContent() const { return steps_; }

private:
    void rebuild();
    void rebuildSteps();
    void refreshBusy();
    void confirmStop();

    AppViewModel& app_;
    AmplifyJobViewModel* vm_;
    std::optional<AmplifyJob> job_;
    CopyButton* copy_;
    StatusBadgeView* status_;
    QPushButton* stop_ = nullptr;
    BusyIndicator* stopBusy_ = nullptr;
    QVBoxLayout* stepsHost_ = nullptr;
    QWidget* steps_ = nullptr;
};

}  // namespace pelko
