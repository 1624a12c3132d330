#pragma once
// A plain-text label that wraps to at most `maxLines` lines and cuts what does not fit, ending the
// last line with an ellipsis. The error banner (two lines) and the sheets' error line (three) use it.

#include <QWidget>

namespace pelko {

class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(int maxLines = 1, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    // The lines drawn at the current width (the last one possibly elided).
    QStringList visibleLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QStringList layoutLines(int width) const;

    QString text_;
    int maxLines_;
};

}  // namespace pelko
