#include "Pelko/views/frame/ButtonKeys.h"

#include "Pelko/views/frame/ApplicationFilter.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>

namespace pelko {

namespace {

class ReturnPressesButtons : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & ~Qt::KeypadModifier) return false;  // Ctrl+Return and the like are the sheet's
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) return false;
        // The press puts the button down and the release presses it, as for Space: a release
        // whose press went elsewhere (Return in a field that moved the focus here) does nothing.
        QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(button, &space);
        return true;
    }
};

}  // namespace

void installReturnPressesButtons() {
    installApplicationFilter<ReturnPressesButtons>();
}

}  // namespace pelko
