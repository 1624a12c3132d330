#pragma once
// The sheet that creates a key pair and hands out its private key, which AWS gives only once. First
// a form: "Key Name" and "Key Type" (ED25519 or RSA), "Create". While CreateKeyPair runs, neither
// "Cancel" nor Escape closes the sheet, so the key cannot be lost by closing too early. After a
// success the sheet shows the key with a warning, "Copy" ("Copied!" for 2 seconds) and "Save to
// File" (Return), which writes it owner-only to a ".pem" file named after the key; a failed save
// shows in the error line and the key stays. "Close" (Escape) drops the key. A success without a
// key closes the sheet at once. The list loads again behind the sheet.
//
//   (new KPCreateFormView(viewModel, window()))->open();

#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;

namespace pelko {

class CopyButton;
class KeyPairViewModel;

class KPCreateFormView : public FormSheet {
    Q_OBJECT
public:
    // The key types offered, in order: what the picker shows and what CreateKeyPair is sent.
    struct KeyTypeOption {
        QString label;
        QString rawValue;
    };
    static const std::vector<KeyTypeOption>& keyTypeOptions();

    // Asks where to save; "" when cancelled. The default is the save panel.
    using SavePathChooser = std::function<QString(const QString& suggestedName)>;

    explicit KPCreateFormView(KeyPairViewModel* viewModel, QWidget* parent = nullptr);

    void setSavePathChooser(SavePathChooser chooser) { chooseSavePath_ = std::move(chooser); }
    // Asks where to save the key and writes it there ("Save to File").
    void saveKeyMaterial();

    // The name without spaces and tabs at its ends.
    QString trimmedKeyName() const;
    bool isShowingKey() const { return keyMaterial_.has_value(); }

    QLineEdit* nameField() const { return name_; }
    QComboBox* typePicker() const { return type_; }
    QWidget* keyView() const { return keyView_; }
    BoundedTextView* keyText() const { return keyText_; }
    CopyButton* copyButton() const { return copy_; }

private:
    void create();
    void showKey(const QString& keyMaterial);
    void refreshBusy();

    QPointer<KeyPairViewModel> viewModel_;
    std::optional<QString> keyMaterial_;
    SavePathChooser chooseSavePath_;
    QLineEdit* name_;
    QComboBox* type_;
    QWidget* keyView_;
    BoundedTextView* keyText_;
    CopyButton* copy_;
};

}  // namespace pelko
