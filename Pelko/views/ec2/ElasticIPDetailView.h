#pragma once
// The inspector of the Elastic IP screen: the address's display name (its Name tag, else its public
// IP), allocation id and association state, the "Actions" menu ("Associate" with its sheet,
// "Disassociate" after "Disassociate Address?", "Release" after "Release Address?"), its properties
// with a copy button for the allocation id and a link to the associated instance, and its tags with
// adding and deleting. It changes nothing itself: every action goes through the list's
// ElasticIPViewModel, which also updates the list afterwards; the link goes through AppViewModel's
// pending navigation.

#include "Pelko/models/ec2/ElasticIP.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QPointer>
#include <QString>
#include "Pelko/views/frame/ResourceInspector.h"

#include <QWidget>

#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMessageBox;
class QToolButton;

namespace pelko {

class AppViewModel;
class AssociateEIPToInstanceSheet;
class BusyIndicator;
class ElasticIPViewModel;
class PropertyRow;
class ResourceLinkButton;
class StatusBadgeView;
class TagSection;

// The association state of an address, as the inspector's header and the table's "Status" cells
// show it: "Associated" with a green dot while the address has an association id (whatever its
// text), else "Disassociated" with an orange dot.
struct AssociationStatus {
    QString label;
    SystemColor color;
};
AssociationStatus associationStatusLabel(const ElasticIP& address);

class ElasticIPDetailView : public ResourceInspector {
    Q_OBJECT
public:
    ElasticIPDetailView(AppViewModel& app, ElasticIPViewModel* viewModel, QWidget* parent = nullptr);

    void setAddress(const ElasticIP& address);
    const std::optional<ElasticIP>& address() const { return address_; }

    // The Name tag's value when it is not empty, else the public IP.
    static QString displayTitle(const ElasticIP& address);
    static QString disassociateMessage(const ElasticIP& address);
    static QString releaseMessage(const ElasticIP& address);

    // What the menu's items do.
    void openAssociate();
    void confirmDisassociate();
    void confirmRelease();

    // ---- For tests and keyboard access.
    StatusBadgeView* statusBadge() const { return badge_; }
    QToolButton* actionsButton() const { return actions_; }
    QAction* associateAction() const { return associate_; }
    QAction* disassociateAction() const { return disassociate_; }
    QAction* releaseAction() const { return release_; }
    // The instance link; hidden while the address has no instance id ("-" shows instead).
    ResourceLinkButton* instanceLink() const { return instanceLink_; }
    QLabel* noInstanceLabel() const { return noInstance_; }
    AssociateEIPToInstanceSheet* associateSheet() const;

private:
    void refreshActions();

    AppViewModel& app_;
    ElasticIPViewModel* vm_;
    std::optional<ElasticIP> address_;
    StatusBadgeView* badge_;
    QToolButton* actions_;
    QAction* associate_;
    QAction* disassociate_;
    QAction* release_;
    std::vector<PropertyRow*> rows_;
    ResourceLinkButton* instanceLink_;
    QLabel* noInstance_;
    QPointer<AssociateEIPToInstanceSheet> associateSheet_;
};

}  // namespace pelko
