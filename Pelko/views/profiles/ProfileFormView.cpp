/*
 * Collects a name, two keys and an optional region and hands them to the application state to be
 * written. The static checks hold the input rules; isValid() applies them to the fields, both for
 * the default button and once more at the start of save(). The region travels as the string data
 * of the picker's items, which lets ids without an AWSRegion value pass through unchanged. After
 * the write, save() selects the profile or records the error, closes the sheet, and only then
 * emits its signal.
 */
#include "Pelko/views/profiles/ProfileFormView.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/shared/ErrorHelpers.h"
#include "Pelko/viewmodels/shared/TextTrimming.h"
#include "Pelko/views/profiles/ProfilePickerView.h"
#include "Pelko/views/profiles/RegionPickerView.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace pelko {

namespace {


bool isNameScalar(char32_t c) {
    return c == U'-' || c == U'_' || isAlphanumericScalar(c);
}

}  // namespace

// The titles can still test editingProfile although it is moved from further down: the base class
// is initialised before the members.
ProfileFormView::ProfileFormView(AppViewModel& app, std::optional<AWSProfile> editingProfile, QWidget* parent)
    : FormSheet(editingProfile ? QStringLiteral("Edit Profile") : QStringLiteral("Add Access Key Profile"),
                editingProfile ? QStringLiteral("Update") : QStringLiteral("Create"), parent),
      app_(app),
      editingProfile_(std::move(editingProfile)),
      name_(new QLineEdit),
      accessKeyId_(new QLineEdit),
      secretAccessKey_(new QLineEdit),
      region_(new QComboBox) {
    setObjectName(QStringLiteral("profileForm"));
    setMinimumSize(400, 250);

    name_->setObjectName(QStringLiteral("profileNameField"));
    accessKeyId_->setObjectName(QStringLiteral("accessKeyIdField"));
    secretAccessKey_->setObjectName(QStringLiteral("secretAccessKeyField"));
    secretAccessKey_->setEchoMode(QLineEdit::Password);
    region_->setObjectName(QStringLiteral("regionPicker"));

    // "None" carries an empty string as its data, which save() reads as no region. It takes index
    // 0 and the separator index 1, so the listed regions start at index 2.
    region_->addItem(QStringLiteral("None"), QString());
    region_->insertSeparator(region_->count());
    RegionPickerView::addRegionItems(region_);

    formLayout()->addRow(QStringLiteral("Profile Name"), name_);
    formLayout()->addRow(QStringLiteral("Access Key ID"), accessKeyId_);
    formLayout()->addRow(QStringLiteral("Secret Access Key"), secretAccessKey_);
    formLayout()->addRow(QStringLiteral("Region"), region_);

    // Prefill of edit mode: the name (read-only) and the region when it is one of ours; the keys
    // stay empty, the credentials file is their only home.
    if (editingProfile_) {
        name_->setText(qs(editingProfile_->name));
        name_->setReadOnly(true);
        name_->setEnabled(false);
        // A missing or malformed region leaves the picker on "None", its first item.
        if (editingProfile_->region && AWSRegion::isWellFormedId(*editingProfile_->region)) {
            // A region the app does not list stays the profile's region, shown as itself, unless
            // the user picks another.
            const QString id = qs(*editingProfile_->region);
            // Index 2 is the first place below the separator, so the extra entry stands above the
            // listed regions. It must be inserted before the findData() below, which would
            // otherwise return -1 and clear the selection.
            if (region_->findData(id) < 0) region_->insertItem(2, qs(AWSRegion::displayNameForId(*editingProfile_->region)), id);
            region_->setCurrentIndex(region_->findData(id));
        }
    }

    setValidator([this] { return isValid(); });
    watch(name_);
    watch(accessKeyId_);
    watch(secretAccessKey_);
    connect(this, &FormSheet::submitted, this, &ProfileFormView::save);
}

bool ProfileFormView::isValidProfileName(const QString& trimmedName) {
    if (trimmedName.isEmpty()) return false;
    // Goes by code points, not QChars, so a letter stored as a surrogate pair is judged as one
    // character. "dev-1" passes; "my profile" fails at the blank.
    for (const char32_t c : trimmedName.toUcs4())
        if (!isNameScalar(c)) return false;
    return true;
}

// The keys are trimmed here just as save() trims them, so the text that is checked is the text
// that is written.
bool ProfileFormView::isValidInput(const QString& name, const QString& accessKeyId, const QString& secretAccessKey) {
    const QString trimmedKey = trimmedText(accessKeyId);
    // A line break in a key would forge lines in the credentials file.
    return isValidProfileName(trimmedText(name)) && !trimmedKey.isEmpty() && !containsLineBreak(trimmedKey) &&
           !containsLineBreak(trimmedText(secretAccessKey));
}

bool ProfileFormView::isValid() const {
    return isValidInput(name_->text(), accessKeyId_->text(), secretAccessKey_->text());
}

std::optional<AWSRegion> ProfileFormView::region() const {
    return AWSRegion::fromRawValue(region_->currentData().toString().toStdString());
}

void ProfileFormView::save() {
    if (!isValid()) return;
    const QString name = trimmedText(name_->text());
    const QString accessKeyId = trimmedText(accessKeyId_->text());
    const QString secretAccessKey = trimmedText(secretAccessKey_->text());
    std::optional<std::string> regionId;
    // Takes the id from the item's data rather than from region(), so that the entry inserted for
    // an unlisted region keeps its id when saved.
    if (const QString chosen = region_->currentData().toString(); !chosen.isEmpty()) regionId = utf8(chosen);

    const std::optional<QString> failure = app_.saveStaticKeysProfile(name, accessKeyId, secretAccessKey, regionId);

    if (!failure) {
        ProfilePickerView::selectSavedProfile(app_, name);
    } else {
        // Stored before saveFailed goes out, so a receiver already finds the text in the
        // application state.
        app_.setErrorMessage(failure);
    }

    // The sheet closes after every attempt; the presenter shows a failure.
    accept();
    if (failure) emit saveFailed(*failure);
    else emit saved(name);
}

}  // namespace pelko

#include "moc_ProfileFormView.cpp"
