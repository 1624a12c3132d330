#pragma once
// The inspector of the machine-image screen: the image's display name, id and state, "Deregister"
// (after the "Deregister AMI?" confirmation), its properties with a copy button for the id, and
// its tags with adding and deleting. It changes nothing itself: every action goes through the
// list's AMIViewModel, which also updates the list and the selection afterwards.
//
// The widgets live as long as the inspector: showing another image (or the same image after a tag
// change) only changes their texts, so an open tag editor stays open and a copy mark runs out.

#include "Pelko/models/ec2/AMI.h"

#include <QPointer>
#include <QString>
#include "Pelko/views/frame/ResourceInspector.h"

#include <QWidget>

#include <optional>

class QLabel;
class QMessageBox;
class QPushButton;

namespace pelko {

class AMIViewModel;
class BusyIndicator;
class CopyButton;
class PropertyRow;
class StatusBadgeView;
class TagSection;

class AMIDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit AMIDetailView(AMIViewModel* viewModel, QWidget* parent = nullptr);

    void setImage(const AMI& ami);
    const std::optional<AMI>& image() const { return ami_; }

    // Opens the "Deregister AMI?" confirmation (what "Deregister" does).
    void confirmDeregister();

    // ---- For tests and keyboard access.
    StatusBadgeView* stateBadge() const { return badge_; }
    QPushButton* deregisterButton() const { return deregister_; }
    CopyButton* copyImageIdButton() const;
    // The deregistration confirmation while it is open.
    QMessageBox* deregisterConfirmation() const;

private:
    void refreshBusy();

    AMIViewModel* vm_;
    std::optional<AMI> ami_;
    StatusBadgeView* badge_;
    QPushButton* deregister_;
    std::vector<PropertyRow*> rows_;
};

}  // namespace pelko
