#pragma once
// AccessDeniedView: shown by a list screen in place of its table while access is denied.
//
//   auto* denied = new AccessDeniedView([this] { load(); });   // with "Retry"
//   auto* denied = new AccessDeniedView();                     // no button at all
//
// ListScreenFrame shows one automatically while its view model's isAccessDenied is true.

#include "Pelko/views/frame/PlaceholderView.h"

#include <functional>

namespace pelko {

class AccessDeniedView : public PlaceholderView {
    Q_OBJECT
public:
    static QString titleText();        // "Access Denied"
    static QString descriptionText();  // the two lines of the description

    explicit AccessDeniedView(std::function<void()> onRetry = {}, QWidget* parent = nullptr);

    // Sets or removes (empty function) the retry action; the "Retry" button exists only with one.
    void setOnRetry(std::function<void()> onRetry);
    QPushButton* retryButton() const;

private:
    std::function<void()> onRetry_;
};

}  // namespace pelko
