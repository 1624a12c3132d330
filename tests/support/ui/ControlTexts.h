#pragma once
// What the controls that read "&" as the mark of a shortcut letter show and say: every button (a
// check box, a radio button, a link), group box title, tab and label of another widget (its buddy)
// that shows under a root widget, and
// every entry of its menus (its buttons' menus included, open or closed), each with the text it is drawn with, the name a screen reader is
// told, and whether Alt and a letter press it.
//
//   std::vector<std::string> shown;
//   EXPECT_EQ(test::controlsNotAsWritten(screen, "R&D notes", &shown), "");
//   EXPECT_EQ(shown.size(), 1u);

#include "Pelko/views/frame/ResourceLinkButton.h"
#include "support/ui/KeyboardWalk.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>

#include <set>
#include <string>
#include <vector>

namespace pelko::test {

struct ControlText {
    std::string where;  // the control, as a failure message names it
    QString drawn;      // the text as drawn
    QString heard;      // the accessible name
    bool takesKey = false;
};

// What a control drawing `text` with its mnemonics shows: each "&" left out, the character after it
// shown (underlined), "&&" as one "&". Checked against the toolkit's own layout of the text.
inline QString drawnMnemonicText(const QString& text, const QFont& font) {
    QString drawn;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && ++i == text.size()) break;
        drawn += text[i];
    }
    const QFontMetricsF metrics(font);
    EXPECT_EQ(metrics.size(Qt::TextShowMnemonic, text).width(), metrics.size(0, drawn).width())
        << "the toolkit lays \"" << text.toStdString() << "\" out otherwise than as \"" << drawn.toStdString() << "\"";
    return drawn;
}

// The name the accessibility layer gives `object`, or the text of `parent`'s child for `object`
// (a menu's entry).
inline QString accessibleName(QObject* object) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(object);
    return node ? node->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

inline void collectMenu(QMenu* menu, const std::string& where, std::vector<ControlText>& out,
                        std::set<QMenu*>& seen) {
    if (!menu || !seen.insert(menu).second) return;
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(menu);
    const QList<QAction*> actions = menu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        QAction* action = actions[i];
        if (action->isSeparator()) continue;
        QString heard = QStringLiteral("<no entry>");
        for (int c = 0; node && c < node->childCount(); ++c) {
            if (QAccessibleInterface* child = node->child(c); child && child->object() == action)
                heard = child->text(QAccessible::Name);
        }
        // A menu entry is drawn up to a tab (what follows is the shortcut column).
        const QString text = action->text().section(u'\t', 0, 0);
        out.push_back({where + " menu entry " + std::to_string(i), drawnMnemonicText(text, menu->font()), heard,
                       !QKeySequence::mnemonic(action->text()).isEmpty()});
        collectMenu(action->menu(), where + " submenu " + std::to_string(i), out, seen);
    }
}

// Every such control in `root` and under it.
inline std::vector<ControlText> controlTexts(QWidget* root) {
    std::vector<ControlText> out;
    std::set<QMenu*> seen;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        // A menu is walked closed, as it would show; any other control only while it shows.
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            collectMenu(menu, describeWidget(menu), out, seen);
            continue;
        }
        if (widget != root && !widget->isVisibleTo(root)) continue;
        if (auto* link = qobject_cast<ResourceLinkButton*>(widget)) {
            // A link draws its text as it stands.
            out.push_back({describeWidget(link), link->text(), accessibleName(link), !link->shortcut().isEmpty()});
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (!button->text().isEmpty())
                out.push_back({describeWidget(button), drawnMnemonicText(button->text(), button->font()),
                               accessibleName(button), !QKeySequence::mnemonic(button->text()).isEmpty()});
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            if (!group->title().isEmpty())
                out.push_back({describeWidget(group), drawnMnemonicText(group->title(), group->font()), accessibleName(group),
                               !QKeySequence::mnemonic(group->title()).isEmpty()});
        } else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) {
            // A label reads "&" as a mark only while it is another widget's buddy.
            out.push_back({describeWidget(label) + " \"" + label->text().toStdString() + "\"",
                           drawnMnemonicText(label->text(), label->font()), accessibleName(label),
                           !QKeySequence::mnemonic(label->text()).isEmpty()});
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(tabs);
            for (int i = 0; i < tabs->count(); ++i) {
                QAccessibleInterface* tab = node ? node->child(i) : nullptr;
                out.push_back({describeWidget(tabs) + " tab " + std::to_string(i),
                               drawnMnemonicText(tabs->tabText(i), tabs->font()),
                               tab ? tab->text(QAccessible::Name) : QStringLiteral("<no tab>"),
                               !QKeySequence::mnemonic(tabs->tabText(i)).isEmpty()});
            }
        }
        if (auto* tool = qobject_cast<QToolButton*>(widget)) collectMenu(tool->menu(), describeWidget(tool), out, seen);
        if (auto* push = qobject_cast<QPushButton*>(widget)) collectMenu(push->menu(), describeWidget(push), out, seen);
    }
    return out;
}

// The controls in `root` that carry `name` (their drawn text or heard name holds it, or holds it
// with its "&"s dropped as a shortcut mark drops them) and are not drawn and heard with it as
// written, or take a key; one a line, "" when there is none. `shown` gets those that carry it whole.
inline std::string controlsNotAsWritten(QWidget* root, const QString& name, std::vector<std::string>* shown = nullptr) {
    QString dropped = name;
    dropped.remove(u'&');
    std::string lines;
    std::vector<std::string> whole;
    for (const ControlText& control : controlTexts(root)) {
        const bool carries = control.drawn.contains(name) || control.heard.contains(name) ||
                             control.drawn.contains(dropped) || control.heard.contains(dropped);
        if (!carries) continue;
        if (control.drawn.contains(name) && control.heard.contains(name) && !control.takesKey) {
            whole.push_back(control.where + ": \"" + control.drawn.toStdString() + "\"");
            continue;
        }
        lines += control.where + ": drawn \"" + control.drawn.toStdString() + "\" heard \"" +
                 control.heard.toStdString() + "\"" + (control.takesKey ? ", takes a key" : "") + "\n";
    }
    if (shown) *shown = whole;
    return lines;
}

}  // namespace pelko::test
