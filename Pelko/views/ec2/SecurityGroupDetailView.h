#pragma once
// The inspector of the security-group screen: the group's display name (its Name tag, else its
// group name) and id, "Delete" after the "Delete Security Group?" confirmation, its properties
// (group name, id with its copy button, description, a link to its VPC or "-"), and its tags with
// adding and deleting. Every action goes through the list's SecurityGroupViewModel, which updates
// the list and the selection afterwards; the VPC link sets AppViewModel's pending navigation.

#include "Pelko/models/ec2/SecurityGroup.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <QPointer>
#include <QString>

#include <optional>

class QLabel;
class QMessageBox;
class QPushButton;
class QVBoxLayout;

namespace pelko {

class AppViewModel;
class BusyIndicator;
class PropertyRow;
class ResourceLinkButton;
class SecurityGroupViewModel;
class TagSection;

class SecurityGroupDetailView : public ResourceInspector {
    Q_OBJECT
public:
    SecurityGroupDetailView(AppViewModel& app, SecurityGroupViewModel* viewModel, QWidget* parent = nullptr);

    void setGroup(const SecurityGroup& group);
    const std::optional<SecurityGroup>& group() const { return group_; }

    static QString deleteMessage(const SecurityGroup& group);
    void confirmDelete();

    // ---- For tests and keyboard access.
    QPushButton* deleteButton() const { return delete_; }
    // The VPC link; nullptr for a group without a VPC (which shows "-").
    ResourceLinkButton* vpcLink() const;

private:
    void rebuildProperties();
    void refreshActions();

    AppViewModel& app_;
    SecurityGroupViewModel* vm_;
    std::optional<SecurityGroup> group_;
    QPushButton* delete_;
    QVBoxLayout* propertiesHost_;
    QWidget* properties_ = nullptr;
    QPointer<ResourceLinkButton> vpcLink_;
};

}  // namespace pelko
