#pragma once
// The content of the About window: the application's icon, name, version and build, a tagline and
// three links that open in the default browser. It reads no application state.

#include <QIcon>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QToolButton;

namespace pelko {

class AboutView : public QWidget {
    Q_OBJECT
public:
    // The compiled-in version and build (PELKO_VERSION, PELKO_BUILD_NUMBER).
    explicit AboutView(QWidget* parent = nullptr);
    // A missing or empty version reads "1.0", a missing or empty build "1", each on its own.
    AboutView(std::optional<QString> version, std::optional<QString> build, QWidget* parent = nullptr);

    static constexpr int kWidth = 300;

    QString appVersion() const { return appVersion_; }
    QString buildNumber() const { return buildNumber_; }
    // "Version 1.0 (1)".
    QString versionText() const;
    bool hasIcon() const { return iconLabel_ != nullptr; }

    struct Link {
        QString label;
        QString symbol;
        QUrl address;
    };
    // The application icon (compiled in); null when the build has none.
    static QIcon appIcon();

    // Website, GitHub, Twitter, in that order.
    static const std::array<Link, 3>& links();

private:
    void build();

    QString appVersion_;
    QString buildNumber_;
    QLabel* iconLabel_ = nullptr;
    QLabel* versionLabel_ = nullptr;
};

}  // namespace pelko
