#include "Pelko/views/frame/AccessibleRoles.h"

#include "Pelko/views/frame/ResourceLinkButton.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>

namespace pelko {

namespace {

// A button read by its role: pressed by the reader's press action, named by the text it shows.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button) {}

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    QAccessible::Role role() const override {
        if (qobject_cast<const ResourceLinkButton*>(button())) return QAccessible::Link;
        return QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && !button()->text().isEmpty()) return button()->text();
        if (t == QAccessible::Description) {
            if (const auto* link = qobject_cast<const ResourceLinkButton*>(button()); link && !link->subtitle().isEmpty())
                return link->subtitle();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        if (role() == QAccessible::Link) state.linked = true;
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (button()->isEnabled()) names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override {
        if (name == pressAction()) {
            if (button()->isEnabled()) button()->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* accessibleRoleOf(const QString& key, QObject* object) {
    // Once for an object, at its own class (the factory is asked again for each base class).
    if (!object || !object->isWidgetType() || key != QLatin1String(object->metaObject()->className())) return nullptr;
    if (auto* link = qobject_cast<ResourceLinkButton*>(object)) return new ButtonAccessible(link);
    return nullptr;
}

}  // namespace

void installAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(&accessibleRoleOf);
        return true;
    }();
    (void)installed;
}

}  // namespace pelko
