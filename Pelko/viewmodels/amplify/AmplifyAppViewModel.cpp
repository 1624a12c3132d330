#include "Pelko/viewmodels/amplify/AmplifyAppViewModel.h"

#include "Pelko/services/AmplifyService.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

AmplifyAppViewModel::AmplifyAppViewModel(QObject* parent)
    : ListViewModel([](const AmplifyApp& a) { return qs(a.appId); }, parent),
      service_(std::make_shared<AmplifyService>()) {
    searchRowsBy([](const AmplifyApp& app, SearchFields& fields) {
        fields.add(app.name);
        fields.add(app.appId);
        fields.add(app.repository);
        fields.add(app.defaultDomain);
    });
}

AmplifyAppViewModel::~AmplifyAppViewModel() = default;

void AmplifyAppViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &AmplifyService::listApps, std::move(finished));
}

QString AmplifyAppViewModel::notConfiguredText() const {
    return notConfiguredTextOf(service_);
}

}  // namespace pelko

#include "moc_AmplifyAppViewModel.cpp"
