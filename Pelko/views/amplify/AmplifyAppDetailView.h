#pragma once
// The inspector of one Amplify app: its name, its App ID with a copy button, then its properties.
// Read-only.

#include "Pelko/models/amplify/AmplifyApp.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace pelko {

class CopyButton;

class AmplifyAppDetailView : public QWidget {
    Q_OBJECT
public:
    explicit AmplifyAppDetailView(QWidget* parent = nullptr);

    void setApp(const AmplifyApp& app);

    QLabel* titleLabel() const { return title_; }
    QLabel* idLabel() const { return id_; }
    CopyButton* copyIdButton() const { return copy_; }

private:
    QLabel* title_;
    QLabel* id_;
    CopyButton* copy_;
    QVBoxLayout* host_ = nullptr;
    QWidget* content_ = nullptr;
};

}  // namespace pelko
