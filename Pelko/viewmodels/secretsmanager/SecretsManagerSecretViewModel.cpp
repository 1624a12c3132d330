#include "Pelko/viewmodels/secretsmanager/SecretsManagerSecretViewModel.h"

#include "Pelko/services/SecretsManagerService.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

SecretsManagerSecretViewModel::SecretsManagerSecretViewModel(QObject* parent)
    : ListViewModel([](const SecretsManagerSecret& s) { return qs(s.name); }, parent),
      service_(std::make_shared<SecretsManagerService>()) {
    // The search text, lower-cased and not trimmed, in the name, description or ARN.
    searchRowsBy([](const SecretsManagerSecret& secret, SearchFields& fields) {
        fields.add(secret.name);
        fields.add(secret.description);
        fields.add(secret.arn);
    });
}

SecretsManagerSecretViewModel::~SecretsManagerSecretViewModel() = default;

QString SecretsManagerSecretViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

void SecretsManagerSecretViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &SecretsManagerService::listSecrets, std::move(finished));
}

void SecretsManagerSecretViewModel::revealSelectedValue() {
    const QString name = selectedId();
    if (name.isEmpty()) return;
    value_.reveal(name, [service = inContext(service_), name = utf8(name)] {
        const SecretValue read = service()->currentSecretValue(name);
        return VersionedText{qs(read.text), qs(read.versionId)};
    });
}

void SecretsManagerSecretViewModel::saveSecretValue(const QString& name, const QString& value, ActionDone<void> done) {
    // Checked against the version the edit was made on: when the secret moved on since (a
    // rotation), the save is refused and the newer value shown instead of being overwritten with an
    // edit of the old one.
    auto save = value_.checkedSave(
        name, value, inContext(service_),
        [n = utf8(name)](const auto& service) {
            const SecretValue current = service->currentSecretValue(n);
            return VersionedText{qs(current.text), qs(current.versionId)};
        },
        [n = utf8(name), v = utf8(value)](const auto& service) { return qs(service->putSecretValue(n, v)); },
        std::move(done));
    performAction(std::move(save.work), std::move(save.done), std::move(save.afterSuccess));
}

void SecretsManagerSecretViewModel::createSecret(const QString& name, const QString& value, const QString& description,
                                                 ActionDone<void> done) {
    performAction([service = inContext(service_), n = utf8(name), v = utf8(value),
                   d = utf8(description)] { service()->createSecret(n, v, d); },
                  std::move(done), rereadingQuietly());
}

void SecretsManagerSecretViewModel::deleteSecret(const QString& name, ActionDone<void> done) {
    performAction([service = inContext(service_), n = utf8(name)] { service()->deleteSecret(n); }, std::move(done),
                  [this](Finished finish) { reload(std::move(finish)); });
}

void SecretsManagerSecretViewModel::clearForContextChange() {
    ListViewModel::clearForContextChange();
    value_.hide();
}

}  // namespace pelko

#include "moc_SecretsManagerSecretViewModel.cpp"
