/*
 * Turns each request of the parameter screen into a job on an SSMService, and leaves the running
 * of it to the inherited loadRows and performAction or to value_. The reveal and the actions take
 * the service through inContext(service_), so they depend on a load having come first. Their jobs
 * capture copies of the texts, converted beforehand, and never this view model.
 */
#include "Pelko/viewmodels/ssm/SSMParameterViewModel.h"

#include "Pelko/services/SSMService.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

// A row's id is the parameter's name, which is why revealSelectedValue can pass selectedId()
// straight to the service.
SSMParameterViewModel::SSMParameterViewModel(QObject* parent)
    : ListViewModel([](const SSMParameter& p) { return qs(p.name); }, parent),
      service_(std::make_shared<SSMService>()) {
    // The search text, lower-cased and not trimmed, in the name, description or type name.
    searchRowsBy([](const SSMParameter& parameter, SearchFields& fields) {
        fields.add(parameter.name);
        fields.add(parameter.description);
        fields.add(SSMParameter::displayName(parameter.type));
    });
}

SSMParameterViewModel::~SSMParameterViewModel() = default;

QString SSMParameterViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

void SSMParameterViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &SSMService::describeParameters, std::move(finished));
}

void SSMParameterViewModel::revealSelectedValue() {
    const QString name = selectedId();
    if (name.isEmpty()) return;
    // reveal gets the QString name, while `name` inside the job is its UTF-8 copy, so a later
    // change of selection cannot alter what is read.
    value_.reveal(name, [service = inContext(service_), name = utf8(name)] {
        const SSMParameterValue read = service()->currentParameterValue(name);
        return VersionedText{qs(read.text), qs(read.version)};
    });
}

void SSMParameterViewModel::saveParameterValue(const SSMParameter& parameter, const QString& value,
                                               ActionDone<void> done) {
    // Checked against the version the edit was made on: when the parameter moved on since, the
    // save is refused and the newer value shown instead of being overwritten with an edit of the
    // old one.
    auto save = value_.checkedSave(
        qs(parameter.name), value, inContext(service_),
        [n = parameter.name](const auto& service) {
            // Text and version come from one read, so they describe the same stored value.
            const SSMParameterValue current = service->currentParameterValue(n);
            return VersionedText{qs(current.text), qs(current.version)};
        },
        [n = parameter.name, v = utf8(value), type = parameter.type, keyId = parameter.keyId](const auto& service) {
            return qs(service->putParameter(n, v, type, keyId));
        },
        std::move(done));
    // The caller's `done` was moved into checkedSave, so save.done has to be passed on here.
    performAction(std::move(save.work), std::move(save.done), std::move(save.afterSuccess));
}

void SSMParameterViewModel::createParameter(const QString& name, const QString& value, SSMParameter::ParameterType type,
                                            const QString& description, ActionDone<void> done) {
    performAction([service = inContext(service_), n = utf8(name), v = utf8(value), type,
                   d = utf8(description)] { service()->createParameter(n, v, type, d); },
                  std::move(done), rereadingQuietly());
}

void SSMParameterViewModel::deleteParameter(const QString& name, ActionDone<void> done) {
    // A creation rereads quietly; a deletion uses the ordinary reload, which receives `finish` to
    // report its end.
    performAction([service = inContext(service_), n = utf8(name)] { service()->deleteParameter(n); }, std::move(done),
                  [this](Finished finish) { reload(std::move(finish)); });
}

void SSMParameterViewModel::clearForContextChange() {
    ListViewModel::clearForContextChange();
    // The new account or region may hold a parameter of the same name, so the name alone could not
    // tell the old value apart.
    value_.hide();
}

}  // namespace pelko

#include "moc_SSMParameterViewModel.cpp"
