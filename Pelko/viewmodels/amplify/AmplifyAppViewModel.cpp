#include "Pelko/viewmodels/amplify/AmplifyAppViewModel.h"

#include "Pelko/services/AmplifyService.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

AmplifyAppViewModel::AmplifyAppViewModel(QObject* parent)
    : ListViewModel([](const AmplifyApp& a) { return qs(a.appId); }, parent),
      service_(std::make_shared<AmplifyService>()) {}

AmplifyAppViewModel::~AmplifyAppViewModel() = default;

bool AmplifyAppViewModel::matchesSearch(const AmplifyApp& app, const SearchNeedle& needle) const {
    return needle.matches(app.name) || needle.matches(app.appId) || needle.matches(app.repository) ||
           needle.matches(app.defaultDomain);
}

void AmplifyAppViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &AmplifyService::listApps, std::move(finished));
}

QString AmplifyAppViewModel::notConfiguredText() const {
    return notConfiguredTextOf(service_);
}

}  // namespace pelko
