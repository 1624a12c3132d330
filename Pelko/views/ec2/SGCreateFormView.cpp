#include "Pelko/views/ec2/SGCreateFormView.h"

#include "Pelko/viewmodels/ec2/SecurityGroupViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/PropertyRow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QLineEdit>

namespace pelko {

namespace {

QString vpcChoiceText(const VPC& vpc) {
    const std::string name = vpc.name();
    return qs(name.empty() ? vpc.vpcId : name) + QStringLiteral(" (") + qs(vpc.cidrBlock) + QLatin1Char(')');
}

}  // namespace

SGCreateFormView::SGCreateFormView(SecurityGroupViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Create Security Group"), QStringLiteral("Create"), parent),
      viewModel_(viewModel),
      name_(new QLineEdit),
      description_(new QLineEdit),
      vpc_(new QComboBox) {
    setObjectName(QStringLiteral("sgCreateFormView"));
    setFixedSize(450, 340);
    name_->setObjectName(QStringLiteral("groupNameField"));
    description_->setObjectName(QStringLiteral("descriptionField"));
    formLayout()->addRow(QStringLiteral("Group Name"), name_);
    formLayout()->addRow(QStringLiteral("Description"), description_);
    formLayout()->addRow(sectionHeading(QStringLiteral("Network")));
    formLayout()->addRow(QStringLiteral("VPC"), vpc_);
    vpc_->addItem(QStringLiteral("\u2014 None \u2014"), QString());

    setValidator([this] {
        return !trimmedText(name_->text()).isEmpty() && !trimmedText(description_->text()).isEmpty();
    });
    watch(name_);
    watch(description_);
    connect(this, &FormSheet::submitted, this, &SGCreateFormView::create);
    followBusyOf(viewModel_);
    if (viewModel_) {
        connect(&viewModel_->vpcsFetch(), &SideFetchBase::changed, this, &SGCreateFormView::refillVpcs);
        refillVpcs();
        viewModel_->loadVPCs([self = QPointer<SGCreateFormView>(this)] {
            if (self) self->chooseDefaultVpc();
        });
    }
}

QString SGCreateFormView::chosenVpcId() const {
    return vpc_->currentData().toString();
}

void SGCreateFormView::refillVpcs() {
    if (!viewModel_) return;
    // The choice stays when the VPC is still offered, else it falls back to "— None —".
    const QString chosen = chosenVpcId();
    QSignalBlocker blocker(vpc_);
    while (vpc_->count() > 1) vpc_->removeItem(1);
    for (const VPC& vpc : viewModel_->availableVPCs()) vpc_->addItem(vpcChoiceText(vpc), qs(vpc.vpcId));
    vpc_->setCurrentIndex(std::max(0, vpc_->findData(chosen)));
}

void SGCreateFormView::chooseDefaultVpc() {
    if (!viewModel_ || !chosenVpcId().isEmpty()) return;
    for (const VPC& vpc : viewModel_->availableVPCs()) {
        if (vpc.isDefault) {
            vpc_->setCurrentIndex(std::max(0, vpc_->findData(qs(vpc.vpcId))));
            return;
        }
    }
}

void SGCreateFormView::create() {
    if (!viewModel_) return;
    const QString name = trimmedText(name_->text());
    const QString description = trimmedText(description_->text());
    const QString vpcId = chosenVpcId();
    const std::optional<QString> vpc = vpcId.isEmpty() ? std::nullopt : std::optional<QString>(vpcId);
    runOperation([this, name, description, vpc](OperationDone done) {
        viewModel_->createSecurityGroup(name, description, vpc,
                                        [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

#include "moc_SGCreateFormView.cpp"
