#include "Pelko/views/frame/FieldNames.h"

#include "Pelko/views/frame/ShownAsWritten.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>
#include <QWidget>

namespace pelko {

namespace {

// The name a screen reader gives `widget` now ("" for none).
QString accessibleNameOf(QWidget* widget) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node ? node->text(QAccessible::Name).trimmed() : QString();
}

// A label's text as a name: as the label shows it (a label reads "&" as the mark of a shortcut
// letter only while it is another widget's buddy), without a trailing ":".
QString nameFromLabel(const QLabel* label) {
    QString name = label->buddy() ? shownText(label->text()) : label->text();
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(':'))) name.chop(1);
    return name.trimmed();
}

// The widgets a user can reach with the keyboard in `item` (a widget with its children, or a
// layout with everything in it).
void collectReachable(QLayoutItem* item, QList<QWidget*>& out) {
    if (!item) return;
    // A widget whose focus goes to another (a spin box's line edit) is reached as that one.
    const auto reachable = [](QWidget* widget) { return widget->focusPolicy() != Qt::NoFocus && !widget->focusProxy(); };
    if (QWidget* widget = item->widget()) {
        if (reachable(widget)) out << widget;
        for (QWidget* child : widget->findChildren<QWidget*>()) {
            if (reachable(child) && !qobject_cast<QAbstractScrollArea*>(child->parentWidget())) out << child;
        }
    } else if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i) collectReachable(layout->itemAt(i), out);
    }
}

// The first label with a text in `item`, or nullptr.
QLabel* firstLabel(QLayoutItem* item) {
    if (!item) return nullptr;
    if (auto* label = qobject_cast<QLabel*>(item->widget())) return label->text().isEmpty() ? nullptr : label;
    if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i) {
            if (QLabel* label = firstLabel(layout->itemAt(i))) return label;
        }
    }
    return nullptr;
}

// Whether a screen reader reads `widget` as text it shows (a label, a selectable value): its name
// is that text, so a caption given to it would be read in place of the value, and a value still
// empty when the fields are named would keep the caption for good.
bool isShownText(QWidget* widget) {
    if (qobject_cast<QLabel*>(widget)) return true;
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node && node->role() == QAccessible::StaticText;
}

void nameUnnamed(const QList<QWidget*>& widgets, const QString& name) {
    if (name.isEmpty()) return;
    for (QWidget* widget : widgets) {
        if (!isShownText(widget) && accessibleNameOf(widget).isEmpty()) widget->setAccessibleName(name);
    }
}

// Whether `item` is a line drawn across a column: it parts blocks, so a caption above it is none of
// the fields below it.
bool isDivider(QLayoutItem* item) {
    const auto* line = qobject_cast<QFrame*>(item->widget());
    return line && (line->frameShape() == QFrame::HLine || line->frameShape() == QFrame::VLine);
}

// Names the unnamed fields of a column by the caption above them: the nearest label before them
// in the same layout (a caption, or the text at the head of a row of controls), up to a divider.
// The window's title shown as its heading is no caption: a field under it would be heard by the
// title (every field of a sheet as "Create User") instead of its placeholder.
void nameByCaptions(QLayout* layout, const QString& windowTitle) {
    QString caption;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (isDivider(item)) {
            caption.clear();
            continue;
        }
        // The captions inside a row or a block name its fields first.
        if (QLayout* inner = item->layout()) nameByCaptions(inner, windowTitle);
        else if (QWidget* block = item->widget(); block && block->layout()) nameByCaptions(block->layout(), windowTitle);
        QList<QWidget*> reachable;
        collectReachable(item, reachable);
        nameUnnamed(reachable, caption);
        if (QLabel* label = firstLabel(item)) {
            caption = nameFromLabel(label);
            if (!windowTitle.isEmpty() && caption == windowTitle.trimmed()) caption.clear();
        }
    }
}

class FieldNamer : public QObject {
public:
    explicit FieldNamer(QWidget* root) : QObject(root), root_(root) {
        setObjectName(QStringLiteral("fieldNamer"));
        root->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == root_ && (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest))
            nameUnnamedFields(root_);
        return false;
    }

private:
    QWidget* root_;
};

}  // namespace

void nameUnnamedFields(QWidget* root) {
    for (QFormLayout* form : root->findChildren<QFormLayout*>()) {
        for (int row = 0; row < form->rowCount(); ++row) {
            QList<QWidget*> reachable;
            collectReachable(form->itemAt(row, QFormLayout::FieldRole), reachable);
            collectReachable(form->itemAt(row, QFormLayout::SpanningRole), reachable);
            // The label: a QLabel, or a block with the label on top (a title and a hint under it).
            QWidget* labelWidget = form->itemAt(row, QFormLayout::LabelRole)
                                       ? form->itemAt(row, QFormLayout::LabelRole)->widget()
                                       : nullptr;
            auto* label = qobject_cast<QLabel*>(labelWidget);
            if (!label && labelWidget) label = labelWidget->findChild<QLabel*>();
            if (label) nameUnnamed(reachable, nameFromLabel(label));
        }
    }
    const QString windowTitle = root->window()->windowTitle();
    if (root->layout()) nameByCaptions(root->layout(), windowTitle);
    // A bar in a scroll area (a row of filters wider than the window) keeps its captions.
    QList<QScrollArea*> areas = root->findChildren<QScrollArea*>();
    if (auto* area = qobject_cast<QScrollArea*>(root)) areas.prepend(area);
    for (QScrollArea* area : areas) {
        if (area->widget() && area->widget()->layout()) nameByCaptions(area->widget()->layout(), windowTitle);
    }
    // Last, a field's placeholder; a button that shows only a symbol, its tooltip (the root too:
    // a bar may be a single field).
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (widget->focusPolicy() == Qt::NoFocus || widget->focusProxy() || !accessibleNameOf(widget).isEmpty())
            continue;
        QString name;
        if (auto* line = qobject_cast<QLineEdit*>(widget)) name = line->placeholderText();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) name = plain->placeholderText();
        else if (auto* rich = qobject_cast<QTextEdit*>(widget)) name = rich->placeholderText();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget)) name = button->toolTip();
        if (!name.isEmpty()) widget->setAccessibleName(name);
    }
}

void nameUnnamedViews(QWidget* root, const QString& name) {
    if (!root || name.isEmpty()) return;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        // A picker's popup list is a window of its own, named by its picker.
        if (widget->window() != root->window()) continue;
        const auto* plain = qobject_cast<QPlainTextEdit*>(widget);
        const auto* rich = qobject_cast<QTextEdit*>(widget);
        // A table's header row is read as part of its table.
        const bool table = qobject_cast<QAbstractItemView*>(widget) && !qobject_cast<QHeaderView*>(widget);
        const bool view = table || (plain && plain->isReadOnly()) || (rich && rich->isReadOnly());
        if (view && accessibleNameOf(widget).isEmpty()) widget->setAccessibleName(name);
    }
}

void labelPicker(QComboBox* picker, const QString& label) {
    picker->setAccessibleName(label);
    auto* hidden = new QLabel(label, picker->parentWidget());
    hidden->setObjectName(QStringLiteral("pickerLabel"));
    hidden->hide();
    hidden->setBuddy(picker);
}

void keepFieldsNamed(QWidget* root) {
    if (!root || root->findChild<QObject*>(QStringLiteral("fieldNamer"), Qt::FindDirectChildrenOnly)) return;
    new FieldNamer(root);
}

}  // namespace pelko
