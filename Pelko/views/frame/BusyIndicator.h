#pragma once
// Progress indication without a known amount:
//   BusyIndicator  a small spinning arc (animates only while visible);
//   LoadingView    a spinner with a label, centred ("Loading alarms...");
//   BusyVeil       a translucent cover with a spinner over a whole widget while an action runs;
//                  it swallows mouse input to what it covers.
//
//   auto* veil = new BusyVeil(contentWidget);   // child of the widget it covers
//   veil->setActive(vm->isPerformingAction());

#include <QWidget>

class QLabel;
class QTimer;

namespace pelko {

class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit BusyIndicator(int diameter = 20, QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(diameter_, diameter_); }
    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int diameter_;
    int angle_ = 0;
    QTimer* timer_;
};

class LoadingView : public QWidget {
    Q_OBJECT
public:
    explicit LoadingView(const QString& text = {}, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;

private:
    QLabel* label_;
};

class BusyVeil : public QWidget {
    Q_OBJECT
public:
    // Covers `covered` (its parent) entirely, following its size.
    explicit BusyVeil(QWidget* covered);
    void setActive(bool active);
    bool isActive() const { return active_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool active_ = false;
    BusyIndicator* spinner_;
};

}  // namespace pelko
