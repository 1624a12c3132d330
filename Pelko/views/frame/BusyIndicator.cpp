/*
 * Draws a rotating arc and builds two waiting displays on it: a centred spinner with a caption,
 * and a translucent cover with a spinner over another widget. The animation follows visibility,
 * since show events start the timer and hide events stop it, so callers only show or hide. The
 * cover is a child of the widget it covers and watches that widget's events to keep its size and
 * its place on top.
 */
#include "Pelko/views/frame/BusyIndicator.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace pelko {

BusyIndicator::BusyIndicator(int diameter, QWidget* parent)
    : QWidget(parent), diameter_(diameter), timer_(new QTimer(this)) {
    setFixedSize(diameter, diameter);
    timer_->setInterval(50);
    // Each tick turns the arc by 30 degrees, so twelve ticks of 50 ms make a full turn in about
    // 0.6 seconds. The modulo keeps the angle between 0 and 330.
    connect(timer_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + 30) % 360;
        update();
    });
    setAccessibleName(QStringLiteral("Progress"));
}

bool BusyIndicator::isAnimating() const {
    return timer_->isActive();
}

void BusyIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke scales with the diameter but stays at least 2 pixels: 28 gives about 3.1, while
    // 18 or less gives 2. Half of a stroke falls outside the outline it follows, so the box is
    // inset by a full pen width to keep it from being clipped.
    const qreal pen = qMax<qreal>(2.0, diameter_ / 9.0);
    const QRectF box = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    QColor track = palette().color(QPalette::WindowText);
    track.setAlphaF(0.15);
    painter.setPen(QPen(track, pen));
    painter.drawEllipse(box);
    QColor arc = palette().color(QPalette::WindowText);
    arc.setAlphaF(0.7);
    painter.setPen(QPen(arc, pen, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counterclockwise; the negated start makes
    // the arc turn clockwise as the angle grows.
    painter.drawArc(box, -angle_ * 16, 100 * 16);
}

void BusyIndicator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    timer_->start();
}

void BusyIndicator::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_->stop();
}

LoadingView::LoadingView(const QString& text, QWidget* parent) : QWidget(parent), label_(new QLabel) {
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    auto* spinner = new BusyIndicator(24);
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignCenter);
    layout->addWidget(label_, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    // Comes last because it may show the label, which by now has this view as its parent; a label
    // without one would open as a window of its own.
    setText(text);
}

void LoadingView::setText(const QString& text) {
    label_->setText(text);
    label_->setVisible(!text.isEmpty());
}

QString LoadingView::text() const {
    return label_->text();
}

BusyVeil::BusyVeil(QWidget* covered) : QWidget(covered), spinner_(new BusyIndicator(28, this)) {
    setObjectName(QStringLiteral("busyVeil"));
    covered->installEventFilter(this);
    setGeometry(covered->rect());
    // Hidden explicitly, or the cover would appear together with its parent before setActive asks
    // for it.
    hide();
}

void BusyVeil::setActive(bool active) {
    active_ = active;
    if (active) {
        setGeometry(parentWidget()->rect());
        spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
        raise();
        show();
    } else {
        hide();
    }
}

bool BusyVeil::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
    } else if (watched == parentWidget() && event->type() == QEvent::ChildAdded && active_) {
        // A child added later is stacked above its siblings, so an active cover has to move back
        // to the top.
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

void BusyVeil::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor veil = palette().color(QPalette::Window);
    veil.setAlphaF(0.55);
    painter.fillRect(rect(), veil);
}

}  // namespace pelko

#include "moc_BusyIndicator.cpp"
