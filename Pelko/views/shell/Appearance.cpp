#include "Pelko/views/shell/Appearance.h"

#include "Pelko/views/frame/Icons.h"

#include <QApplication>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

namespace pelko {

namespace {

// The style of every window: the platform's, or Fusion for light and dark, with the toolbar's
// overflow arrows drawn from the symbols. The stock arrows are image files, and the first image
// file read loads every image-format plugin (four libraries and theirs) while the first window is
// being built; a symbol is drawn when it shows, and a toolbar shows its arrow only when it
// overflows.
class AppStyle final : public QProxyStyle {
public:
    explicit AppStyle(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        switch (icon) {
        case SP_ToolBarHorizontalExtensionButton:
            return pelkoIcon(QStringLiteral("chevron.right"));
        case SP_ToolBarVerticalExtensionButton:
            return pelkoIcon(QStringLiteral("chevron.down"));
        default:
            return QProxyStyle::standardIcon(icon, option, widget);
        }
    }
};

// The name QStyleFactory knows a style by; an AppStyle is known by its base's.
QString styleName(const QStyle* style) {
    if (!style) return {};
    if (const auto* app = dynamic_cast<const AppStyle*>(style)) return app->baseStyle()->name();
    return style->name();
}

// Makes `name` (wrapped in AppStyle) the application's style unless it already is.
void useStyle(const QString& name) {
    const QStyle* style = QApplication::style();
    if (dynamic_cast<const AppStyle*>(style) && styleName(style).compare(name, Qt::CaseInsensitive) == 0) return;
    if (QStyle* base = QStyleFactory::create(name)) QApplication::setStyle(new AppStyle(base));
}

struct StartupAppearance {
    bool captured = false;
    QString styleName;
    QPalette palette;
};

StartupAppearance& startup() {
    static StartupAppearance value;
    return value;
}

Appearance& current() {
    static Appearance mode = Appearance::system;
    return mode;
}

}  // namespace

void captureStartupAppearance() {
    StartupAppearance& s = startup();
    if (s.captured || QApplication::instance() == nullptr) return;
    s.captured = true;
    s.styleName = styleName(QApplication::style());
    s.palette = QApplication::palette();
}

QPalette startupPalette() {
    captureStartupAppearance();
    return startup().palette;
}

QPalette lightPalette() {
    QPalette p;
    const QColor window(240, 240, 240);
    const QColor text(28, 28, 30);
    const QColor disabledText(150, 150, 150);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(245, 245, 247));
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 240));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(140, 140, 145));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(246, 246, 246));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, QColor(227, 227, 227));
    p.setColor(QPalette::Dark, QColor(160, 160, 160));
    p.setColor(QPalette::Mid, QColor(200, 200, 200));
    p.setColor(QPalette::Shadow, QColor(105, 105, 105));
    p.setColor(QPalette::Highlight, QColor(0, 122, 255));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0, 102, 204));
    p.setColor(QPalette::LinkVisited, QColor(85, 26, 139));
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(190, 190, 190));
    return p;
}

QPalette darkPalette() {
    QPalette p;
    const QColor window(40, 40, 42);
    const QColor base(30, 30, 32);
    const QColor text(235, 235, 240);
    const QColor disabledText(120, 120, 125);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(44, 44, 46));
    p.setColor(QPalette::ToolTipBase, QColor(58, 58, 60));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(130, 130, 135));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(58, 58, 60));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(255, 69, 58));
    p.setColor(QPalette::Light, QColor(72, 72, 74));
    p.setColor(QPalette::Midlight, QColor(62, 62, 64));
    p.setColor(QPalette::Dark, QColor(20, 20, 22));
    p.setColor(QPalette::Mid, QColor(50, 50, 52));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(10, 132, 255));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(100, 170, 255));
    p.setColor(QPalette::LinkVisited, QColor(190, 140, 255));
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 82));
    return p;
}

void applyAppearance(Appearance mode) {
    captureStartupAppearance();
    current() = mode;
    // Tinted icons are cached per colour; drop them so nothing keeps the old appearance.
    QPixmapCache::clear();
    const StartupAppearance& s = startup();
    switch (mode) {
    case Appearance::system:
        if (!s.styleName.isEmpty()) useStyle(s.styleName);
        QApplication::setPalette(s.palette);
        break;
    case Appearance::light:
    case Appearance::dark:
        // Our own palettes are drawn with Fusion, which follows them faithfully.
        useStyle(QStringLiteral("fusion"));
        QApplication::setPalette(mode == Appearance::light ? lightPalette() : darkPalette());
        break;
    }
}

Appearance currentAppearance() {
    return current();
}

}  // namespace pelko
