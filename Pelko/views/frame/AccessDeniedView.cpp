/*
 * Shows the access-denied placeholder with an optional "Retry" button. The constructor and later
 * callers both go through setOnRetry, so the button exists exactly when an action is stored.
 */
#include "Pelko/views/frame/AccessDeniedView.h"

#include <QPushButton>

namespace pelko {

QString AccessDeniedView::titleText() {
    return QStringLiteral("Access Denied");
}

QString AccessDeniedView::descriptionText() {
    return QStringLiteral(
        "You don't have permission to access this service.\nCheck your IAM policies for the current profile.");
}

AccessDeniedView::AccessDeniedView(std::function<void()> onRetry, QWidget* parent)
    : PlaceholderView(QStringLiteral("lock.fill"), titleText(), descriptionText(), parent) {
    setObjectName(QStringLiteral("accessDeniedView"));
    setOnRetry(std::move(onRetry));
}

void AccessDeniedView::setOnRetry(std::function<void()> onRetry) {
    onRetry_ = std::move(onRetry);
    // Clearing first keeps repeated calls from piling up buttons. The test below reads the member,
    // as the parameter has been moved from.
    clearButtons();
    if (onRetry_) {
        QPushButton* button = addButton(QStringLiteral("Retry"), [this] {
            if (onRetry_) onRetry_();
        });
        button->setObjectName(QStringLiteral("retryButton"));
    }
}

QPushButton* AccessDeniedView::retryButton() const {
    const QList<QPushButton*> all = buttons();
    // Null when no retry action is set.
    return all.isEmpty() ? nullptr : all.first();
}

}  // namespace pelko

#include "moc_AccessDeniedView.cpp"
