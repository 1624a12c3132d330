#pragma once
// ErrorBannerView: the red banner at the top of a screen while it holds an error message.
//
//   auto* banner = new ErrorBannerView(message, [this] { load(); }, [vm] { vm->dismissError(); });
//
// Without a retry action the banner shows the icon, the message (at most two lines, as plain text)
// and the dismiss button only. The banner keeps no state: its owner hides it (ListScreenFrame does
// so when the view model's errorMessage is cleared).

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QToolButton;

namespace pelko {

class ElidedLabel;
class IconView;

class ErrorBannerView : public QWidget {
    Q_OBJECT
public:
    explicit ErrorBannerView(QWidget* parent = nullptr);
    ErrorBannerView(const QString& message, std::function<void()> onRetry, std::function<void()> onDismiss,
                    QWidget* parent = nullptr);

    QString message() const;
    void setMessage(const QString& message);
    // An empty function removes the retry button.
    void setOnRetry(std::function<void()> onRetry);
    void setOnDismiss(std::function<void()> onDismiss);

    QToolButton* retryButton() const { return retryButton_; }
    QToolButton* dismissButton() const { return dismissButton_; }
    ElidedLabel* messageLabel() const { return message_; }

private:
    class Box;
    Box* box_;
    IconView* icon_;
    ElidedLabel* message_;
    QToolButton* retryButton_;
    QToolButton* dismissButton_;
    std::function<void()> onRetry_;
    std::function<void()> onDismiss_;
};

// The place of a banner that comes with a message and goes when it is cleared (the SSO sheets'
// failures): the banner exists, named `bannerName`, only while there is a message.
class ErrorBannerSlot : public QWidget {
    Q_OBJECT
public:
    ErrorBannerSlot(QString bannerName, std::function<void()> onDismiss, QWidget* parent = nullptr);

    void setMessage(const std::optional<QString>& message);
    ErrorBannerView* banner() const { return banner_; }

private:
    QString bannerName_;
    std::function<void()> onDismiss_;
    ErrorBannerView* banner_ = nullptr;
};

}  // namespace pelko
