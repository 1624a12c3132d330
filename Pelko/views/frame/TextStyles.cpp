/*
 * Two small chains build the shared labels and fonts: captionLabel dresses a plainLabel, and
 * monospacedFont passes the system's fixed font through scaledFont. inspectorTitle stands apart,
 * on a BoundedLabel with its own font.
 */
#include "Pelko/views/frame/TextStyles.h"

#include "Pelko/views/frame/BoundedText.h"

#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>

namespace pelko {

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // QLabel's default, Qt::AutoText, would render text that looks like HTML as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* captionLabel(const QString& text) {
    QLabel* label = plainLabel(text);
    label->setFont(captionFont());
    setSecondaryText(label);
    return label;
}

QFont scaledFont(QFont font, qreal scale) {
    // A font sized in pixels reports -1 points and comes back unscaled. At 0.85, 10 points become
    // 8.5, while 8 would give 6.8 and is raised to 7.
    if (scale != 1.0 && font.pointSizeF() > 0) font.setPointSizeF(qMax<qreal>(7.0, font.pointSizeF() * scale));
    return font;
}

QFont monospacedFont(qreal scale) {
    return scaledFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), scale);
}

QFont inspectorTitleFont() {
    QFont font = QApplication::font();
    // With a pixel-sized application font, 10 points stand in, so the title gets 15.
    const qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    font.setPointSizeF(size * 1.5);
    font.setWeight(QFont::DemiBold);
    return font;
}

QLabel* inspectorTitle(const QString& text) {
    // A name of hundreds of characters wraps anywhere and is cut after three lines.
    QLabel* title = new BoundedLabel(text, 3);
    title->setFont(inspectorTitleFont());
    title->setWordWrap(true);
    title->setObjectName(QStringLiteral("inspectorTitle"));
    return title;
}

}  // namespace pelko
