/*
 * Measures and paints short texts inside rounded capsules, both as a widget and directly into a
 * rectangle that a caller such as an item delegate supplies. Both ways go through the same size
 * and paint functions, so a badge looks alike in a form and in a table cell. Fonts are derived
 * from the application font at each call and nothing is cached, so a change of font or palette
 * only needs a new layout and repaint.
 */
#include "Pelko/views/frame/CapsuleBadge.h"

#include "Pelko/views/frame/SystemColors.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace pelko {

namespace {
constexpr int kHorizontalPadding = 8;
constexpr int kVerticalPadding = 2;

QFont badgeFont() {
    QFont font = captionFont();
    font.setWeight(QFont::Medium);
    return font;
}
}  // namespace

QFont captionFont() {
    QFont font = QApplication::font();
    // A font sized in pixels reports a point size of -1, so 10 stands in for it and gives 8.5. A
    // size of 8 would shrink to 6.8 and is held at 7.
    const qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    font.setPointSizeF(qMax<qreal>(7.0, size * 0.85));
    return font;
}

QFont headlineFont() {
    QFont font = QApplication::font();
    font.setWeight(QFont::DemiBold);
    return font;
}

qreal capsuleFillOpacity(bool dark) {
    return dark ? 0.25 : 0.15;
}

QSize capsuleBadgeSize(const QString& text) {
    const QFontMetricsF metrics(badgeFont());
    // Rounded up, with a pixel to spare, so the text is never elided at its own size.
    const int textWidth = static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + 1;
    // For example, an advance of 30.2 becomes 31, plus the spare pixel 32, plus 8 on each side 48.
    return QSize(textWidth + 2 * kHorizontalPadding, static_cast<int>(std::ceil(metrics.height())) + 2 * kVerticalPadding);
}

int paintCapsuleBadge(QPainter* painter, const QRect& rect, const QString& text, const QColor& color, bool dark) {
    const QSize size = capsuleBadgeSize(text);
    // In a rectangle narrower than the badge the capsule shrinks to fit and its text is elided
    // below; the height is never reduced.
    const int width = qMin(size.width(), rect.width());
    const QRect box(rect.left(), rect.top() + (rect.height() - size.height()) / 2, width, size.height());
    // The painter belongs to the caller, so the clip, pen, font and render hint set here must not
    // leak into what it draws next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // A radius of half the height turns both ends into semicircles.
    path.addRoundedRect(QRectF(box), box.height() / 2.0, box.height() / 2.0);
    QColor fill = color;
    fill.setAlphaF(capsuleFillOpacity(dark));
    painter->fillPath(path, fill);
    painter->setClipPath(path);
    painter->setFont(badgeFont());
    painter->setPen(color);
    const QRect textRect = box.adjusted(kHorizontalPadding, 0, -kHorizontalPadding, 0);
    const QString shown = QFontMetrics(badgeFont()).elidedText(text, Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, shown);
    painter->restore();
    return width;
}

CapsuleBadge::CapsuleBadge(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

CapsuleBadge::CapsuleBadge(const QString& text, const QColor& color, QWidget* parent) : CapsuleBadge(parent) {
    text_ = text;
    color_ = color;
    setAccessibleName(text);
}

void CapsuleBadge::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    setAccessibleName(text);
    // The size policy is fixed to the size hint, which depends on the text, so the layout must ask
    // for it again. A new colour leaves the size alone and needs only a repaint.
    updateGeometry();
    update();
}

void CapsuleBadge::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
}

QColor CapsuleBadge::currentFillColor() const {
    QColor fill = color_;
    fill.setAlphaF(capsuleFillOpacity(isDarkPalette(palette())));
    return fill;
}

QSize CapsuleBadge::sizeHint() const {
    return capsuleBadgeSize(text_);
}

void CapsuleBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintCapsuleBadge(&painter, rect(), text_, color_, isDarkPalette(palette()));
}

void CapsuleBadge::changeEvent(QEvent* event) {
    // The handler runs for these events only to refresh; the base class still receives each event
    // afterwards.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange ||
        event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace pelko

#include "moc_CapsuleBadge.cpp"
