#pragma once
// The inspector of the EC2 instance screen: the selected instance's name, id and state, the action
// buttons, its properties (type and price, zone, addresses, links to its VPC, subnet, machine
// image, key pair, IAM role and volumes, platform, architecture, termination protection, launch
// time) and its tags.
//
//   auto* detail = new EC2DetailView(vm, app);
//   detail->setActionButtons(new EC2ActionButtons(...));   // placed between the two dividers
//   frame->setInspectorWidget(detail);                     // the frame scrolls it
//
// The view follows the view model's selectedInstance() by itself and shows nothing while there is
// none. Whenever it starts showing another instance that is not terminated it loads that
// instance's termination protection; for a terminated instance the switch is not shown (nothing is
// loaded, and an earlier value would belong to another instance). The switch always shows the view
// model's value: flipping it only asks the view model to change it, and the switch moves once AWS
// accepted the change. The switch, "Add Tag" and the tag delete buttons are disabled while any
// instance action runs and for a terminated instance. Links set the application's
// pendingNavigation.

#include "Pelko/models/ec2/EC2Instance.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace pelko {

class AppViewModel;
class BusyIndicator;
class CopyButton;
class EC2ViewModel;
class NavigationItem;
class PropertyRow;
class ResourceLinkButton;
class StatusBadgeView;
class TagSection;


class EC2DetailView : public ResourceInspector {
    Q_OBJECT
public:
    EC2DetailView(EC2ViewModel* viewModel, AppViewModel* app, QWidget* parent = nullptr);
    ~EC2DetailView() override;

    // Places the instance's action buttons between the header and the properties (replacing and
    // deleting earlier ones). The view takes ownership.
    void setActionButtons(QWidget* buttons);
    QWidget* actionButtons() const { return actionButtons_; }

    // The instance shown; none while the view model has no single selected instance.
    const std::optional<EC2Instance>& instance() const { return instance_; }

    // ---- For tests and the screen.
    QString titleText() const;
    QLabel* instanceIdLabel() const { return idLabel_; }
    CopyButton* copyInstanceIdButton() const { return copyId_; }
    // The instance's state (in place of the header's capsule).
    StatusBadgeView* statusBadge() const { return badge_; }
    // The block with this label ("Public IP", "VPC ID", "Volumes"...); nullptr when not shown.
    QWidget* block(const QString& label) const;
    PropertyRow* propertyRow(const QString& label) const;
    // The link of a link row; nullptr when the value is missing (the row shows "-").
    ResourceLinkButton* link(const QString& label) const;
    QList<ResourceLinkButton*> volumeLinks() const;
    // The price tag beside the instance type; empty when the type has no price.
    QString priceTagText() const;
    QCheckBox* terminationSwitch() const { return protectionSwitch_; }
    BusyIndicator* terminationSpinner() const { return protectionSpinner_; }

private:
    void syncInstance();
    void rebuildProperties();
    void refreshProtection();
    void refreshTags();
    void onProtectionFlipped(bool wanted);
    void navigate(NavigationItem item, const QString& identifier);
    bool isTerminated() const;
    QStringList propertySignature() const;

    QPointer<EC2ViewModel> vm_;
    QPointer<AppViewModel> app_;
    std::optional<EC2Instance> instance_;
    QStringList shownSignature_;

    QWidget* content_;
    CopyButton* copyId_;
    StatusBadgeView* badge_;
    QVBoxLayout* actionsLayout_;
    QWidget* actionButtons_ = nullptr;
    QWidget* propertiesHost_;
    QVBoxLayout* propertiesLayout_;
    QWidget* protectionBlock_;
    QCheckBox* protectionSwitch_;
    BusyIndicator* protectionSpinner_;
    QLabel* priceTag_ = nullptr;
};

}  // namespace pelko
