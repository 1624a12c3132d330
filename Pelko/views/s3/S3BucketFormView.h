#pragma once
// The sheet in which the user names a new bucket and picks its region ("Create Bucket"). The
// picker starts on the application's region and lists every region the application offers. Create
// is enabled once the name, trimmed, has at least three characters and no other action of the
// screen runs; the service judges the name itself. Create asks the screen's view model, which makes
// the bucket in the chosen region and reloads the list; the sheet closes on success and shows the
// failure inside itself otherwise. Cancel closes it; a create under way still finishes.

#include "Pelko/models/AWSRegion.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

class QComboBox;
class QLineEdit;

namespace pelko {

class S3ViewModel;

class S3BucketFormView : public FormSheet {
    Q_OBJECT
public:
    S3BucketFormView(S3ViewModel* viewModel, AWSRegion currentRegion, QWidget* parent = nullptr);

    // The name, trimmed of spaces and tabs, has at least three user-perceived characters.
    static bool isValidName(const QString& name);

    QLineEdit* nameField() const { return name_; }
    QComboBox* regionPicker() const { return region_; }

private:
    void create();

    QPointer<S3ViewModel> viewModel_;
    QLineEdit* name_;
    QComboBox* region_;
};

}  // namespace pelko
