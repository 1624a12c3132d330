// Tooltips show outside text as the plain text it is: markup in a commit message or a rule's value
// is neither styled nor loads an image, line breaks stay, and a long text is cut.

#include "Pelko/views/frame/PlainToolTips.h"
#include "Pelko/views/frame/TableModel.h"

#include "support/ui/EventLoopWaits.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTableView>
#include <QTextDocument>
#include <QToolTip>

#include <gtest/gtest.h>

namespace pelko {
namespace {

// What the tooltip shown now reads as (the text a user sees, markup applied).
QString shownToolTip() {
    QTextDocument document;
    document.setHtml(QToolTip::text());
    return document.toPlainText();
}

void askToolTip(QWidget* widget, const QPoint& pos) {
    QHelpEvent event(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
}

const QString kMarkup = QStringLiteral("<h1>Release</h1> <b>fix</b> <img src=\"/usr/share/pixmaps/debian-logo.png\">\nsecond line");

TEST(PlainToolTips, AWidgetsToolTipShowsItsMarkupAsText) {
    installPlainToolTips();
    QLabel label(QStringLiteral("commit"));
    label.setToolTip(kMarkup);
    label.resize(200, 30);
    label.show();
    askToolTip(&label, QPoint(5, 5));
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(shownToolTip().toStdString(), kMarkup.toStdString());
    EXPECT_EQ(label.toolTip(), kMarkup) << "the widget keeps its text";
    QToolTip::hideText();
}

TEST(PlainToolTips, ATableCellsToolTipShowsItsMarkupAsText) {
    installPlainToolTips();
    struct Job {
        QString id;
        QString message;
    };
    ListTableModel<Job> model([](const Job& j) { return j.id; });
    using Column = TableColumn<Job>;
    model.setColumns({Column::text("Commit", [](const Job& j) { return j.message; })
                          .tip([](const Job& j) { return j.message; })
                          .widths(100, 200)});
    model.setItems({{"1", kMarkup}});
    QTableView table;
    table.setModel(&model);
    table.resize(400, 200);
    table.show();
    test::drainAsync();
    askToolTip(table.viewport(), table.visualRect(model.index(0, 0)).center());
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(shownToolTip().toStdString(), kMarkup.toStdString());
    QToolTip::hideText();
}

TEST(PlainToolTips, ALongTextIsCutToItsBounds) {
    const QString wide(10 * kMaxToolTipCharacters, QLatin1Char('x'));
    QTextDocument document;
    document.setHtml(plainToolTipText(wide));
    EXPECT_EQ(document.toPlainText(), wide.left(kMaxToolTipCharacters) + QChar(0x2026));

    QStringList lines;
    for (int i = 0; i < 3 * kMaxToolTipLines; ++i) lines << QStringLiteral("line %1").arg(i);
    document.setHtml(plainToolTipText(lines.join('\n')));
    EXPECT_EQ(document.toPlainText(), lines.mid(0, kMaxToolTipLines).join('\n') + QChar(0x2026));

    EXPECT_TRUE(plainToolTipText(QString()).isEmpty()) << "no text, no tooltip";
}

}  // namespace
}  // namespace pelko
