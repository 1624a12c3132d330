#pragma once
// CapsuleBadge: a small coloured text capsule for states, protocols, types and flags.
//
//   auto* badge = new CapsuleBadge("ALARM", systemColor(SystemColor::red));
//   badge->setText(...); badge->setColor(...);
//
// The text is drawn in the caption font at medium weight in `color`, on `color` at 25 % opacity
// in a dark appearance and 15 % otherwise (decided at every paint, so switching the appearance
// redraws it), padded 8 by 2 and clipped to a capsule. paintCapsuleBadge draws the same thing into
// a table cell.

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace pelko {

// The caption font: the application font, a little smaller.
QFont captionFont();
// The headline font: the application font, semibold.
QFont headlineFont();

// The fill opacity of a badge for the appearance.
qreal capsuleFillOpacity(bool dark);

// Draws a capsule badge with its left edge at rect.left(), vertically centred in rect; returns the
// width used.
int paintCapsuleBadge(class QPainter* painter, const QRect& rect, const QString& text, const QColor& color,
                      bool dark);
QSize capsuleBadgeSize(const QString& text);

class CapsuleBadge : public QWidget {
    Q_OBJECT
public:
    explicit CapsuleBadge(QWidget* parent = nullptr);
    CapsuleBadge(const QString& text, const QColor& color, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    QColor color() const { return color_; }
    void setColor(const QColor& color);

    // The fill colour used at the last paint (for tests of the appearance rule).
    QColor currentFillColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString text_;
    QColor color_;
};

}  // namespace pelko
