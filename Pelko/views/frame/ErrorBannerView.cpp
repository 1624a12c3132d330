/*
 * Draws an error message with its buttons on a red gradient box, and manages a place where such a
 * banner comes and goes. A click on a button runs the callback stored at that moment, and the
 * banner itself stays as it is. ErrorBannerSlot makes a banner for the first message, reuses it
 * for later ones and drops it when the message is cleared. A dismissal only calls the slot's
 * onDismiss_; the banner goes once the owner answers with setMessage(std::nullopt).
 */
#include "Pelko/views/frame/ErrorBannerView.h"

#include "Pelko/views/frame/ElidedLabel.h"
#include "Pelko/views/frame/IconView.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelko {

// The rounded red box behind the row.
class ErrorBannerView::Box : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The palette is read at each paint, so the red follows a switch between light and dark.
        const QColor red = systemColor(SystemColor::red, isDarkPalette(palette()));
        QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
        gradient.setColorAt(0.0, red.lighter(112));
        gradient.setColorAt(1.0, red);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(path, gradient);
    }
};

namespace {

QToolButton* makeBannerButton(const QString& symbol, const QString& accessibleName) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    // An alpha of 204 out of 255 draws the symbol at 80 % white.
    button->setIcon(pelkoIcon(symbol, QColor(255, 255, 255, 204)));
    button->setIconSize(QSize(16, 16));
    button->setAccessibleName(accessibleName);
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

// The parts are made without parents; adding them to the two layouts makes box_ a child of the
// banner and the rest children of box_.
ErrorBannerView::ErrorBannerView(QWidget* parent)
    : QWidget(parent),
      box_(new Box),
      icon_(new IconView(QSize(16, 16))),
      message_(new ElidedLabel(2)),
      retryButton_(makeBannerButton(QStringLiteral("arrow.counterclockwise"), QStringLiteral("Retry"))),
      dismissButton_(makeBannerButton(QStringLiteral("xmark.circle.fill"), QStringLiteral("Dismiss"))) {
    setObjectName(QStringLiteral("errorBanner"));
    retryButton_->setObjectName(QStringLiteral("retryButton"));
    dismissButton_->setObjectName(QStringLiteral("dismissButton"));
    message_->setObjectName(QStringLiteral("errorMessage"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 0);
    outer->addWidget(box_);

    auto* row = new QHBoxLayout(box_);
    row->setContentsMargins(12, 8, 12, 8);
    icon_->setIcon(pelkoIcon(QStringLiteral("exclamationmark.triangle.fill"), Qt::white));
    setTextColor(message_, Qt::white);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    row->addWidget(message_, 1, Qt::AlignVCenter);
    row->addWidget(retryButton_, 0, Qt::AlignVCenter);
    row->addWidget(dismissButton_, 0, Qt::AlignVCenter);

    connect(retryButton_, &QToolButton::clicked, this, [this] {
        // The member is read at click time, so a callback set after construction is the one that
        // runs, and an empty one is skipped.
        if (onRetry_) onRetry_();
    });
    connect(dismissButton_, &QToolButton::clicked, this, [this] {
        if (onDismiss_) onDismiss_();
    });
    // Hidden until setOnRetry() gets a function, since the first constructor has none.
    retryButton_->hide();
    // Maximum keeps a tall parent from stretching the banner above its preferred height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

ErrorBannerView::ErrorBannerView(const QString& message, std::function<void()> onRetry,
                                 std::function<void()> onDismiss, QWidget* parent)
    : ErrorBannerView(parent) {
    setMessage(message);
    setOnRetry(std::move(onRetry));
    setOnDismiss(std::move(onDismiss));
}

QString ErrorBannerView::message() const {
    return message_->text();
}

void ErrorBannerView::setMessage(const QString& message) {
    message_->setText(message);
}

void ErrorBannerView::setOnRetry(std::function<void()> onRetry) {
    onRetry_ = std::move(onRetry);
    retryButton_->setVisible(static_cast<bool>(onRetry_));
}

void ErrorBannerView::setOnDismiss(std::function<void()> onDismiss) {
    onDismiss_ = std::move(onDismiss);
}

ErrorBannerSlot::ErrorBannerSlot(QString bannerName, std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent), bannerName_(std::move(bannerName)), onDismiss_(std::move(onDismiss)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    hide();
}

void ErrorBannerSlot::setMessage(const std::optional<QString>& message) {
    if (!message) {
        if (banner_) {
            // The clearing may come from a click on this banner's own dismiss button, whose signal
            // is still being delivered, so deletion waits for the event loop. Hiding takes the
            // banner off the screen at once, and the null pointer makes the next message build a
            // new one.
            banner_->hide();
            banner_->deleteLater();
            banner_ = nullptr;
        }
        // A hidden slot takes no room in its parent's layout.
        hide();
        return;
    }
    if (banner_) {
        banner_->setMessage(*message);
    } else {
        // The empty retry function keeps the retry button hidden.
        banner_ = new ErrorBannerView(*message, {}, [this] {
            if (onDismiss_) onDismiss_();
        });
        banner_->setObjectName(bannerName_);
        layout()->addWidget(banner_);
    }
    show();
}

}  // namespace pelko

#include "moc_ErrorBannerView.cpp"
