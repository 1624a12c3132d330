#include "Pelko/views/frame/InspectorFit.h"

#include "Pelko/views/frame/BoundedText.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>

namespace pelko {

namespace {
constexpr const char* kWatched = "pelkoInspectorFit";
constexpr const char* kOwnTip = "pelkoInspectorFitTip";
}  // namespace

InspectorFit::InspectorFit(QScrollArea* scroll, QObject* parent) : QObject(parent), scroll_(scroll) {
    scroll_->viewport()->installEventFilter(this);
}

void InspectorFit::watch(QWidget* inspector) {
    if (!inspector || inspector->property(kWatched).toBool()) return;
    inspector->setProperty(kWatched, true);
    inspector->installEventFilter(this);
    fitLabels(inspector);
}

bool InspectorFit::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == scroll_->viewport()) pin();
        else if (auto* label = qobject_cast<QLabel*>(watched)) updateTip(label);
        break;
    case QEvent::LayoutRequest:
    case QEvent::Show:
        if (auto* label = qobject_cast<QLabel*>(watched)) updateTip(label);
        else if (watched != scroll_->viewport() && watched->isWidgetType()) fitLabels(static_cast<QWidget*>(watched));
        break;
    default:
        break;
    }
    return false;
}

void InspectorFit::pin() {
    if (QWidget* widget = scroll_->widget()) widget->setMaximumWidth(scroll_->viewport()->width());
}

void InspectorFit::fitLabels(QWidget* inspector) {
    for (QLabel* label : inspector->findChildren<QLabel*>()) {
        if (!label->property(kWatched).toBool()) {
            label->setProperty(kWatched, true);
            // Any explicit minimum wins over the text's width in a layout.
            if (label->minimumWidth() == 0) label->setMinimumWidth(1);
            label->installEventFilter(this);
        }
        updateTip(label);
    }
}

void InspectorFit::updateTip(QLabel* label) {
    const bool ownTip = label->property(kOwnTip).toBool();
    if (!label->toolTip().isEmpty() && !ownTip) return;  // the label's own tooltip stays
    // A hidden label is measured when it shows (or is resized): an inspector is made with the
    // screen, long before its first item.
    if (!label->isVisible() || label->width() <= 1 || label->text().isEmpty() || label->textFormat() == Qt::RichText) return;
    // A bounded label wraps long text itself; what it cuts is in its tip, bounded too.
    auto* bounded = qobject_cast<BoundedLabel*>(label);
    const bool overflows = bounded && bounded->isBounded() ? bounded->isCut()
                                                           : label->minimumSizeHint().width() > label->width();
    label->setToolTip(overflows ? boundedCellText(label->text(), 20) : QString());
    label->setProperty(kOwnTip, overflows);
}

}  // namespace pelko
