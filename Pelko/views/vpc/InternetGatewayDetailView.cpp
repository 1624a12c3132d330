#include "Pelko/views/vpc/InternetGatewayDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/FilledBox.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/vpc/NetworkColumns.h"

#include <QVBoxLayout>

namespace pelko {

InternetGatewayDetailView::InternetGatewayDetailView(AppViewModel& app, QWidget* parent)
    : NetworkInspector({.idLabel = QStringLiteral("Internet Gateway ID")}, &app, parent), badge_(new StatusBadgeView) {
    setObjectName(QStringLiteral("internetGatewayDetailView"));
    setHeaderBadge(badge_);
}

void InternetGatewayDetailView::setGateway(const InternetGateway& gateway) {
    gateway_ = gateway;
    showResource(gateway.name(), gateway.internetGatewayId);
    badge_->setBadge(qs(gateway.state()), availabilityColor(gateway.state()));
    const Content content = rebuild();

    if (!gateway.attachments.empty()) {
        QVBoxLayout* attachments = addListSection(content.sections, QStringLiteral("Attachments"));
        for (const InternetGateway::Attachment& attachment : gateway.attachments) {
            auto* box = FilledBox::withColumn(4);
            box->setObjectName(QStringLiteral("attachment:") + qs(attachment.vpcId));
            QVBoxLayout* column = box->column();
            addLinkRow(column, QStringLiteral("VPC ID"), NavigationItem::vpcs, qs(attachment.vpcId));
            addRow(column, QStringLiteral("State"), qs(attachment.state));
            attachments->addWidget(box);
        }
    }
    addTags(content.sections, gateway.tags);
}

}  // namespace pelko

#include "moc_InternetGatewayDetailView.cpp"
