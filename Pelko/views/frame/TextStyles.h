#pragma once
// Labels and fonts the screens share: plain-text labels (outside text is never markup), the
// monospaced font of ids, addresses and code, and the title of an inspector.

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace pelko {

// A label showing `text` as plain text.
QLabel* plainLabel(const QString& text = {}, QWidget* parent = nullptr);
// A caption: plain text in the caption font and the secondary colour (above a value or a control).
QLabel* captionLabel(const QString& text);

// `font` at `scale` times its size, never below 7 points.
QFont scaledFont(QFont font, qreal scale);
// The system's monospaced font at `scale` times its size (0.85: the caption size).
QFont monospacedFont(qreal scale = 1.0);

// The title font of an inspector's header: the application font at 1.5 times its size, semibold.
QFont inspectorTitleFont();
// An inspector's title: plain text in that font, wrapping, named "inspectorTitle".
QLabel* inspectorTitle(const QString& text);

}  // namespace pelko
