#pragma once
// A box drawn on the quaternary fill (the faint tint of grouped content) with rounded corners: an
// attachment in an inspector, a card. Its children go into the layout the owner gives it.
//
//   auto* box = new FilledBox(6);
//   auto* column = new QVBoxLayout(box);
//   column->setContentsMargins(8, 8, 8, 8);

#include <QWidget>

namespace pelko {

class FilledBox : public QWidget {
    Q_OBJECT
public:
    explicit FilledBox(qreal cornerRadius = 6, QWidget* parent = nullptr);

    qreal cornerRadius() const { return radius_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal radius_;
};

}  // namespace pelko
