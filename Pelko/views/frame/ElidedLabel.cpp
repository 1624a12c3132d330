/*
 * Lays the text out into at most maxLines_ lines and draws them centred vertically. layoutLines()
 * is the single source of the line breaks: painting, the height for a width and visibleLines() all
 * go through it, so measured and drawn lines agree when the widths are equal. Nothing is cached,
 * so a change of text, width or font only has to ask for a new layout or repaint.
 */
#include "Pelko/views/frame/ElidedLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace pelko {

// At least one line is allowed, so the test against maxLines_ - 1 in layoutLines() can be met by
// the first line.
ElidedLabel::ElidedLabel(int maxLines, QWidget* parent) : QWidget(parent), maxLines_(qMax(1, maxLines)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ElidedLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QStringList ElidedLabel::layoutLines(int width) const {
    QStringList lines;
    if (text_.isEmpty() || width <= 0) return lines;
    const QFontMetrics metrics(font());
    // Explicit line breaks count as lines too; QTextLayout breaks only at the line separator.
    const QChar separator(QChar::LineSeparator);
    QString text = text_;
    text.replace(QLatin1String("\r\n"), QString(separator));
    text.replace(QLatin1Char('\r'), separator);
    text.replace(QLatin1Char('\n'), separator);
    text.replace(QChar(QChar::ParagraphSeparator), separator);
    QTextLayout layout(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        // With maxLines_ 2, "a\nb\nc" gives "a", then rest is "b", separator, "c": text follows
        // the break, so the line becomes "b…". A single trailing break has nothing after it and
        // adds no ellipsis.
        if (lines.size() == maxLines_ - 1) {
            // The last allowed line: its own text, with an ellipsis when anything is cut.
            const QString rest = text.mid(line.textStart());
            const qsizetype breakAt = rest.indexOf(separator);
            const QString own = breakAt < 0 ? rest : rest.left(breakAt);
            const bool cut = (breakAt >= 0 && breakAt + 1 < rest.size()) || metrics.horizontalAdvance(own) > width;
            lines.append(cut ? metrics.elidedText(own + QChar(0x2026), Qt::ElideRight, width) : own);
            break;
        }
        // The line's range can include the separator that ended it, which must not be drawn.
        QString piece = text.mid(line.textStart(), line.textLength());
        while (piece.endsWith(separator)) piece.chop(1);
        lines.append(piece);
    }
    layout.endLayout();
    return lines;
}

QStringList ElidedLabel::visibleLines() const {
    return layoutLines(contentsRect().width());
}

QSize ElidedLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    const int width = qMin(metrics.horizontalAdvance(text_) + 2, 480);
    return QSize(width, heightForWidth(width));
}

QSize ElidedLabel::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    return QSize(metrics.averageCharWidth() * 4, metrics.height());
}

int ElidedLabel::heightForWidth(int width) const {
    const QFontMetrics metrics(font());
    // Empty text has no lines but still takes the height of one.
    const int lines = qMax<qsizetype>(1, layoutLines(width).size());
    return static_cast<int>(lines) * metrics.lineSpacing();
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    const QRect area = contentsRect();
    const QStringList lines = layoutLines(area.width());
    const int total = static_cast<int>(lines.size()) * metrics.lineSpacing();
    // Two lines of 15 px in a height of 40 start 5 px down; text taller than the area starts at
    // the top.
    int y = area.top() + qMax(0, (area.height() - total) / 2);
    for (const QString& line : lines) {
        painter.drawText(QRect(area.left(), y, area.width(), metrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += metrics.lineSpacing();
    }
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

void ElidedLabel::changeEvent(QEvent* event) {
    // Another font changes the breaks and so the height, which the parent layout must ask for
    // again.
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

}  // namespace pelko

#include "moc_ElidedLabel.cpp"
