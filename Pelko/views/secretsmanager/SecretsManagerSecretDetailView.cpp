/*
 * Shows one secret by rebuilding the inspector's sections from scratch each time setSecret is
 * called. The secret is also kept as a copy, which confirmDelete later reads to know what to
 * delete. The deletion itself is left to the view model.
 */
#include "Pelko/views/secretsmanager/SecretsManagerSecretDetailView.h"

#include "Pelko/viewmodels/secretsmanager/SecretsManagerSecretViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

SecretsManagerSecretDetailView::SecretsManagerSecretDetailView(SecretsManagerSecretViewModel* viewModel, QWidget* parent)
    : DeleteOnlyInspector(viewModel, nullptr, parent), vm_(viewModel) {
    setObjectName(QStringLiteral("secretDetailView"));
}

void SecretsManagerSecretDetailView::setSecret(const SecretsManagerSecret& secret) {
    // Being a copy, it stays usable after the caller's list is reloaded or its row disappears.
    secret_ = secret;
    titleLabel()->setText(qs(secret.name));

    // Everything below is added to this new column, in the order it appears on screen.
    QVBoxLayout* column = replaceSections();
    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    properties->addWidget(propertyRowBody(QStringLiteral("Name"), qs(secret.name)));
    properties->addWidget(new PropertyRow(QStringLiteral("ARN"), qs(secret.arn), QStringLiteral("ARN")));
    properties->addWidget(propertyRowBody(QStringLiteral("Description"), qs(secret.description)));
    properties->addWidget(propertyRowBody(QStringLiteral("KMS Key ID"), qs(secret.kmsKeyId)));
    properties->addWidget(propertyRowBody(QStringLiteral("Primary Region"), qs(secret.primaryRegion)));
    // The table holds pointers to the optionals, not copies; they are valid because it lives no
    // longer than this call, while the argument is still referenced.
    const std::pair<const char*, const std::optional<aws::TimePoint>*> dates[] = {
        {"Created", &secret.createdDate},
        {"Last Changed", &secret.lastChangedDate},
        {"Last Accessed", &secret.lastAccessedDate},
        {"Last Rotated", &secret.lastRotatedDate},
    };
    for (const auto& [label, date] : dates) {
        // The first star reaches the optional, the second its time. An unset date gets no row: a
        // secret that was created and changed but never read or rotated shows two date rows, not
        // four.
        if (*date) properties->addWidget(propertyRowBody(QString::fromLatin1(label), abbreviatedDateTime(**date)));
    }
    column->addWidget(horizontalDivider());

    QVBoxLayout* rotation = addInspectorSection(column, QStringLiteral("Rotation"));
    // Each call makes a new badge and repoints rotation_, so a badge pointer taken from
    // rotationBadge() should not be kept across calls.
    rotation_ = secret.rotationEnabled ? new CapsuleBadge(QStringLiteral("Enabled"), systemColor(SystemColor::green))
                                       : new CapsuleBadge(QStringLiteral("Disabled"), systemColor(SystemColor::gray));
    rotation_->setObjectName(QStringLiteral("rotationBadge"));
    rotation->addWidget(rotation_, 0, Qt::AlignLeft);
    // An ARN still present on a secret with rotation disabled is not shown.
    if (secret.rotationEnabled)
        rotation->addWidget(propertyRowBody(QStringLiteral("Lambda ARN"), qs(secret.rotationLambdaARN)));

    if (!secret.tags.empty()) {
        // Added only together with the tags, so an untagged secret does not end in a stray
        // divider.
        column->addWidget(horizontalDivider());
        QVBoxLayout* tags = addInspectorSection(column, QStringLiteral("Tags"));
        // TagMap keeps its keys in plain character order: "B" before "a".
        for (const auto& [key, value] : secret.tags) tags->addWidget(propertyRowBody(qs(key), qs(value)));
    }
}

void SecretsManagerSecretDetailView::confirmDelete() {
    // Before the first setSecret there is no name to delete by, and reading the empty optional
    // would be undefined.
    if (!secret_) return;
    // The name is fixed when the confirmation opens, so showing another secret meanwhile cannot
    // change which one is deleted.
    confirmDeletion(QStringLiteral("Delete Secret"), QString::fromLatin1(kDeleteMessage),
                    [vm = vm_, name = qs(secret_->name)] { vm->deleteSecret(name); });
}

}  // namespace pelko

#include "moc_SecretsManagerSecretDetailView.cpp"
