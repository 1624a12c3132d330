#pragma once
// The state of the parameter screen: the parameters of one region in the service's order, the
// search over name, description and type name, the selected parameter, its value once the user
// reveals it, and the parameter actions (create, save a new value, delete).
//
// Every load builds a new SSM client. The actions and the value read run in the newest load's
// account and region; before any load they fail with "SSM service is not configured. Please select
// a profile and region." and send nothing. A creation and a deletion reload the list; a saved value
// replaces the revealed one while its parameter is still selected. Every outcome goes to the
// caller's `done`, and a failure's text to the banner.
//
// The value follows RevealedValue's rule: it is read (decrypted) for one parameter, held only while
// that parameter stays selected in the same account and region, and never logged or stored.

#include "Pelko/models/ssm/SSMParameter.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"
#include "Pelko/viewmodels/shared/RevealedValue.h"

#include <memory>
#include <optional>
#include <vector>

namespace pelko {

class SSMService;

class SSMParameterViewModel : public ListViewModel<SSMParameter>, public StoredValueSource {
    Q_OBJECT
public:
    explicit SSMParameterViewModel(QObject* parent = nullptr);
    ~SSMParameterViewModel() override;

    const std::vector<SSMParameter>& parameters() const { return items(); }
    std::vector<SSMParameter> filteredParameters() const { return filteredItems(); }
    // The selected parameter among all parameters (also one the search hides); nullptr when none.
    const SSMParameter* selectedParameter() const { return selectedItem(); }

    QString notConfiguredText() const override;

    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    // --- The selected parameter's value.
    // Reads the selected parameter's value with decryption; nothing without a selection.
    void revealSelectedValue() override;
    void hideValue() override { value_.hide(); }
    // The revealed value ("-" when AWS sent none); none while hidden.
    std::optional<QString> parameterValue() const { return value_.value(); }
    bool isLoadingValue() const { return value_.isLoading(); }
    const RevealedValue& revealedValue() const override { return value_; }

    // --- Actions.
    // PutParameter overwriting `parameter`'s value with its own type (and key, for a SecureString);
    // on success the value shows as saved while the parameter is still selected. A value revealed
    // for it is first compared with the stored one (GetParameter's Version): when the parameter
    // moved on since it was read, nothing is written, the save fails with StoredValueChanged and
    // the newer value is shown in place of the old one.
    void saveParameterValue(const SSMParameter& parameter, const QString& value, ActionDone<void> done = {});
    // PutParameter without overwriting, with the texts as typed, then a reload.
    void createParameter(const QString& name, const QString& value, SSMParameter::ParameterType type,
                         const QString& description, ActionDone<void> done = {});
    // DeleteParameter, then a reload.
    void deleteParameter(const QString& name, ActionDone<void> done = {});

protected:
    void clearForContextChange() override;

private:
    std::shared_ptr<SSMService> service_;
    RevealedValue value_{this};
};

}  // namespace pelko
