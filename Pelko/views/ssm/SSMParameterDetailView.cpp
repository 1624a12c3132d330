#include "Pelko/views/ssm/SSMParameterDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/ssm/SSMParameterViewModel.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

SSMParameterDetailView::SSMParameterDetailView(SSMParameterViewModel* viewModel, QWidget* parent)
    : SSMParameterDetailView(viewModel, new CapsuleBadge, parent) {}

SSMParameterDetailView::SSMParameterDetailView(SSMParameterViewModel* viewModel, CapsuleBadge* badge, QWidget* parent)
    : DeleteOnlyInspector(viewModel, badge, parent), vm_(viewModel), badge_(badge) {
    setObjectName(QStringLiteral("parameterDetailView"));
    badge_->setObjectName(QStringLiteral("typeBadge"));
}

void SSMParameterDetailView::setParameter(const SSMParameter& parameter) {
    parameter_ = parameter;
    titleLabel()->setText(qs(parameter.name));
    const QString type = qs(SSMParameter::displayName(parameter.type));
    badge_->setText(type);
    badge_->setColor(systemColor(SSMParameter::color(parameter.type)));

    QVBoxLayout* properties = addInspectorSection(replaceSections(), QStringLiteral("Properties"));
    properties->addWidget(propertyRowBody(QStringLiteral("Name"), qs(parameter.name)));
    properties->addWidget(new PropertyRow(QStringLiteral("ARN"), qs(parameter.arn), QStringLiteral("ARN")));
    properties->addWidget(propertyRowBody(QStringLiteral("Type"), type));
    properties->addWidget(propertyRowBody(QStringLiteral("Tier"), qs(parameter.tier)));
    properties->addWidget(propertyRowBody(QStringLiteral("Version"), QString::number(parameter.version)));
    properties->addWidget(propertyRowBody(QStringLiteral("Description"), qs(parameter.description)));
    properties->addWidget(propertyRowBody(QStringLiteral("Data Type"), qs(parameter.dataType)));
    properties->addWidget(propertyRowBody(QStringLiteral("Allowed Pattern"), qs(parameter.allowedPattern)));
    if (parameter.lastModifiedDate)
        properties->addWidget(
            propertyRowBody(QStringLiteral("Last Modified"), abbreviatedDateTime(*parameter.lastModifiedDate)));
    properties->addWidget(propertyRowBody(QStringLiteral("Last Modified User"), qs(parameter.lastModifiedUser)));
}

void SSMParameterDetailView::confirmDelete() {
    if (!parameter_) return;
    confirmDeletion(QStringLiteral("Delete Parameter"), QString::fromLatin1(kDeleteMessage),
                    [vm = vm_, name = qs(parameter_->name)] { vm->deleteParameter(name); });
}

}  // namespace pelko

#include "moc_SSMParameterDetailView.cpp"
