#include "Pelko/views/secretsmanager/SecretsManagerSecretDetailView.h"

#include "Pelko/viewmodels/secretsmanager/SecretsManagerSecretViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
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

SecretsManagerSecretDetailView::SecretsManagerSecretDetailView(SecretsManagerSecretViewModel* viewModel, QWidget* parent)
    : QWidget(parent),
      vm_(viewModel),
      title_(inspectorTitle(QString())),
      delete_(new QPushButton(pelkoIcon(QStringLiteral("trash.fill")), QStringLiteral("Delete"))),
      busy_(new BusyIndicator(14)),
      host_(new QVBoxLayout) {
    setObjectName(QStringLiteral("secretDetailView"));
    QVBoxLayout* column = inspectorColumn(this);
    title_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(title_);
    column->addWidget(horizontalDivider());

    delete_->setAutoDefault(false);
    delete_->setObjectName(QStringLiteral("deleteButton"));
    addActionRow(column, {delete_, busy_});

    host_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(host_);
    column->addStretch(1);

    connect(delete_, &QPushButton::clicked, this, &SecretsManagerSecretDetailView::confirmDelete);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &SecretsManagerSecretDetailView::refreshBusy);
    refreshBusy();
}

void SecretsManagerSecretDetailView::setSecret(const SecretsManagerSecret& secret) {
    secret_ = secret;
    title_->setText(qs(secret.name));

    QVBoxLayout* column = replaceInspectorContent(host_, content_);
    column->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    properties->addWidget(propertyRowBody(QStringLiteral("Name"), qs(secret.name)));
    properties->addWidget(new PropertyRow(QStringLiteral("ARN"), qs(secret.arn), QStringLiteral("ARN")));
    properties->addWidget(propertyRowBody(QStringLiteral("Description"), qs(secret.description)));
    properties->addWidget(propertyRowBody(QStringLiteral("KMS Key ID"), qs(secret.kmsKeyId)));
    properties->addWidget(propertyRowBody(QStringLiteral("Primary Region"), qs(secret.primaryRegion)));
    const std::pair<const char*, const std::optional<aws::TimePoint>*> dates[] = {
        {"Created", &secret.createdDate},
        {"Last Changed", &secret.lastChangedDate},
        {"Last Accessed", &secret.lastAccessedDate},
        {"Last Rotated", &secret.lastRotatedDate},
    };
    for (const auto& [label, date] : dates) {
        if (*date) properties->addWidget(propertyRowBody(QString::fromLatin1(label), abbreviatedDateTime(**date)));
    }
    column->addWidget(horizontalDivider());

    QVBoxLayout* rotation = addInspectorSection(column, QStringLiteral("Rotation"));
    rotation_ = secret.rotationEnabled ? new CapsuleBadge(QStringLiteral("Enabled"), systemColor(SystemColor::green))
                                       : new CapsuleBadge(QStringLiteral("Disabled"), systemColor(SystemColor::gray));
    rotation_->setObjectName(QStringLiteral("rotationBadge"));
    rotation->addWidget(rotation_, 0, Qt::AlignLeft);
    if (secret.rotationEnabled)
        rotation->addWidget(propertyRowBody(QStringLiteral("Lambda ARN"), qs(secret.rotationLambdaARN)));

    if (!secret.tags.empty()) {
        column->addWidget(horizontalDivider());
        QVBoxLayout* tags = addInspectorSection(column, QStringLiteral("Tags"));
        // TagMap keeps its keys in plain character order: "B" before "a".
        for (const auto& [key, value] : secret.tags) tags->addWidget(propertyRowBody(qs(key), qs(value)));
    }
}

PropertyRow* SecretsManagerSecretDetailView::propertyRow(const QString& label) const {
    return content_ ? propertyRowLabelled(content_, label) : nullptr;
}

QMessageBox* SecretsManagerSecretDetailView::confirmation() const { return confirmation_; }

void SecretsManagerSecretDetailView::confirmDelete() {
    if (!secret_) return;
    const QString name = qs(secret_->name);
    confirmation_ = confirmAction(this, QStringLiteral("Delete Secret"), QString::fromLatin1(kDeleteMessage),
                                  QStringLiteral("Delete"),
                                  vm_->whileContextUnchanged([vm = vm_, name] { vm->deleteSecret(name); }));
}

void SecretsManagerSecretDetailView::refreshBusy() {
    const bool busy = vm_->isPerformingAction();
    delete_->setEnabled(!busy);
    busy_->setVisible(busy);
}

}  // namespace pelko
