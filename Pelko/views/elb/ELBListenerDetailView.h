#pragma once
// The inspector of the listener screen: the listener's protocol and port as its title, "Delete"
// after the "Delete Listener" confirmation, its properties with a copy button for the ARN, and its
// default actions. Every action goes through the list's ELBListenerViewModel, which reloads the
// listeners afterwards.

#include "Pelko/models/elb/ELBListener.h"
#include "Pelko/views/frame/DeleteOnlyInspector.h"

#include <optional>

namespace pelko {

class ELBListenerViewModel;

class ELBListenerDetailView : public DeleteOnlyInspector {
    Q_OBJECT
public:
    static constexpr const char* kDeleteMessage =
        "Are you sure you want to delete this listener? This action cannot be undone.";

    explicit ELBListenerDetailView(ELBListenerViewModel* viewModel, QWidget* parent = nullptr);

    void setListener(const ELBListener& listener);
    const std::optional<ELBListener>& listener() const { return listener_; }

    void confirmDelete() override;

    // The blocks of the default actions, in the listener's order (none when it has none).
    QList<QWidget*> actionBlocks() const;

private:
    ELBListenerViewModel* vm_;
    std::optional<ELBListener> listener_;
};

}  // namespace pelko
