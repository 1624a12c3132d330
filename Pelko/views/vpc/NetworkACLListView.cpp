/*
 * Builds the network ACL table, its inspector and a bottom panel of three tabs, and keeps them on
 * the same selected ACL. A selection reaches the callback passed to the frame's bind, which hands
 * the ACL first to the inspector and then to showRulesAndAssociations. That method fills the three
 * tab models and tells the panel which tabs are empty. The constructor creates the models, tabs
 * and inspector before it calls bind, since the callback uses all of them.
 */
#include "Pelko/views/vpc/NetworkACLListView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/vpc/NetworkACLViewModel.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/vpc/NetworkACLDetailView.h"
#include "Pelko/views/vpc/NetworkColumns.h"
#include "Pelko/views/vpc/NetworkInspector.h"

namespace pelko {

namespace {

using Entry = NetworkACL::Entry;
using Association = NetworkACL::Association;

// The columns of both rule tabs.
ListTableModel<Entry>* rulesModel(QObject* parent) {
    using Column = TableColumn<Entry>;
    // Rows are identified by the entry's UUID and not by its rule number, so the identity does not
    // depend on a value that is shown to the user.
    auto* model = new ListTableModel<Entry>([](const Entry& e) { return qs(e.id.uuidString()); }, parent);
    model->setColumns({
        Column::text(QStringLiteral("Rule #"), [](const Entry& e) { return QStringLiteral("#") + QString::number(e.ruleNumber); })
            .mono()
            .medium()
            .widths(60, 80),
        Column::badgeColumn(QStringLiteral("Action"),
                            [](const Entry& e) -> std::optional<CellBadge> {
                                // Upper case is for display only: "allow" reads "ALLOW". The
                                // colour comes from the entry itself and not from this text.
                                return CellBadge::dot(qs(e.ruleAction).toUpper(), systemColor(e.actionColor()));
                            })
            .widths(60, 80),
        Column::text(QStringLiteral("Protocol"), [](const Entry& e) { return qs(e.protocolName()); }).mono().widths(60, 80),
        Column::text(QStringLiteral("Port Range"), [](const Entry& e) { return qs(e.portRange); }).mono().widths(60, 100),
        Column::text(QStringLiteral("CIDR"), [](const Entry& e) { return qs(e.cidrBlock); }).mono().widths(100, 150),
    });
    // The caller's parent object owns the model, so the plain pointer stays valid as long as that
    // parent lives.
    return model;
}

// Turns a list's size into cell text; an empty list gives "0" and not a blank cell.
QString countText(size_t count) {
    return QString::number(count);
}

}  // namespace

NetworkACLListView::NetworkACLListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      vm_(new NetworkACLViewModel(this)),
      frame_(new ListScreenFrame(this)),
      panel_(new BottomTabPanel) {
    frame_->fillScreen(this, {.title = QStringLiteral("Network ACLs"),
                              .searchPlaceholder = QStringLiteral("Search network ACLs..."),
                              .loadingText = QStringLiteral("Loading network ACLs..."),
                              .refreshToolTip = QStringLiteral("Refresh network ACLs"),
                              .emptySymbol = QStringLiteral("checklist"),
                              .emptyTitle = QStringLiteral("No Network ACLs"),
                              .emptyDescription = QStringLiteral("No network ACLs found in this region.")});

    using Column = TableColumn<NetworkACL>;
    model_ = new ListTableModel<NetworkACL>(vm_->idOf(), this);
    // Column indexes follow this order from 0, so the ACL ID is column 1, which the setSort call
    // below refers to. The three counts are read from the ACL's own lists, the same ones that fill
    // the tabs.
    model_->setColumns({
        nameTagColumn<NetworkACL>(100, 150),
        plainTextColumn<NetworkACL>(QStringLiteral("ACL ID"), &NetworkACL::networkAclId, 140, 180),
        plainTextColumn<NetworkACL>(QStringLiteral("VPC ID"), &NetworkACL::vpcId, 130, 170),
        yesNoColumn<NetworkACL>(QStringLiteral("Default"), &NetworkACL::isDefault, 50, 65),
        Column::text(QStringLiteral("Subnets"), [](const NetworkACL& a) { return countText(a.associations.size()); })
            .widths(50, 65),
        Column::text(QStringLiteral("Inbound"), [](const NetworkACL& a) { return countText(a.inboundRules.size()); })
            .widths(50, 65),
        Column::text(QStringLiteral("Outbound"), [](const NetworkACL& a) { return countText(a.outboundRules.size()); })
            .widths(55, 70),
    });
    // The header shows ACL ID ascending; a load shows the service's order until the user sorts.
    model_->setSort(1, Qt::AscendingOrder);

    // The bottom panel: both rule tabs in the model's order (ascending rule numbers), then the
    // associations with a link to each subnet.
    inboundModel_ = rulesModel(this);
    // Each direction needs a model of its own, because the two tabs hold different rows at the
    // same time; a shared model would show the list set last in both.
    outboundModel_ = rulesModel(this);
    associationsModel_ = new ListTableModel<Association>([](const Association& a) { return qs(a.associationId); }, this);
    associationsModel_->setColumns({
        TableColumn<Association>::text(QStringLiteral("Association ID"), [](const Association& a) { return qs(a.associationId); })
            .mono()
            .widths(150, 220),
        TableColumn<Association>::text(QStringLiteral("Subnet ID"), [](const Association& a) { return qs(a.subnetId); })
            .mono()
            .widths(150, 200),
    });
    inbound_ = new SubTable(inboundModel_);
    outbound_ = new SubTable(outboundModel_);
    associations_ = new SubTable(associationsModel_);
    // Column 1 is the Subnet ID, counted from 0, and its cells become links. The callback gets
    // only a row number and reads the subnet from the model when it is called, so it follows the
    // items set for the current ACL. The navigate function is made once here and kept inside the
    // callback.
    associations_->setCellControls(1, [this, navigate = navigateThrough(app_)](int row) {
        return navigationCell(navigate, NavigationItem::subnets, qs(associationsModel_->itemAt(row).subnetId));
    });
    panel_->setHeaderDivider(true);
    // The index returned for each tab is kept, because setEmptyState and later setState address a
    // tab by it. This also means that the tabs must be added before their empty states are set.
    inboundTab_ = panel_->addTab(QStringLiteral("Inbound Rules"), inbound_);
    outboundTab_ = panel_->addTab(QStringLiteral("Outbound Rules"), outbound_);
    associationsTab_ = panel_->addTab(QStringLiteral("Subnet Associations"), associations_);
    panel_->setEmptyState(inboundTab_, QStringLiteral("checklist"), QStringLiteral("No Inbound Rules"),
                          QStringLiteral("No rules found."));
    panel_->setEmptyState(outboundTab_, QStringLiteral("checklist"), QStringLiteral("No Outbound Rules"),
                          QStringLiteral("No rules found."));
    panel_->setEmptyState(associationsTab_, QStringLiteral("link"), QStringLiteral("No Subnet Associations"),
                          QStringLiteral("No subnet associations found for this network ACL."));
    frame_->setBottomPanel(panel_);
    frame_->setTopRatio(0.5);

    detail_ = new NetworkACLDetailView(app_);
    frame_->setInspectorWidget(detail_);
    frame_->setInspectorWidths(280, 350, 450);
    // A callback is used here in place of a plain setter because one selection feeds both the
    // inspector and the panel. With no selection acl is null: the inspector then keeps the last
    // ACL, and showRulesAndAssociations returns at once.
    frame_->bind(vm_, model_, [this](const NetworkACL* acl) {
        if (acl) detail_->setACL(*acl);
        showRulesAndAssociations(acl);
    });

    // No screen links to network ACLs: a pending request is left to its screen.
    followSelectedContext(app_, *frame_, *vm_);
}

// Brings all three tabs to the given ACL together, whichever tab is open, so switching tabs needs
// no further update. For null the models keep their old rows.
void NetworkACLListView::showRulesAndAssociations(const NetworkACL* acl) {
    if (!acl) return;  // the frame hides the panel
    inboundModel_->setItems(acl->inboundRules);
    outboundModel_->setItems(acl->outboundRules);
    associationsModel_->setItems(acl->associations);
    // The empty flags are set on every selection, in both directions, so that a tab leaves its
    // empty state again. An ACL with two inbound rules, one outbound rule and no associations
    // gives false, false and true: only the associations tab shows its empty text.
    panel_->setState(inboundTab_, {.empty = acl->inboundRules.empty()});
    panel_->setState(outboundTab_, {.empty = acl->outboundRules.empty()});
    panel_->setState(associationsTab_, {.empty = acl->associations.empty()});
}

}  // namespace pelko

#include "moc_NetworkACLListView.cpp"
