#pragma once
// The sheet that imports an existing public key as a new key pair: "Key Name", the key text typed,
// pasted or read from a file with "Browse...", and "Import". The key is sent as the UTF-8 bytes of
// its text without white space or line breaks at its ends; what the key holds is for EC2 to judge.
// The sheet closes on success (the list loads again) or shows the failure in its error line with
// the inputs kept.
//
//   (new KPImportFormView(viewModel, window()))->open();

#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

#include <functional>

class QLineEdit;
class QPushButton;

namespace pelko {

class KeyPairViewModel;

class KPImportFormView : public FormSheet {
    Q_OBJECT
public:
    // Asks for the file to read; "" when cancelled. The default is the open panel.
    using OpenPathChooser = std::function<QString()>;

    explicit KPImportFormView(KeyPairViewModel* viewModel, QWidget* parent = nullptr);

    void setOpenPathChooser(OpenPathChooser chooser) { chooseOpenPath_ = std::move(chooser); }
    // Replaces the key text with the chosen file's, when it is UTF-8 text ("Browse...").
    void browse();

    // The key text as sent: without white space or line breaks at its ends.
    QString trimmedKeyText() const;

    QLineEdit* nameField() const { return name_; }
    LargeTextEditor* keyEditor() const { return key_; }
    QPushButton* browseButton() const { return browse_; }

private:
    void import();

    QPointer<KeyPairViewModel> viewModel_;
    OpenPathChooser chooseOpenPath_;
    QLineEdit* name_;
    LargeTextEditor* key_;
    QPushButton* browse_;
};

}  // namespace pelko
