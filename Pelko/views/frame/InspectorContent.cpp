/*
 * Supplies the layouts and buttons an inspector is put together from. The functions that take a
 * column append to its end, so the order of calls is the order on screen. replaceInspectorContent
 * runs inspectorColumn on its new widget, so rebuilt content gets the same margins, spacing and
 * field naming as a first one. The button makers return widgets without a parent, which belong to
 * the caller until a layout or parent takes them.
 */
#include "Pelko/views/frame/InspectorContent.h"

#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/FieldNames.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace pelko {

QVBoxLayout* inspectorColumn(QWidget* inspector) {
    auto* column = new QVBoxLayout(inspector);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(16);
    // Its switches and fields are named by their captions for a screen reader, as a sheet's are.
    keepFieldsNamed(inspector);
    return column;
}

// `content` is read and then overwritten: null on the first call skips the teardown, and
// afterwards it points to the new widget, ready for the next swap.
QVBoxLayout* replaceInspectorContent(QVBoxLayout* host, QWidget*& content) {
    if (content) {
        host->removeWidget(content);
        content->hide();
        content->setParent(nullptr);
        content->deleteLater();
    }
    content = new QWidget;
    QVBoxLayout* column = inspectorColumn(content);
    host->addWidget(content);
    return column;
}

QVBoxLayout* addInspectorSection(QVBoxLayout* column, const QString& heading) {
    auto* box = new QVBoxLayout;
    box->setSpacing(12);
    box->addWidget(sectionHeading(heading));
    column->addLayout(box);
    return box;
}

void addResourceHeader(QVBoxLayout* column, QLabel* title, QLabel* id, QWidget* badge, QWidget* besideId) {
    auto* header = new QVBoxLayout;
    header->setSpacing(4);
    title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    header->addWidget(title);
    if (id) {
        id->setFont(monospacedFont(0.85));
        setSecondaryText(id);
        id->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // `besideId` counts only together with `id`; with a null `id` it is not placed and stays
        // the caller's.
        if (besideId) {
            auto* idRow = new QHBoxLayout;
            idRow->setSpacing(4);
            idRow->addWidget(id);
            idRow->addWidget(besideId);
            idRow->addStretch(1);
            header->addLayout(idRow);
        } else {
            header->addWidget(id);
        }
    }
    if (badge) {
        header->addSpacing(4);
        badge->setObjectName(QStringLiteral("stateBadge"));
        // The left alignment keeps the badge at its own width instead of stretching it across the
        // column.
        header->addWidget(badge, 0, Qt::AlignLeft);
    }
    column->addLayout(header);
    column->addWidget(horizontalDivider());
}

QToolButton* actionsMenuButton(QMenu* menu) {
    auto* button = new QToolButton;
    button->setText(QStringLiteral("Actions"));
    button->setIcon(pelkoIcon(QStringLiteral("ellipsis.circle")));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);  // borderless
    // setMenu does not take ownership, so the menu needs an owner of its own that outlives its use
    // here.
    button->setMenu(menu);
    button->setObjectName(QStringLiteral("actionsButton"));
    return button;
}

QPushButton* actionButton(const QString& symbol, const QString& text, const QString& objectName) {
    auto* button = new QPushButton(pelkoIcon(symbol), text);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

void addActionRow(QVBoxLayout* column, std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    for (QWidget* widget : widgets) row->addWidget(widget);
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(horizontalDivider());
}

}  // namespace pelko
