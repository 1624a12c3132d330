// Every column of every screen's tables, as a user meets it: at the width it opens with its title
// shows whole, and narrowed as far as the user can drag its divider, a title the column cannot hold
// is drawn cut with "…", never clipped at the edge without a mark ("Inbound Rule").

#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/TableModel.h"
#include "support/ui/EventLoopWaits.h"
#include "support/ui/ShownScreen.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QProxyStyle>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QStyleOptionHeader>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace pelko {
namespace {

// A style that keeps what a header asks it to draw as each section's title: the text and the room
// it is drawn in (past which the title is clipped).
class TitleRecorder : public QProxyStyle {
public:
    struct Drawn {
        QString text;
        int room = 0;
        bool bold = false;
    };

    TitleRecorder() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option); header && element == CE_HeaderLabel)
            drawn[header->section] = {header->text, header->rect.width(), bool(header->state & State_On)};
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    mutable std::map<int, Drawn> drawn;
};

// The titles of `table`'s header as they are drawn, each section brought into view in turn.
std::map<int, TitleRecorder::Drawn> drawnTitles(QTableView* table) {
    QHeaderView* header = table->horizontalHeader();
    TitleRecorder recorder;
    header->setStyle(&recorder);
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column)) continue;
        header->setOffsetToSectionPosition(header->visualIndex(column));
        header->grab();
    }
    header->setOffset(0);
    header->setStyle(nullptr);
    return recorder.drawn;
}

// The columns of `table` whose title is drawn wrong: wider than the room it is drawn in, or cut
// without the mark; with `whole`, also each one not drawn whole.
std::string titlesDrawnWrong(QTableView* table, bool whole) {
    std::string wrong;
    QHeaderView* header = table->horizontalHeader();
    const std::map<int, TitleRecorder::Drawn> drawn = drawnTitles(table);
    for (int column = 0; column < header->count(); ++column) {
        const QString title = table->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        if (header->isSectionHidden(column) || title.isEmpty()) continue;
        const auto it = drawn.find(column);
        const std::string name = table->accessibleName().toStdString() + " \"" + title.toStdString() + "\"";
        if (it == drawn.end()) {
            wrong += name + " not drawn; ";
            continue;
        }
        QFont font = header->font();
        font.setBold(it->second.bold);
        const int width = QFontMetrics(font).horizontalAdvance(it->second.text);
        const bool marked = it->second.text == title || it->second.text.endsWith(QChar(0x2026));
        if (width > it->second.room || !marked || (whole && it->second.text != title)) {
            wrong += name + " drawn as \"" + it->second.text.toStdString() + "\" (" + std::to_string(width) + " px in " +
                     std::to_string(it->second.room) + " px, column " + std::to_string(header->sectionSize(column)) +
                     " px); ";
        }
    }
    return wrong;
}

// Shows the pages `widget` stands on (the table's page of a screen without rows, a tab not chosen);
// whether it shows then.
bool bringIntoView(QWidget* widget) {
    for (QWidget* child = widget; child->parentWidget(); child = child->parentWidget()) {
        if (auto* pages = qobject_cast<QStackedWidget*>(child->parentWidget())) pages->setCurrentWidget(child);
    }
    test::drainAsync();
    return widget->isVisible();
}

TEST(ColumnTitles, EachTitleShowsWholeAtItsColumnsWidthOrIsMarkedCut) {
    int tables = 0;
    test::forEveryScreen([&](const NavigationItem&, QWidget& screen) {
        // The panels and inspectors too, as a selected row shows them.
        for (ListScreenFrame* frame : screen.findChildren<ListScreenFrame*>()) {
            frame->setBottomPanelAvailable(true);
            if (frame->inspectorWidget()) {
                frame->setInspectorAvailable(true);
                frame->setShowInspector(true);
            }
        }
        test::drainAsync();
        for (QTableView* table : screen.findChildren<QTableView*>()) {
            if (!qobject_cast<const TableModelBase*>(table->model()) || !bringIntoView(table)) continue;
            ++tables;
            SCOPED_TRACE(table->accessibleName().toStdString());
            EXPECT_EQ(titlesDrawnWrong(table, true), "") << "at the widths the columns open with";
            // As narrow as a user can drag each column.
            QHeaderView* header = table->horizontalHeader();
            const auto* model = static_cast<const TableModelBase*>(table->model());
            for (int column = 0; column < header->count(); ++column)
                header->resizeSection(column, std::max(model->columnMinimumWidth(column), header->minimumSectionSize()));
            EXPECT_EQ(titlesDrawnWrong(table, false), "") << "each column at its least width";
        }
    });
    // The walk met the tables it is about: every screen's list, its panels' and inspectors' tables.
    EXPECT_GT(tables, int(NavigationItem::caseCount));
}

}  // namespace
}  // namespace pelko
