#pragma once
// The state of the secret screen: the secrets of one region in the service's order, the search
// over name, description and ARN, the selected secret, its value once the user reveals it, and the
// secret actions (create, save a new value, schedule for deletion).
//
// Every load builds a new Secrets Manager client. The actions and the value read run in the newest
// load's account and region; before any load they fail with "Secrets Manager service is not
// configured. Please select a profile and region." and send nothing. A creation and a deletion
// reload the list (a secret scheduled for deletion is no longer listed); a saved value replaces the
// revealed one while its secret is still selected. Every outcome goes to the caller's `done`, and a
// failure's text to the banner.
//
// The value follows RevealedValue's rule: it is read for one secret, held only while that secret
// stays selected in the same account and region, and never logged or stored.

#include "Pelko/models/secretsmanager/SecretsManagerSecret.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"
#include "Pelko/viewmodels/shared/RevealedValue.h"

#include <memory>
#include <optional>
#include <vector>

namespace pelko {

class SecretsManagerService;

class SecretsManagerSecretViewModel : public ListViewModel<SecretsManagerSecret>, public StoredValueSource {
    Q_OBJECT
public:
    explicit SecretsManagerSecretViewModel(QObject* parent = nullptr);
    ~SecretsManagerSecretViewModel() override;

    const std::vector<SecretsManagerSecret>& secrets() const { return items(); }
    std::vector<SecretsManagerSecret> filteredSecrets() const { return filteredItems(); }
    // The selected secret among all secrets (also one the search hides); nullptr when none.
    const SecretsManagerSecret* selectedSecret() const { return selectedItem(); }

    QString notConfiguredText() const override;

    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    // --- The selected secret's value.
    // Reads the selected secret's current value (GetSecretValue); nothing without a selection.
    void revealSelectedValue() override;
    void hideValue() override { value_.hide(); }
    // The revealed value ("[Binary data]" for a binary secret); none while hidden.
    std::optional<QString> secretValue() const { return value_.value(); }
    bool isLoadingValue() const { return value_.isLoading(); }
    const RevealedValue& revealedValue() const override { return value_; }

    // --- Actions.
    // PutSecretValue; on success the value shows as saved while `name` is still selected. A value
    // revealed for `name` is first compared with the stored one (GetSecretValue's VersionId): when
    // the secret moved on since it was read, nothing is written, the save fails with
    // StoredValueChanged and the newer value is shown in place of the old one.
    void saveSecretValue(const QString& name, const QString& value, ActionDone<void> done = {});
    // CreateSecret with the texts as typed, then a reload.
    void createSecret(const QString& name, const QString& value, const QString& description,
                      ActionDone<void> done = {});
    // DeleteSecret with the 30-day recovery window, then a reload.
    void deleteSecret(const QString& name, ActionDone<void> done = {});

protected:
    void clearForContextChange() override;

private:
    std::shared_ptr<SecretsManagerService> service_;
    RevealedValue value_{this};
};

}  // namespace pelko
