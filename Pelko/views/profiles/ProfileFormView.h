#pragma once
// The sheet that creates a profile signing its requests with long-term access keys, or gives an
// existing profile (static keys, or no credentials yet) new keys and a region. It writes through
// AWSCredentialsParser::saveStaticKeysProfile, reloads the profile list of the application state
// and selects the saved profile.
//
// Invalid input is prevented, not reported: the default button stays disabled. The sheet closes
// after every save attempt; a failed write leaves its text in AppViewModel::errorMessage and is
// announced through saveFailed, so that the presenter shows it to the user.
// The access keys of an existing profile are never read back into the form.

#include "Pelko/models/AWSProfile.h"
#include "Pelko/models/AWSRegion.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QString>

#include <optional>

class QComboBox;
class QLineEdit;

namespace pelko {

class AppViewModel;

class ProfileFormView : public FormSheet {
    Q_OBJECT
public:
    // Without a profile: create mode. With one: edit mode for that profile (name read-only,
    // region prefilled, keys empty).
    explicit ProfileFormView(AppViewModel& app, std::optional<AWSProfile> editingProfile = std::nullopt,
                             QWidget* parent = nullptr);

    bool isEditing() const { return editingProfile_.has_value(); }
    const std::optional<AWSProfile>& editingProfile() const { return editingProfile_; }
    bool isValid() const;

    // The validation rule: the trimmed name and access key ID are not empty, the name holds only
    // letters, marks, digits, "-" and "_" (of any script), and no field holds a line break (the
    // secret may be empty).
    static bool isValidInput(const QString& name, const QString& accessKeyId, const QString& secretAccessKey);
    static bool isValidProfileName(const QString& trimmedName);

    // The region chosen in the picker; none for "None".
    std::optional<AWSRegion> region() const;

    // Writes the profile, reloads and selects it on success, then closes the sheet (also after a
    // failure). Does nothing while the input is invalid.
    void save();

    QLineEdit* nameField() const { return name_; }
    QLineEdit* accessKeyIdField() const { return accessKeyId_; }
    QLineEdit* secretAccessKeyField() const { return secretAccessKey_; }
    QComboBox* regionPicker() const { return region_; }

signals:
    // After a successful save, with the trimmed profile name.
    void saved(const QString& profileName);
    // After a failed save, with the user-facing text (also in AppViewModel::errorMessage).
    void saveFailed(const QString& message);

private:
    AppViewModel& app_;
    std::optional<AWSProfile> editingProfile_;
    QLineEdit* name_;
    QLineEdit* accessKeyId_;
    QLineEdit* secretAccessKey_;
    QComboBox* region_;
};

}  // namespace pelko
