#pragma once
// A box drawn on the quaternary fill (the faint tint of grouped content) with rounded corners: an
// attachment in an inspector, a card. Its children go into the layout the owner gives it.
//
//   auto* box = FilledBox::withColumn(4);          // a column 8 px inside, 4 px between rows
//   box->column()->addWidget(...);

#include <QWidget>

class QVBoxLayout;

namespace pelko {

class FilledBox : public QWidget {
    Q_OBJECT
public:
    explicit FilledBox(qreal cornerRadius = 6, QWidget* parent = nullptr);

    // A box with a column 8 px inside, `spacing` between its rows.
    static FilledBox* withColumn(int spacing, qreal cornerRadius = 6);
    // The column of withColumn (nullptr for a box whose owner gave it another layout).
    QVBoxLayout* column() const;

    qreal cornerRadius() const { return radius_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal radius_;
};

}  // namespace pelko
