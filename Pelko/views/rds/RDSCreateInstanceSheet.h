#pragma once
// "Create DB Instance": the form of a new DB instance (identifier, database name, engine and
// version, class, Multi-AZ, storage, master user and password, subnet group, public access,
// security groups). It asks the view model for its choices when it opens (subnet groups, security
// groups, the engine's versions) and again for the versions whenever the engine changes (not when
// the engine shown is picked again), which also resets "Version" to "(Default)".
//
// "Create" is enabled while the trimmed identifier and user name are not empty, the password has at
// least 8 characters as typed (blanks count) and the trimmed storage is a whole number within what
// AWS accepts for the engine and storage type ("+20" is 20; RDSStorageLimits.h), with the reason
// under the field while it is not. Empty optional fields are left out of the request. The password lives only in its
// field: it is handed to the view model once, never logged, and the field is emptied when the sheet
// closes. The sheet submits only in the account and region it was opened in, waits for its own
// call and closes on success.

#include "Pelko/viewmodels/rds/RDSViewModel.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>
#include <QSet>

#include <map>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace pelko {

class BusyIndicator;
class RDSInstanceClassPicker;

class RDSCreateInstanceSheet : public FormSheet {
    Q_OBJECT
public:
    RDSCreateInstanceSheet(RDSViewModel* viewModel, QWidget* parent = nullptr);
    ~RDSCreateInstanceSheet() override;

    // Whether the typed values allow "Create".
    bool isValid() const;
    // The request the typed values make.
    RDSViewModel::CreateDBInstanceParams params() const;

    QLineEdit* identifierField() const { return identifier_; }
    QLineEdit* dbNameField() const { return dbName_; }
    QComboBox* enginePicker() const { return engine_; }
    QComboBox* versionPicker() const { return version_; }
    RDSInstanceClassPicker* classPicker() const { return classPicker_; }
    QCheckBox* multiAZSwitch() const { return multiAZ_; }
    QComboBox* storageTypePicker() const { return storageType_; }
    QLineEdit* storageField() const { return storage_; }
    // Why the typed storage cannot be sent for the chosen engine and storage type; hidden while it can.
    QLabel* storageProblemLabel() const { return storageProblem_; }
    QLineEdit* usernameField() const { return username_; }
    QLineEdit* passwordField() const { return password_; }
    QComboBox* subnetGroupPicker() const { return subnetGroup_; }
    QCheckBox* publiclyAccessibleSwitch() const { return public_; }
    // The security group check box of a group id; nullptr when none is shown.
    QCheckBox* securityGroupSwitch(const QString& groupId) const;
    QLabel* securityGroupsNote() const { return securityNote_; }

protected:
    void done(int result) override;

private:
    void create();
    void onEngineChanged();
    void refreshStorageProblem();
    void refreshVersions();
    void refreshSubnetGroups();
    void refreshSecurityGroups();

    QPointer<RDSViewModel> vm_;
    QLineEdit* identifier_;
    QLineEdit* dbName_;
    QComboBox* engine_;
    QComboBox* version_;
    BusyIndicator* versionSpinner_;
    RDSInstanceClassPicker* classPicker_;
    QCheckBox* multiAZ_;
    QComboBox* storageType_;
    QLineEdit* storage_;
    QLabel* storageProblem_;
    QLineEdit* username_;
    QLineEdit* password_;
    QComboBox* subnetGroup_;
    BusyIndicator* subnetSpinner_;
    QCheckBox* public_;
    QVBoxLayout* securityLayout_;
    QLabel* securityNote_;
    BusyIndicator* securitySpinner_;
    std::map<QString, QCheckBox*> securitySwitches_;
    QSet<QString> selectedSecurityGroups_;
};

}  // namespace pelko
