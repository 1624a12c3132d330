/*
 * Gives buttons without text a name for assistive tools. iconButton builds a flat tool button and
 * hands it to nameByToolTip, which copies the tooltip at once and installs a ToolTipNamer to
 * repeat that on later changes; search fields get fixed names instead.
 */
#include "Pelko/views/frame/IconButton.h"

#include "Pelko/views/frame/Icons.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QToolButton>

namespace pelko {

namespace {

// Copies a button's tooltip to its accessible name whenever the tooltip changes.
class ToolTipNamer : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTipChange) {
            // The filter is installed on buttons only, so the cast holds; the event arrives once
            // the new tooltip is already set.
            auto* widget = static_cast<QWidget*>(watched);
            widget->setAccessibleName(widget->toolTip());
        }
        return false;
    }
};

}  // namespace

void nameByToolTip(QAbstractButton* button) {
    static const char* const kNamed = "pelkoNamedByToolTip";
    // The property marks a button that already has its filter, so a repeated call adds no second
    // one.
    if (button->property(kNamed).toBool()) return;
    button->setProperty(kNamed, true);
    // The button is the filter's parent and deletes it.
    button->installEventFilter(new ToolTipNamer(button));
    button->setAccessibleName(button->toolTip());
}

QToolButton* iconButton(const QIcon& icon, const QString& toolTip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setToolTip(toolTip);
    nameByToolTip(button);
    return button;
}

void nameSearchField(QLineEdit* field) {
    field->setAccessibleName(QStringLiteral("Search"));
    // QLineEdit's own clear action, by the name Qt gives it.
    const QAction* clear = field->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"));
    for (QToolButton* button : field->findChildren<QToolButton*>()) {
        // Without a clear action `clear` is null, and every button is named "Search".
        const bool clears = clear && button->defaultAction() == clear;
        button->setAccessibleName(clears ? QStringLiteral("Clear search") : QStringLiteral("Search"));
    }
}

QToolButton* iconButton(const QString& symbol, const QString& toolTip, QWidget* parent) {
    return iconButton(pelkoIcon(symbol), toolTip, parent);
}

}  // namespace pelko
