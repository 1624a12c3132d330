#pragma once
// Keeps an inspector within the width of its column, whatever it shows: a 255-character Name tag, a
// long description or a 900-character object key must not widen it past the window and take its
// buttons out of reach. The scrolling inspector is pinned to its viewport's width; every label in
// it may be narrower than its text (a long run without spaces cannot wrap), and a label whose text
// does not fit carries the whole text in its tooltip. Labels keep their whole text, so selecting
// and copying it still gives all of it.
//
//   auto* fit = new InspectorFit(inspectorScroll, frame);
//   fit->watch(inspector);   // each inspector the column shows, once

#include <QObject>

class QLabel;
class QScrollArea;
class QWidget;

namespace pelko {

class InspectorFit : public QObject {
public:
    InspectorFit(QScrollArea* scroll, QObject* parent);

    // Fits `inspector`'s labels now and as they change (once for an inspector).
    void watch(QWidget* inspector);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pin();
    void fitLabels(QWidget* inspector);
    static void updateTip(QLabel* label);

    QScrollArea* scroll_;
};

}  // namespace pelko
