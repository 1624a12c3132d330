#include "Pelko/views/frame/AccessibleRoles.h"

#include "Pelko/views/frame/ApplicationFilter.h"
#include "Pelko/views/frame/CurrentEntry.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/SegmentedControl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QStringList>

namespace pelko {

namespace {

// Whether `button` is a segment of a picker of pages. Asked each time: a segment's interface may
// be made (by the toolkit's own change events) before its picker is told what it picks.
bool isPageTab(const QAbstractButton* button) {
    const auto* picker = qobject_cast<const SegmentedControl*>(button->parentWidget());
    return picker && picker->picksPages();
}

// A button read by its role: pressed by the reader's press action, named by the text it shows.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button) {}

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    QAccessible::Role role() const override {
        if (qobject_cast<const ResourceLinkButton*>(button())) return QAccessible::Link;
        if (isPageTab(button())) return QAccessible::PageTab;
        // A segment of a picker of values is one of a group of which one is always chosen: a radio
        // button, where the toolkit would read a checkable button of a button group as a check box.
        if (button()->isCheckable()) return QAccessible::RadioButton;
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
        switch (role()) {
        case QAccessible::Link: state.linked = true; break;
        case QAccessible::PageTab:
            state.selectable = true;
            state.selected = button()->isChecked();
            break;
        case QAccessible::RadioButton:
            state.checkable = true;
            state.checked = button()->isChecked();
            break;
        default: break;
        }
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (!button()->isEnabled()) return names;
        if (role() == QAccessible::RadioButton) names.prepend(toggleAction());
        names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override {
        if (name == pressAction() || name == toggleAction()) {
            if (button()->isEnabled()) button()->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// A picker of segments: a list of page tabs when it picks pages, else a plain group of controls.
class PickerAccessible : public QAccessibleWidget {
public:
    explicit PickerAccessible(SegmentedControl* picker) : QAccessibleWidget(picker) {}

    QAccessible::Role role() const override {
        return static_cast<const SegmentedControl*>(widget())->picksPages() ? QAccessible::PageTabList
                                                                            : QAccessibleWidget::role();
    }
};

// The viewport of a scroll area (an inspector's, a text's): a pane that hands its focus to the
// scroll area, which the toolkit reads as focused whenever the scroll area is, where a screen
// reader would hear two parts focused at once. Focused only while it has the focus itself.
class ViewportAccessible : public QAccessibleWidget {
public:
    explicit ViewportAccessible(QWidget* viewport) : QAccessibleWidget(viewport, QAccessible::Client) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = QApplication::focusWidget() == widget();
        return state;
    }
};

bool isViewport(const QWidget* widget) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget;
}

QAccessibleInterface* accessibleRoleOf(const QString& key, QObject* object) {
    // Once for an object, at its own class (the factory is asked again for each base class).
    if (!object || !object->isWidgetType() || key != QLatin1String(object->metaObject()->className())) return nullptr;
    if (key == QLatin1String("QWidget") && isViewport(static_cast<QWidget*>(object)))
        return new ViewportAccessible(static_cast<QWidget*>(object));
    if (auto* link = qobject_cast<ResourceLinkButton*>(object)) return new ButtonAccessible(link);
    if (auto* picker = qobject_cast<SegmentedControl*>(object)) return new PickerAccessible(picker);
    if (auto* button = qobject_cast<QAbstractButton*>(object); button && qobject_cast<SegmentedControl*>(button->parentWidget()))
        return new ButtonAccessible(button);
    return nullptr;
}

// Lets a picker's closed list go of its current entry: after the toolkit is done with the key
// typed into the closed picker, or with the closing (the entry is read right after the list hid).
class ClosedListRelease : public QObject {
public:
    explicit ClosedListRelease(QComboBox* picker) : QObject(picker), picker_(picker), list_(picker->view()) {
        setObjectName(QStringLiteral("closedListRelease"));
        picker->installEventFilter(this);
        list_->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((watched == picker_ && event->type() == QEvent::KeyPress) || (watched == list_ && event->type() == QEvent::Hide))
            QMetaObject::invokeMethod(this, &ClosedListRelease::release, Qt::QueuedConnection);
        return false;
    }

private:
    void release() {
        if (list_ && !list_->isVisible() && list_->selectionModel() && list_->currentIndex().isValid())
            list_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }

    QComboBox* picker_;
    QPointer<QAbstractItemView> list_;  // a picker given another view keeps its own
};

// Lets `picker`'s list go of its entry once closed, once for a picker.
void releaseEntryOnceClosed(QComboBox* picker) {
    if (!picker || picker->findChild<QObject*>(QStringLiteral("closedListRelease"), Qt::FindDirectChildrenOnly)) return;
    new ClosedListRelease(picker);
}

// Whether `view` is an item view of its own: not a table's header (which shares the table's
// selection, and so its current entry) nor a pop-up list.
bool keepsItsOwnEntry(const QAbstractItemView* view) {
    return !qobject_cast<const QHeaderView*>(view) && view->window()->windowType() != Qt::Popup;
}

// Gives every picker of the program, a sheet's as well as a bar's, a list that lets go of its entry
// once closed, and every other item view a current entry only while it has the focus
// (CurrentEntry.h): as each is first polished, before it is shown. A picker's list, or a
// completer's, is a pop-up of its own, which the picker looks after.
class EveryPickerReleasesItsEntry : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            if (auto* picker = qobject_cast<QComboBox*>(watched)) releaseEntryOnceClosed(picker);
            if (auto* view = qobject_cast<QAbstractItemView*>(watched); view && keepsItsOwnEntry(view))
                keepCurrentEntryWhileFocused(view);
        }
        return false;
    }
};

}  // namespace

void installAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(&accessibleRoleOf);
        return true;
    }();
    (void)installed;
    installApplicationFilter<EveryPickerReleasesItsEntry>();
}

}  // namespace pelko
