#include "Pelko/viewmodels/ssm/SSMParameterViewModel.h"

#include "Pelko/services/SSMService.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

SSMParameterViewModel::SSMParameterViewModel(QObject* parent)
    : ListViewModel([](const SSMParameter& p) { return qs(p.name); }, parent),
      service_(std::make_shared<SSMService>()) {}

SSMParameterViewModel::~SSMParameterViewModel() = default;

bool SSMParameterViewModel::matchesSearch(const SSMParameter& parameter, const SearchNeedle& needle) const {
    return needle.matches(parameter.name) || needle.matches(parameter.description) ||
           needle.matches(SSMParameter::displayName(parameter.type));
}

QString SSMParameterViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

void SSMParameterViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &SSMService::describeParameters, std::move(finished));
}

void SSMParameterViewModel::revealSelectedValue() {
    const QString name = selectedId();
    if (name.isEmpty()) return;
    value_.reveal(name, [service = inContext(service_), name = utf8(name)] {
        const SSMParameterValue read = service()->currentParameterValue(name);
        return VersionedText{qs(read.text), qs(read.version)};
    });
}

void SSMParameterViewModel::saveParameterValue(const SSMParameter& parameter, const QString& value,
                                               ActionDone<void> done) {
    const QString name = qs(parameter.name);
    // The version the edit was made on: when the parameter moved on since, the save is refused and
    // the newer value shown instead of being overwritten with an edit of the old one.
    std::optional<std::string> base;
    if (const std::optional<QString> version = value_.versionOf(name)) base = utf8(*version);
    auto saved = std::make_shared<QString>();
    performAction(
        [service = inContext(service_), n = parameter.name, v = utf8(value), type = parameter.type,
         keyId = parameter.keyId, base, saved] {
            const auto bound = service();
            if (base) {
                const SSMParameterValue current = bound->currentParameterValue(n);
                if (current.version != *base) throw StoredValueChanged({qs(current.text), qs(current.version)});
            }
            *saved = qs(bound->putParameter(n, v, type, keyId));
        },
        [this, name, done = std::move(done)](AsyncResult<void> result) {
            if (const auto current = changedStoredValue(result.error())) value_.storeSaved(name, *current);
            if (done) done(std::move(result));
        },
        [this, name, value, saved](Finished finish) {
            value_.storeSaved(name, {value, *saved});
            finish();
        });
}

void SSMParameterViewModel::createParameter(const QString& name, const QString& value, SSMParameter::ParameterType type,
                                            const QString& description, ActionDone<void> done) {
    performAction([service = inContext(service_), n = utf8(name), v = utf8(value), type,
                   d = utf8(description)] { service()->createParameter(n, v, type, d); },
                  std::move(done), [this](Finished finish) { reload(std::move(finish)); });
}

void SSMParameterViewModel::deleteParameter(const QString& name, ActionDone<void> done) {
    performAction([service = inContext(service_), n = utf8(name)] { service()->deleteParameter(n); }, std::move(done),
                  [this](Finished finish) { reload(std::move(finish)); });
}

void SSMParameterViewModel::clearForContextChange() {
    ListViewModel::clearForContextChange();
    value_.hide();
}

}  // namespace pelko
