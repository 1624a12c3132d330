#include "Pelko/viewmodels/secretsmanager/SecretsManagerSecretViewModel.h"

#include "Pelko/services/SecretsManagerService.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

SecretsManagerSecretViewModel::SecretsManagerSecretViewModel(QObject* parent)
    : ListViewModel([](const SecretsManagerSecret& s) { return qs(s.name); }, parent),
      service_(std::make_shared<SecretsManagerService>()) {}

SecretsManagerSecretViewModel::~SecretsManagerSecretViewModel() = default;

bool SecretsManagerSecretViewModel::matchesSearch(const SecretsManagerSecret& secret, const SearchNeedle& needle) const {
    return needle.matches(secret.name) || needle.matches(secret.description) || needle.matches(secret.arn);
}

QString SecretsManagerSecretViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

void SecretsManagerSecretViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &SecretsManagerService::listSecrets, std::move(finished));
}

void SecretsManagerSecretViewModel::revealSelectedValue() {
    const QString name = selectedId();
    if (name.isEmpty()) return;
    value_.reveal(name, [service = inContext(service_), name = utf8(name)] {
        return qs(service()->getSecretValue(name));
    });
}

void SecretsManagerSecretViewModel::saveSecretValue(const QString& name, const QString& value, ActionDone<void> done) {
    performAction([service = inContext(service_), n = utf8(name), v = utf8(value)] { service()->putSecretValue(n, v); },
                  std::move(done), [this, name, value](Finished finish) {
                      value_.storeSaved(name, value);
                      finish();
                  });
}

void SecretsManagerSecretViewModel::createSecret(const QString& name, const QString& value, const QString& description,
                                                 ActionDone<void> done) {
    performAction([service = inContext(service_), n = utf8(name), v = utf8(value),
                   d = utf8(description)] { service()->createSecret(n, v, d); },
                  std::move(done), [this](Finished finish) { reload(std::move(finish)); });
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
