#pragma once
// StatusBadgeView: a resource's state as a coloured dot and its label.
//
//   auto* badge = new StatusBadgeView(EC2InstanceState::running);   // green dot, "Running"
//   badge->setBadge(qs(ami.state.label()), ami.state.color());       // any state table's row
//
// In a table, a badge column returns CellBadge::dot(statusBadgeLabel(s), statusBadgeColor(s)).

#include "Pelko/models/ec2/EC2InstanceState.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace pelko {

QString statusBadgeLabel(EC2InstanceState state);
SystemColor statusBadgeSystemColor(EC2InstanceState state);
QColor statusBadgeColor(EC2InstanceState state);

// A filled 8 by 8 circle, vertically centred.
class StatusDot : public QWidget {
    Q_OBJECT
public:
    explicit StatusDot(const QColor& color = QColor(), QWidget* parent = nullptr);
    void setColor(const QColor& color);
    QColor color() const { return color_; }
    QSize sizeHint() const override { return QSize(8, 8); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

class StatusBadgeView : public QWidget {
    Q_OBJECT
public:
    explicit StatusBadgeView(EC2InstanceState state = EC2InstanceState::unknown, QWidget* parent = nullptr);

    EC2InstanceState state() const { return state_; }
    void setState(EC2InstanceState state);
    // A state of another resource: its label and the colour of its dot.
    void setBadge(const QString& label, SystemColor color);

    QString labelText() const;
    QColor dotColor() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    EC2InstanceState state_;
    QString labelText_;
    SystemColor color_;
    StatusDot* dot_;
    QLabel* label_;
};

}  // namespace pelko
