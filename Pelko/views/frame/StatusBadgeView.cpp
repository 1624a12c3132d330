/*
 * Draws a resource state as a small dot beside a text. setState() looks up an instance state's
 * label and colour and hands them to setBadge(), which also takes those of other resources;
 * refresh() then writes them to the child widgets. The colour is stored as a SystemColor rather
 * than a QColor, so that refresh() can resolve it again when the palette turns light or dark.
 */
#include "Pelko/views/frame/StatusBadgeView.h"

#include "Pelko/models/ec2/EC2Instance.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace pelko {

QString statusBadgeLabel(EC2InstanceState state) {
    // The length is passed along, so the text need not end in a null character.
    return QString::fromUtf8(displayName(state).data(), static_cast<qsizetype>(displayName(state).size()));
}

SystemColor statusBadgeSystemColor(EC2InstanceState state) { return color(state); }

QColor statusBadgeColor(EC2InstanceState state) {
    return systemColor(statusBadgeSystemColor(state));
}

StatusDot::StatusDot(const QColor& color, QWidget* parent) : QWidget(parent), color_(color) {
    setFixedSize(8, 8);
}

void StatusDot::setColor(const QColor& color) {
    // An unchanged colour costs no repaint, so refresh() may call this freely.
    if (color == color_) return;
    color_ = color;
    update();
}

void StatusDot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    painter.drawEllipse(QRectF(rect()));
}

StatusBadgeView::StatusBadgeView(EC2InstanceState state, QWidget* parent)
    : QWidget(parent),
      state_(state),
      labelText_(statusBadgeLabel(state)),
      color_(statusBadgeSystemColor(state)),
      dot_(new StatusDot),
      label_(new QLabel) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(dot_, 0, Qt::AlignVCenter);
    layout->addWidget(label_, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    label_->setTextFormat(Qt::PlainText);
    refresh();
}

void StatusBadgeView::setState(EC2InstanceState state) {
    if (state == state_) return;
    state_ = state;
    setBadge(statusBadgeLabel(state), statusBadgeSystemColor(state));
}

void StatusBadgeView::setBadge(const QString& label, SystemColor color) {
    labelText_ = label;
    color_ = color;
    refresh();
}

QString StatusBadgeView::labelText() const {
    return label_->text();
}

QColor StatusBadgeView::dotColor() const {
    return dot_->color();
}

void StatusBadgeView::refresh() {
    label_->setText(labelText_);
    dot_->setColor(systemColor(color_, isDarkPalette(palette())));
}

void StatusBadgeView::changeEvent(QEvent* event) {
    // Resolves the dot's colour anew for the new palette; the base class still gets the event.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) refresh();
    QWidget::changeEvent(event);
}

}  // namespace pelko

#include "moc_StatusBadgeView.cpp"
