#include "Pelko/views/shell/Appearance.h"

#include <QApplication>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleFactory>

namespace pelko {

namespace {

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
    s.styleName = QApplication::style() ? QApplication::style()->name() : QString();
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
        if (!s.styleName.isEmpty() && QApplication::style()->name() != s.styleName) {
            QApplication::setStyle(QStyleFactory::create(s.styleName));
        }
        QApplication::setPalette(s.palette);
        break;
    case Appearance::light:
    case Appearance::dark:
        // Our own palettes are drawn with Fusion, which follows them faithfully.
        if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        }
        QApplication::setPalette(mode == Appearance::light ? lightPalette() : darkPalette());
        break;
    }
}

Appearance currentAppearance() {
    return current();
}

}  // namespace pelko
