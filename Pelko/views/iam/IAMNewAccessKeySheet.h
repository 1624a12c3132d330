#pragma once
// The sheet that shows a new access key's secret, the one time AWS hands it out: the user it
// belongs to, a warning that it cannot be shown again, the access key id and the secret access key
// each with a copy button (the secret copied with the clipboard's secret hint), and "Done". It
// closes only through "Done": Escape and the window's close button do nothing, so that the secret
// is not lost by a slip. When it closes, the texts it held are overwritten and emptied.

#include "Pelko/views/frame/FormSheet.h"

#include <QString>

class QLabel;
class QToolButton;

namespace pelko {

struct IAMNewAccessKey;

class IAMNewAccessKeySheet : public FormSheet {
    Q_OBJECT
public:
    // Takes the key's secret over: `key`'s own copy is wiped.
    IAMNewAccessKeySheet(IAMNewAccessKey& key, QWidget* parent = nullptr);
    ~IAMNewAccessKeySheet() override;

    QLabel* accessKeyIdLabel() const { return id_; }
    QLabel* secretLabel() const { return secret_; }
    QToolButton* copyIdButton() const { return copyId_; }
    QToolButton* copySecretButton() const { return copySecret_; }

    void reject() override;
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void wipe();

    QString accessKeyId_;
    QString secretText_;
    QLabel* id_;
    QLabel* secret_;
    QToolButton* copyId_;
    QToolButton* copySecret_;
    bool acknowledged_ = false;
};

}  // namespace pelko
