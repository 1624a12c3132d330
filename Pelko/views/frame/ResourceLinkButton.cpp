/*
 * Measures and draws a link of one or two text lines with an arrow beside them, and builds
 * wired-up links for tables and inspectors. sizeHint() and paintEvent() each work out the same
 * text and icon metrics, so a change to spacing or fonts has to be made in both. Both
 * navigationLink() overloads end in the one taking a Navigate, which turns a click into a
 * NavigationRequest; linkOrDashBlock() chooses between such a link and a plain dash.
 */
#include "Pelko/views/frame/ResourceLinkButton.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/AccessibleRoles.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QAccessible>
#include <QEvent>
#include <QLabel>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeySequence>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace pelko {

namespace {
constexpr int kGap = 4;
constexpr int kPadding = 2;
}  // namespace

ResourceLinkButton::ResourceLinkButton(const QString& text, const QString& subtitle, QWidget* parent)
    : QAbstractButton(parent), subtitle_(subtitle), textFont_(QFontDatabase::systemFont(QFontDatabase::FixedFont)) {
    // Named by the text it shows, whenever that changes.
    installAccessibleRoles();
    // Set here rather than left to the base class, so that an "&" in the first text leaves no
    // shortcut either.
    setText(text);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the link, but clicking it does not take the focus from where it was.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ResourceLinkButton::setText(const QString& text) {
    QAbstractButton::setText(text);
    // Has to follow the base call, which derives a shortcut from the text: "R&D" would have just
    // registered Alt+D.
    setShortcut(QKeySequence());
}

void ResourceLinkButton::setSubtitle(const QString& subtitle) {
    if (subtitle == subtitle_) return;
    subtitle_ = subtitle;
    // Sent once subtitle_ holds the new text, so a reader that asks back during the event gets the
    // new description.
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    updateGeometry();
    update();
}

void ResourceLinkButton::setTextFont(const QFont& font) {
    textFont_ = font;
    updateGeometry();
    update();
}

void ResourceLinkButton::setFillsWidth(bool fills) {
    fillsWidth_ = fills;
    // setSizePolicy() tells the layout by itself, so only the repaint is left to request.
    setSizePolicy(fills ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    update();
}

int ResourceLinkButton::iconExtent() const {
    return QFontMetrics(captionFont()).height();
}

QSize ResourceLinkButton::sizeHint() const {
    const QFontMetrics main(textFont_);
    int width = main.horizontalAdvance(text());
    int height = main.height();
    if (!subtitle_.isEmpty()) {
        const QFontMetrics caption(captionFont());
        width = qMax(width, caption.horizontalAdvance(subtitle_));
        height += caption.height();
    }
    // For a text of 80 by 16, a subtitle of 60 by 13 and an icon of 13, the width is 80 + 4 + 13 +
    // 2 * 2 = 101 and the height 16 + 13 + 2 * 2 = 33.
    width += kGap + iconExtent();
    height = qMax(height, iconExtent());
    return QSize(width + 2 * kPadding, height + 2 * kPadding);
}

void ResourceLinkButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor accent = palette().color(QPalette::Highlight);
    if (!isEnabled()) accent = palette().color(QPalette::Disabled, QPalette::WindowText);
    if (isDown()) accent = accent.darker(130);

    const QRect area = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const QFontMetrics main(textFont_);
    const int icon = iconExtent();
    int textHeight = main.height();
    int textWidth = main.horizontalAdvance(text());
    const QFontMetrics caption(captionFont());
    if (!subtitle_.isEmpty()) {
        textHeight += caption.height();
        textWidth = qMax(textWidth, caption.horizontalAdvance(subtitle_));
    }
    const int top = area.top() + (area.height() - textHeight) / 2;

    painter.setFont(textFont_);
    painter.setPen(accent);
    // Drawn without Qt::TextShowMnemonic, so an "&" appears as a character and not as an
    // underline.
    painter.drawText(QRect(area.left(), top, textWidth, main.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (!subtitle_.isEmpty()) {
        painter.setFont(captionFont());
        painter.setPen(secondaryTextColor(palette()));
        painter.drawText(QRect(area.left(), top + main.height(), textWidth, caption.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, subtitle_);
    }
    // QRect::right() is the last pixel inside, hence the + 1. In a button 200 wide with a text of
    // 80 and an icon of 13, the icon starts at 197 + 1 - 13 = 185 when filling and at 2 + 80 + 4 =
    // 86 otherwise. The qMax keeps it off the text when the button is narrow.
    const int iconLeft = fillsWidth_ ? qMax(area.left() + textWidth + kGap, area.right() + 1 - icon)
                                     : area.left() + textWidth + kGap;
    const QRect iconRect(iconLeft, area.top() + (area.height() - icon) / 2, icon, icon);
    pelkoIcon(QStringLiteral("arrow.right.circle"), accent).paint(&painter, iconRect);

    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void ResourceLinkButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::StyleChange) {
        // A new font or style can change the line heights and the icon size, so the layout has to
        // ask for the size again.
        updateGeometry();
        update();
    }
    QAbstractButton::changeEvent(event);
}

ResourceLinkButton* navigationLink(const Navigate& navigate, NavigationItem screen, const QString& id) {
    auto* link = new ResourceLinkButton(id);
    // The lambda holds copies, so it does not depend on the caller's variables, and with the link
    // as context the connection ends when the link is destroyed. An empty `navigate` makes the
    // click do nothing.
    QObject::connect(link, &QAbstractButton::clicked, link, [navigate, screen, id] {
        if (navigate) navigate(NavigationRequest{screen, utf8(id)});
    });
    return link;
}

ResourceLinkButton* navigationLink(AppViewModel& app, NavigationItem screen, const QString& id) {
    return navigationLink(navigateThrough(app), screen, id);
}

QWidget* linkOrDashBlock(const QString& label, const std::optional<std::string>& id, NavigationItem screen,
                         const Navigate& navigate) {
    // Only a missing id gives the dash; an id that is present but empty still becomes a link.
    if (id) return propertyBlock(label, navigationLink(navigate, screen, qs(*id)));
    QLabel* dash = plainLabel(QStringLiteral("-"));
    dash->setFont(monospacedFont());
    setSecondaryText(dash);
    return propertyBlock(label, dash);
}

}  // namespace pelko

#include "moc_ResourceLinkButton.cpp"
