/*
 * Builds a fixed-width column of icon, name, version, tagline and link buttons once, in the
 * constructor. Both constructors take the same path: the version and build texts are settled
 * first, then build() makes the widgets that show them. The icon is drawn for the widget's pixel
 * density before its label is made, and without an icon the column starts at the name. After that,
 * a click on a link button hands its address to the desktop.
 */
#include "Pelko/views/shell/AboutView.h"

#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QDesktopServices>
#include <QFont>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

#ifndef PELKO_VERSION
#define PELKO_VERSION ""
#endif
#ifndef PELKO_BUILD_NUMBER
#define PELKO_BUILD_NUMBER ""
#endif

// The icon is compiled into this static library; registering it here makes sure the linker keeps it.
static void registerAppIconResource() { Q_INIT_RESOURCE(AppIcon); }

namespace pelko {

namespace {
constexpr int kIconSize = 96;
constexpr qreal kIconCornerRadius = 20;

QString orFallback(const std::optional<QString>& value, const QString& fallback) {
    return value && !value->isEmpty() ? *value : fallback;
}

// The application icon, scaled and clipped to a rounded rectangle; null when the build has none.
QPixmap roundedAppIcon(qreal devicePixelRatio) {
    const QIcon icon = AboutView::appIcon();
    if (icon.isNull()) return {};
    // Works in device pixels: at a ratio of 1.5 the side is 144 and the corner radius 30.
    const int side = static_cast<int>(kIconSize * devicePixelRatio);
    QPixmap source = icon.pixmap(side, side);
    if (source.isNull()) return {};
    QPixmap rounded(side, side);
    // A new QPixmap starts with undefined contents, so without the fill the corners outside the
    // clip could show garbage.
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, side, side), kIconCornerRadius * devicePixelRatio, kIconCornerRadius * devicePixelRatio);
    painter.setClipPath(clip);
    painter.drawPixmap(0, 0, source);
    painter.end();
    // The ratio is set after painting, because the coordinates above are device pixels; set
    // earlier, it would scale them a second time.
    rounded.setDevicePixelRatio(devicePixelRatio);
    return rounded;
}

void useCalloutStyle(QLabel* label) {
    QFont font = label->font();
    // Relative to the label's own font, so 10 pt becomes 9.2 pt. The font must be sized in points,
    // as pointSizeF() is -1 for one sized in pixels.
    font.setPointSizeF(font.pointSizeF() * 0.92);
    label->setFont(font);
    setSecondaryText(label);
}
}  // namespace

AboutView::AboutView(QWidget* parent)
    : AboutView(QStringLiteral(PELKO_VERSION), QStringLiteral(PELKO_BUILD_NUMBER), parent) {}

AboutView::AboutView(std::optional<QString> version, std::optional<QString> build, QWidget* parent)
    : QWidget(parent),
      appVersion_(orFallback(version, QStringLiteral("1.0"))),
      buildNumber_(orFallback(build, QStringLiteral("1"))) {
    // The this-> is needed because the parameter named build hides the method.
    this->build();
}

QIcon AboutView::appIcon() {
    // The resource has to be registered before the path is looked up.
    registerAppIconResource();
    return QIcon(QStringLiteral(":/Pelko/AppIcon.svg"));
}

// The static array is built on the first call and lives until the program ends, so callers can
// keep the reference. Its size is part of the type, so another link also means a new size in the
// header.
const std::array<AboutView::Link, 3>& AboutView::links() {
    // Addresses of the product's own pages. They live on the project's reserved example domain
    // until the project publishes its pages.
    static const std::array<Link, 3> all{{
        {QStringLiteral("Website"), QStringLiteral("globe"), QUrl(QStringLiteral("https://pelko.example/"))},
        {QStringLiteral("GitHub"), QStringLiteral("chevron.left.forwardslash.chevron.right"),
         QUrl(QStringLiteral("https://pelko.example/source"))},
        {QStringLiteral("Twitter"), QStringLiteral("at"), QUrl(QStringLiteral("https://pelko.example/social"))},
    }};
    return all;
}

QString AboutView::versionText() const {
    // Both markers are replaced in one pass, so a marker inside the version text is left as it is.
    return QStringLiteral("Version %1 (%2)").arg(appVersion_, buildNumber_);
}

void AboutView::build() {
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(16);
    column->setAlignment(Qt::AlignHCenter);

    const QPixmap iconPixmap = roundedAppIcon(devicePixelRatioF());
    if (!iconPixmap.isNull()) {
        iconLabel_ = new QLabel(this);
        iconLabel_->setPixmap(iconPixmap);
        // Logical size: at a ratio of 2 the 192-pixel pixmap still fills 96.
        iconLabel_->setFixedSize(kIconSize, kIconSize);
        auto* shadow = new QGraphicsDropShadowEffect(iconLabel_);
        shadow->setColor(QColor(0, 0, 0, static_cast<int>(255 * 0.15)));
        shadow->setBlurRadius(8);
        shadow->setOffset(0, 4);
        iconLabel_->setGraphicsEffect(shadow);
        column->addWidget(iconLabel_, 0, Qt::AlignHCenter);
    }

    auto* titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(4);
    auto* name = new QLabel(QStringLiteral("Pelko"), this);
    QFont nameFont = name->font();
    nameFont.setPointSize(24);
    nameFont.setBold(true);
    name->setFont(nameFont);
    name->setAlignment(Qt::AlignHCenter);
    titleBlock->addWidget(name);
    versionLabel_ = new QLabel(versionText(), this);
    // Keeps a version text that looks like markup from being shown as rich text.
    versionLabel_->setTextFormat(Qt::PlainText);
    versionLabel_->setAlignment(Qt::AlignHCenter);
    versionLabel_->setObjectName(QStringLiteral("versionLabel"));
    useCalloutStyle(versionLabel_);
    titleBlock->addWidget(versionLabel_);
    column->addLayout(titleBlock);

    auto* tagline = new QLabel(QStringLiteral("Your AWS account, in native windows."), this);
    tagline->setAlignment(Qt::AlignHCenter);
    tagline->setWordWrap(true);
    useCalloutStyle(tagline);
    column->addWidget(tagline);

    auto* linkRow = new QHBoxLayout;
    linkRow->setSpacing(20);
    linkRow->addStretch(1);
    for (const Link& link : links()) {
        auto* button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIcon(pelkoIcon(link.symbol));
        button->setIconSize(QSize(20, 20));
        button->setText(link.label);
        button->setToolTip(link.address.toString());
        button->setCursor(Qt::PointingHandCursor);
        setTextColor(button, palette().color(QPalette::Highlight));
        // Copied so that the click handler has its own address instead of referring to the loop
        // variable.
        const QUrl address = link.address;
        connect(button, &QToolButton::clicked, this, [address] { QDesktopServices::openUrl(address); });
        linkRow->addWidget(button);
    }
    linkRow->addStretch(1);
    column->addLayout(linkRow);
}

}  // namespace pelko

#include "moc_AboutView.cpp"
