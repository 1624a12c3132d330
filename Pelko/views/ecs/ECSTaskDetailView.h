#pragma once
// The inspector of the ECS tasks screen: the task's short id and last status, "Stop Task" after the
// "Stop Task" confirmation, its properties with a copy button for the task ARN, its timeline (stop
// time and reason only when it has them) and its containers (shown only when it has any).

#include "Pelko/models/ecs/ECSTask.h"
#include "Pelko/views/ecs/ECSInspectorText.h"
#include "Pelko/views/frame/ResourceInspector.h"
#include "Pelko/views/frame/PropertyRowList.h"

#include <optional>

namespace pelko {

class ECSTaskViewModel;

class ECSTaskDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit ECSTaskDetailView(ECSTaskViewModel* viewModel, QWidget* parent = nullptr);

    void setTask(const ECSTask& task);
    const std::optional<ECSTask>& task() const { return task_; }
    QPushButton* stopButton() const { return stop_; }
    // The "Containers" section with its divider (hidden when the task has none).
    QWidget* containerSection() const { return containerSection_; }

    // What "Stop Task" does.
    void confirmStop();

private:
    ECSTaskViewModel* vm_;
    std::optional<ECSTask> task_;
    QPushButton* stop_;
    PropertyRowList properties_;
    PropertyRow* startedAt_;
    PropertyRow* stoppedAt_;
    PropertyRow* stoppedReason_;
    QWidget* containerSection_;
    QVBoxLayout* containerHost_;
    QWidget* containers_ = nullptr;
};

}  // namespace pelko
