#pragma once
// A box drawn on the quaternary fill (the faint tint of grouped content), or on a colour of its
// own, with rounded corners: an attachment in an inspector, a card, a toast. Its children go into
// the layout the owner gives it. Painted by hand: a style sheet would build the style-sheet
// machinery for the widget the moment it is set.
//
//   auto* box = FilledBox::withColumn(4);          // a column 8 px inside, 4 px between rows
//   box->column()->addWidget(...);

#include <QColor>
#include <QWidget>

#include <optional>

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
    // Fills the box with `color` instead of the quaternary fill.
    void setFillColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal radius_;
    std::optional<QColor> fill_;
};

}  // namespace pelko
