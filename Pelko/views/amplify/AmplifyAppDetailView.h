#pragma once
// The inspector of one Amplify app: its name, its App ID with a copy button, then its properties.
// Read-only.

#include "Pelko/models/amplify/AmplifyApp.h"

#include "Pelko/views/frame/ResourceInspector.h"

namespace pelko {

class CopyButton;

class AmplifyAppDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit AmplifyAppDetailView(QWidget* parent = nullptr);

    void setApp(const AmplifyApp& app);

    CopyButton* copyIdButton() const { return copy_; }

private:
    CopyButton* copy_;
};

}  // namespace pelko
