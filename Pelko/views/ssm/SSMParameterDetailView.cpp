#include "Pelko/views/ssm/SSMParameterDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/ssm/SSMParameterViewModel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

SSMParameterDetailView::SSMParameterDetailView(SSMParameterViewModel* viewModel, QWidget* parent)
    : QWidget(parent),
      vm_(viewModel),
      title_(inspectorTitle(QString())),
      badge_(new CapsuleBadge),
      delete_(new QPushButton(pelkoIcon(QStringLiteral("trash.fill")), QStringLiteral("Delete"))),
      busy_(new BusyIndicator(14)),
      host_(new QVBoxLayout) {
    setObjectName(QStringLiteral("parameterDetailView"));
    QVBoxLayout* column = inspectorColumn(this);
    auto* header = new QVBoxLayout;
    header->setSpacing(4);
    title_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    header->addWidget(title_);
    header->addSpacing(4);
    badge_->setObjectName(QStringLiteral("typeBadge"));
    header->addWidget(badge_, 0, Qt::AlignLeft);
    column->addLayout(header);
    column->addWidget(horizontalDivider());

    delete_->setAutoDefault(false);
    delete_->setObjectName(QStringLiteral("deleteButton"));
    addActionRow(column, {delete_, busy_});

    host_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(host_);
    column->addStretch(1);

    connect(delete_, &QPushButton::clicked, this, &SSMParameterDetailView::confirmDelete);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &SSMParameterDetailView::refreshBusy);
    refreshBusy();
}

void SSMParameterDetailView::setParameter(const SSMParameter& parameter) {
    parameter_ = parameter;
    title_->setText(qs(parameter.name));
    const QString type = qs(SSMParameter::displayName(parameter.type));
    badge_->setText(type);
    badge_->setColor(systemColor(SSMParameter::color(parameter.type)));

    QVBoxLayout* column = replaceInspectorContent(host_, content_);
    column->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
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

PropertyRow* SSMParameterDetailView::propertyRow(const QString& label) const {
    return content_ ? propertyRowLabelled(content_, label) : nullptr;
}

QMessageBox* SSMParameterDetailView::confirmation() const { return confirmation_; }

void SSMParameterDetailView::confirmDelete() {
    if (!parameter_) return;
    const QString name = qs(parameter_->name);
    confirmation_ = confirmAction(this, QStringLiteral("Delete Parameter"), QString::fromLatin1(kDeleteMessage),
                                  QStringLiteral("Delete"),
                                  vm_->whileContextUnchanged([vm = vm_, name] { vm->deleteParameter(name); }));
}

void SSMParameterDetailView::refreshBusy() {
    const bool busy = vm_->isPerformingAction();
    delete_->setEnabled(!busy);
    busy_->setVisible(busy);
}

}  // namespace pelko
