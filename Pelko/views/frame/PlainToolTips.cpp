/*
 * Catches tooltip events before their widget gets them and shows the tip itself, passed through
 * plainToolTipText. Returning true ends the event there; false leaves it to Qt, as for every other
 * event and for an empty tip.
 */
#include "Pelko/views/frame/PlainToolTips.h"

#include "Pelko/views/frame/ApplicationFilter.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace pelko {

namespace {

class PlainToolTipFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        auto* help = static_cast<QHelpEvent*>(event);
        // A table's cells: the tooltip of the cell under the pointer, shown while it stays there.
        if (auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget()); view && view->viewport() == widget) {
            // The event goes to the viewport, so its position is already in the coordinates
            // indexAt expects.
            const QModelIndex index = view->indexAt(help->pos());
            const QString tip = index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
            if (tip.isEmpty()) return false;  // the view's own handling: no tooltip, or the view's
            QToolTip::showText(help->globalPos(), plainToolTipText(tip), widget, view->visualRect(index));
            return true;
        }
        const QString tip = widget->toolTip();
        if (tip.isEmpty()) return false;  // Qt hands the event on to the parent
        QToolTip::showText(help->globalPos(), plainToolTipText(tip), widget, QRect(), widget->toolTipDuration());
        return true;
    }
};

}  // namespace

void installPlainToolTips() {
    installApplicationFilter<PlainToolTipFilter>();
}

QString plainToolTipText(const QString& text) {
    if (text.isEmpty()) return {};
    QString bounded = text.left(kMaxToolTipCharacters);
    bool cut = bounded.size() < text.size();
    qsizetype breaks = 0;
    for (qsizetype i = 0; i < bounded.size(); ++i) {
        // The 30th line break ends the text: 30 lines with 29 breaks between them stay whole, a
        // 31st line is dropped.
        if (bounded.at(i) == QLatin1Char('\n') && ++breaks == kMaxToolTipLines) {
            bounded.truncate(i);
            cut = true;
            break;
        }
    }
    if (cut) bounded += QChar(0x2026);
    // Escaped only after the cut, so no entity is cut in half. The paragraph element makes Qt take
    // the text as rich text and turn the entities back into characters; pre-wrap keeps spaces and
    // line breaks.
    return QStringLiteral("<p style='white-space:pre-wrap'>") + bounded.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace pelko
