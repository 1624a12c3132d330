#pragma once
// An icon drawn at a fixed size, centred in the widget, when it is painted. A QLabel given the
// icon's pixmap renders the glyph (and, for the first icon, loads the icon theme and the SVG
// engine) the moment the screen is built, hidden banner or not; this renders nothing until shown.

#include <QIcon>
#include <QSize>
#include <QWidget>

namespace pelko {

class IconView : public QWidget {
    Q_OBJECT
public:
    explicit IconView(const QSize& iconSize, QWidget* parent = nullptr);

    void setIcon(const QIcon& icon);
    QIcon icon() const { return icon_; }
    QSize iconSize() const { return iconSize_; }

    QSize sizeHint() const override { return iconSize_; }
    QSize minimumSizeHint() const override { return iconSize_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon icon_;
    QSize iconSize_;
};

}  // namespace pelko
