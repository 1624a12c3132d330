// Small shared pieces of the frame: icon-only buttons named by their tooltips, the folder save
// panels open in, and the read-only sub-table of detail tabs.
#include "Pelko/views/frame/AccessDeniedView.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ContentStack.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/FileDialogs.h"
#include "Pelko/views/frame/IconView.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/SegmentedControl.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/TableModel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <chrono>
#include <limits>
#include <optional>
#include <ctime>
#include <string>
#include <vector>

namespace pelko {
namespace {

// The name is read back after creation, after a direct tooltip change and after changes made
// through the frame, so a name copied once when the button is made would fail at the second check.
TEST(IconButton, IsNamedByItsTooltipNowAndAfterEveryChange) {
    QToolButton* button = iconButton(QStringLiteral("square.and.arrow.up"), QStringLiteral("Export instances"));
    EXPECT_EQ(button->accessibleName(), "Export instances");
    EXPECT_TRUE(button->autoRaise());
    button->setToolTip(QStringLiteral("Hide filters"));
    EXPECT_EQ(button->accessibleName(), "Hide filters") << "a toggle's name must follow its tooltip";
    delete button;

    // A button whose tooltip comes from its default action (the frame's Refresh).
    ListScreenFrame frame;
    frame.setRefreshToolTip(QStringLiteral("Refresh alarms"));
    EXPECT_EQ(frame.refreshButton()->accessibleName(), "Refresh alarms");
    QToolButton* added = frame.addToolbarButton(QStringLiteral("plus"), QStringLiteral("Launch instance"), {});
    EXPECT_EQ(added->accessibleName(), "Launch instance");
    // The inspector has to exist before it is hidden; hiding it turns the toggle's tooltip, and
    // with it the name, into the offer to show it again.
    frame.setInspectorWidget(new QWidget);
    frame.setShowInspector(false);
    EXPECT_EQ(frame.inspectorToggle()->accessibleName(), "Show inspector");
}

// HOME and the XDG folders point at a temporary folder for the test's duration.
class TemporaryHome {
public:
    // The old values are read in the initializer list, before the body overwrites them. dir_ is
    // declared first, so the folder already exists when its path goes into the environment.
    TemporaryHome() : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", dir_.path().toUtf8());
        // On Linux desktops a user-dirs.dirs file in this folder can name another documents
        // folder. Pointing it into the empty temporary folder keeps the machine's own setting out
        // of the test.
        qputenv("XDG_CONFIG_HOME", (dir_.path() + "/.config").toUtf8());
    }
    // The body runs before the members are destroyed, so the environment stops pointing at the
    // temporary folder before QTemporaryDir removes it.
    ~TemporaryHome() {
        qputenv("HOME", home_);
        // qgetenv gives an empty array for an unset variable, so an empty saved value is restored
        // by unsetting the variable.
        if (config_.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", config_);
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray home_;
    QByteArray config_;
};

TEST(FileDialogs, SavePanelsStartInDocumentsElseHomeNeverTheWorkingFolder) {
    TemporaryHome home;
    EXPECT_EQ(QDir(defaultSaveFolder()), QDir(home.path())) << "without a documents folder: home";
    // Asserted, because the next expectation means nothing unless the folder was really made. The
    // same call to defaultSaveFolder() must then give a new answer, so a result remembered from
    // the first call would fail.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(QDir(defaultSaveFolder()), QDir(home.path() + "/Documents"));
    EXPECT_NE(QDir(defaultSaveFolder()), QDir::current());
}

// A row of the tables below: id tells the model which row is which across a reload, the other two
// fields are cell texts. Tests that need only one column leave time empty.
struct Event {
    std::string id;
    QString time;
    QString message;
};

// The same table is built twice, differing only in oneLine(). The first build is the control: it
// shows that the timestamp really is too long for its column, without which the second result
// would prove nothing.
TEST(SubTable, AOneLineColumnNeverWrapsWhileItsNeighbourGrows) {
    const QString time = QStringLiteral("Dec 17, 2026 at 10:42:17 PM");
    auto rowHeights = [&](bool timeOnOneLine) {
        ListTableModel<Event> model([](const Event& e) { return QString::fromStdString(e.id); });
        // Minimum and starting width are both 60 pixels, far too narrow for the timestamp, so the
        // text has to wrap unless the column forbids it.
        auto timeColumn = TableColumn<Event>::text("Timestamp", [](const Event& e) { return e.time; }).widths(60, 60);
        if (timeOnOneLine) timeColumn.oneLine();
        model.setColumns({timeColumn, TableColumn<Event>::text("Message", [](const Event& e) { return e.message; })});
        // The first row's message is one short line, so its height depends on the timestamp alone;
        // the second row's height comes from its three-line message.
        model.setItems(std::vector<Event>{{"1", time, "started"}, {"2", time, "one\ntwo\nthree"}});
        SubTable table(&model);
        table.setMultiLineRows(true);
        table.resize(600, 300);
        table.show();
        // Sizes the rows at once, so the heights can be read without waiting for a paint.
        table.resizeRowsToContents();
        return std::pair(table.rowHeight(0), table.rowHeight(1));
    };
    const auto [wrapped, unused] = rowHeights(false);
    const auto [single, threeLines] = rowHeights(true);
    // Two text lines are the dividing mark: one line plus the cell's padding stays below it, while
    // a wrapped timestamp or a message of three lines goes above it.
    const int line = QFontMetrics(QApplication::font()).height();
    ASSERT_GT(wrapped, 2 * line) << "the narrow column should wrap when allowed (the check below could not fail)";
    EXPECT_LT(single, 2 * line) << "a one-line timestamp made its row " << single << " px high";
    EXPECT_GT(threeLines, 2 * line) << "a message of three lines keeps its lines";
}

// Rows are as high as their text's lines, however long the table: one-line events stay one line
// at any length, a row of several lines gets them, and the heights follow the rows through an
// append, rows gone and a short list. The lines are told (as the events table does), or counted
// from the cells' texts.
TEST(SubTable, RowsAreAsHighAsTheirLinesAtAnyLength) {
    // linesTold chooses between setRowLines() and counting from the texts; rows is the size of the
    // first load, to which a later step adds 500.
    struct Case {
        const char* name;
        bool linesTold;
        int rows;
    };
    // The 10-row case grows to 510 rows and the largest to 20,500, so a table also passes from
    // short to long within one case.
    for (const Case& c : {Case{"counted, short", false, 10}, Case{"counted, long", false, 1000},
                          Case{"told, long", true, 1000}, Case{"told, 20,000 rows", true, 20000}}) {
        SCOPED_TRACE(c.name);
        ListTableModel<Event> model([](const Event& e) { return QString::fromStdString(e.id); });
        model.setColumns({TableColumn<Event>::text("Time", [](const Event& e) { return e.time; }).oneLine(),
                          TableColumn<Event>::text("Message", [](const Event& e) { return e.message; })});
        // Told lines come with texts of one line: the table cannot have counted them.
        auto events = [&c](int from, int count) {
            std::vector<Event> out;
            // The id is the event's number, not its row, so the expected line count can be worked
            // out from the id wherever the row has moved. Event 8 has 8 % 7 == 1 and so three
            // lines; event 10 has 10 % 7 == 3 and so two.
            for (int i = from; i < from + count; ++i) {
                const QString text = c.linesTold  ? QStringLiteral("one")
                                     : i % 7 == 1 ? QStringLiteral("one\ntwo\nthree")
                                     : i % 7 == 3 ? QStringLiteral("one\r\ntwo\n")
                                                  : QStringLiteral("one");
                // The time has four lines but stands in a one-line column, so it must add nothing:
                // if it were counted, each row would be at least four lines high. In the counted
                // cases "one\r\ntwo\n" must come out as two lines, the \r\n being one break and
                // the final \n opening no further line.
                out.push_back({std::to_string(i), QStringLiteral("a\nb\nc\nd"), text});
            }
            return out;
        };
        SubTable table(&model);
        table.setMultiLineRows(true);
        if (c.linesTold) {
            // As an event's lines are counted when it is mapped.
            table.setRowLines([&model](int row) {
                // Goes through the id because the row number changes meaning: once the first two
                // events are gone, row 0 is event 2.
                const int id = std::stoi(model.idAtRow(row).toStdString());
                return id % 7 == 1 ? 3 : id % 7 == 3 ? 2 : 1;
            });
        }
        table.resize(600, 300);
        table.show();
        const int one = table.rowHeightForLines(1);
        // Checks the yardstick itself, since the heights below are compared with
        // rowHeightForLines(). With a one-line height of 20, three lines must come to more than
        // 30; a function that ignored its argument would return 20 and fail.
        ASSERT_GT(table.rowHeightForLines(3), 2 * one - 10) << "three lines need the room of three";
        // An ASSERT inside a lambda leaves only the lambda. The first wrong row ends this step
        // with one failure instead of thousands, and the later steps still run.
        auto expectHeights = [&](const char* step) {
            SCOPED_TRACE(step);
            // The header must have a section for each model row before single heights are
            // compared.
            ASSERT_EQ(table.verticalHeader()->count(), model.rowCount());
            for (int row = 0; row < model.rowCount(); ++row) {
                const int id = std::stoi(model.idAtRow(row).toStdString());
                const int lines = id % 7 == 1 ? 3 : id % 7 == 3 ? 2 : 1;
                ASSERT_EQ(table.rowHeight(row), table.rowHeightForLines(lines)) << "row " << row << " (event " << id << ")";
            }
        };
        model.setItems(events(0, c.rows));
        expectHeights("first load");
        // The whole list is handed over again with 500 events at its end, as a reload after
        // fetching another page would do; the earlier rows keep their ids and their places.
        std::vector<Event> more = events(0, c.rows);
        for (Event& e : events(c.rows, 500)) more.push_back(e);
        model.setItems(more);
        expectHeights("a page appended");
        // Each remaining event moves up by two, so heights remembered by row number would be
        // wrong: row 1 was event 1 with three lines and is now event 3 with two.
        std::vector<Event> shifted(more.begin() + 2, more.end());  // two gone: the rows move up
        model.setItems(shifted);
        expectHeights("the first two gone");
        // Events 1, 2 and 3 give heights of three, one and two lines. Row 1 is event 2, the
        // one-line row that the last check of the loop reads.
        model.setItems(events(1, 3));
        expectHeights("a short list");
        // Rows of one line fill the table: as many rows show as one-line rows fit.
        EXPECT_EQ(table.rowHeight(1), one);
    }
}

// Draws the table's rows as a paint would (rows are measured as they are drawn) and lets the
// table's follow-up (scroll range, rows below) run.
void drawRows(SubTable& table) {
    table.grab();
    // The test itself runs no event loop, so work posted during the paint waits until it is let
    // through here.
    QCoreApplication::processEvents();
}

// A long one-line text in a wrapped() column wraps at the column's width and its row grows with
// it, to the column's most lines; a column that does not ask for it stays on one line, elided. The
// row follows the column's width.
TEST(SubTable, ALongLineOfAWrappedColumnTakesTheLinesItWrapsInto) {
    const QString sentence = QStringLiteral("Health checks failed with these codes: [502], then the target was drained");
    const QString token = QString(160, QLatin1Char('x'));  // no word to wrap at: wrapped anywhere
    // Each case fills the middle row of a three-row table. expectedLines is a fixed number only
    // where the column settles it; where it is 0 the count depends on the font, and the table is
    // asked for it.
    struct Case {
        const char* name;
        QString text;
        int wrapLines;  // 0: the column does not wrap
        bool copyCell;  // drawn as a copy button and its text (the Lambda variables)
        int expectedLines;  // 0: more than one
    };
    // The largest int means no limit on the lines. The case of two lines repeats the sentence
    // three times, so that the text would need more than two lines and the limit is what decides.
    const Case cases[] = {
        {"words", sentence, std::numeric_limits<int>::max(), false, 0},
        {"one long token", token, std::numeric_limits<int>::max(), false, 0},
        {"a copy cell", sentence + " " + sentence, std::numeric_limits<int>::max(), true, 0},
        {"at most two lines", sentence + " " + sentence + " " + sentence, 2, false, 2},
        {"a column that does not wrap", sentence, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListTableModel<Event> model([](const Event& e) { return QString::fromStdString(e.id); });
        auto message = TableColumn<Event>::text("Value", [](const Event& e) { return e.message; });
        // Without this call the column keeps its default of one elided line, which is what the
        // last case checks.
        if (c.wrapLines > 0) message.wrapped(c.wrapLines);
        model.setColumns({TableColumn<Event>::text("Key", [](const Event& e) { return e.time; }).oneLine().widths(80, 80),
                          message.widths(120, 160)});
        // Short rows stand above and below the long one: they show that only the long row grows,
        // and the last one shows that it is pushed down.
        model.setItems(std::vector<Event>{{"1", "short", "fits"}, {"2", "long", c.text}, {"3", "short", "fits too"}});
        SubTable table(&model);
        table.setMultiLineRows(true);
        // The controls are attached to the value column, so the row has to be measured from the
        // copy cell's text as well as from plain text.
        if (c.copyCell) table.setCellControls(1, [&model](int row) { return copyCell(model.itemAt(row).message); });
        // A stretched last column would take the rest of the 600-pixel table, and the 160 pixels
        // set next would not hold.
        table.horizontalHeader()->setStretchLastSection(false);
        table.horizontalHeader()->resizeSection(1, 160);
        table.resize(600, 400);
        table.show();
        // Has to come before the heights are read: a wrapped row gets its height only once it has
        // been drawn.
        drawRows(table);
        const int one = table.rowHeightForLines(1);
        EXPECT_EQ(table.rowHeight(0), one) << "a short value stays on one line";
        EXPECT_EQ(table.rowHeight(2), one);
        if (c.expectedLines == 0) {
            EXPECT_GT(table.rowHeight(1), one) << "the long value was cut on one line";
            // The number of wrapped lines varies with the font, so the height is checked against
            // the lines the table says it shows.
            EXPECT_EQ(table.rowHeight(1), table.rowHeightForLines(table.shownRowLines(1)));
        } else {
            EXPECT_EQ(table.rowHeight(1), table.rowHeightForLines(c.expectedLines));
        }
        EXPECT_EQ(table.rowViewportPosition(2), table.rowViewportPosition(1) + table.rowHeight(1))
            << "the rows below move down";
        // Wide enough for the text, the row is one line again.
        table.horizontalHeader()->resizeSection(1, 4000);
        drawRows(table);
        EXPECT_EQ(table.rowHeight(1), one) << "the row kept the height of a narrower column";
    }
}

struct Entry {
    std::string id;
    QString text;
    int lines = 1;  // as told lines are counted where the items are made
    // Compares the text and the lines too, so two entries with the same id but different text are
    // unequal. Event has no comparison, so the model also takes row types without one.
    bool operator==(const Entry&) const = default;
};

// A row kept by a refresh whose text gains or loses lines is sized again, whether its lines are
// counted, told, or wrapped; the rows around it keep theirs, and rows gone take their heights away.
TEST(SubTable, AKeptRowWhoseTextChangesIsSizedAgain) {
    const QString longLine = QStringLiteral("a value long enough to wrap over several lines of a narrow column, and on");
    // With told and wrapped both false, the table counts the lines from the text itself. The first
    // two cases share their text and differ only in who counts.
    struct Case {
        const char* name;
        bool told;
        bool wrapped;
        QString many;  // the text of several lines
    };
    const Case cases[] = {
        {"counted", false, false, QStringLiteral("one\ntwo\nthree")},
        {"told", true, false, QStringLiteral("one\ntwo\nthree")},
        {"wrapped", false, true, longLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListTableModel<Entry> model([](const Entry& e) { return QString::fromStdString(e.id); });
        auto column = TableColumn<Entry>::text("Value", [](const Entry& e) { return e.text; }).widths(120, 160);
        if (c.wrapped) column.wrapped();
        model.setColumns({column});
        SubTable table(&model);
        table.setMultiLineRows(true);
        // Reads the item now at that row, so a reload changes the answer without setting the
        // function again.
        if (c.told) table.setRowLines([&model](int row) { return model.itemAt(row).lines; });
        table.horizontalHeader()->setStretchLastSection(false);
        table.resize(500, 400);
        table.show();
        // Row "b" is the one under test, between "a" with two lines and "c" with one. Leaving "a"
        // out moves "b" from row 1 to row 0 without changing it.
        auto entries = [&](const QString& second, bool withFirst) {
            std::vector<Entry> out;
            if (withFirst) out.push_back({"a", QStringLiteral("x\ny"), 2});
            // The told count is the line breaks plus one: "one\ntwo\nthree" has two breaks and so
            // three lines.
            out.push_back({"b", second, static_cast<int>(second.count(QLatin1Char('\n'))) + 1});
            out.push_back({"c", QStringLiteral("z"), 1});
            return out;
        };
        // Rows are looked up by id because "b" and "c" change their row numbers when "a" goes.
        auto rowOf = [&](const char* id) { return model.rowOfId(QString::fromLatin1(id)); };
        model.setItems(entries(QStringLiteral("one"), true));
        drawRows(table);
        const int one = table.rowHeightForLines(1);
        // The starting heights are asserted, since growth and shrinkage below are measured against
        // them.
        ASSERT_EQ(table.rowHeight(rowOf("b")), one);
        ASSERT_EQ(table.rowHeight(rowOf("a")), table.rowHeightForLines(2));

        // The ids are the same as before, so "b" is a kept row, and only its changed text can tell
        // the table to size it again.
        model.setItems(entries(c.many, true));
        drawRows(table);
        const int grown = table.rowHeight(rowOf("b"));
        EXPECT_GT(grown, one) << "the row kept its one line";
        EXPECT_EQ(table.rowHeight(rowOf("a")), table.rowHeightForLines(2)) << "its neighbour keeps its lines";
        EXPECT_EQ(table.rowHeight(rowOf("c")), one);

        // Nothing about "b" changes but its place. If heights stayed with row numbers, it would
        // take over the two lines of "a".
        model.setItems(entries(c.many, false));  // the first row gone, the others kept
        drawRows(table);
        EXPECT_EQ(table.rowHeight(rowOf("b")), grown);
        EXPECT_EQ(table.rowHeight(rowOf("c")), one);

        // The way back: a kept row has to give up lines as well as gain them, here without having
        // moved.
        model.setItems(entries(QStringLiteral("one"), false));
        drawRows(table);
        EXPECT_EQ(table.rowHeight(rowOf("b")), one) << "the row kept the lines it lost";
    }
}

TEST(SubTable, IsReadOnlyAndSizesColumnsFromTheModel) {
    ListTableModel<Event> model([](const Event& e) { return QString::fromStdString(e.id); });
    // widths() takes the minimum first and the starting width second, as the header checks below
    // show for the first column: it opens at 180, and a resize to 50 stops at 140.
    model.setColumns({
        TableColumn<Event>::text("Timestamp", [](const Event& e) { return e.time; }).widths(140, 180),
        TableColumn<Event>::text("Message", [](const Event& e) { return e.message; }).widths(300, 500),
    });
    SubTable table(&model);
    // Rows are selected to be copied, never edited.
    EXPECT_EQ(table.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(table.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(table.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(table.horizontalHeader()->sectionsClickable());
    EXPECT_EQ(table.horizontalHeader()->sectionSize(0), 180);
    table.horizontalHeader()->resizeSection(0, 50);
    EXPECT_EQ(table.horizontalHeader()->sectionSize(0), 140) << "a column went below its minimum width";
}

TEST(SubTable, CellControlsFollowTheRows) {
    ListTableModel<Event> model([](const Event& e) { return QString::fromStdString(e.id); });
    // The second column has no text of its own; what it shows comes from the control set for it
    // below.
    model.setColumns({TableColumn<Event>::text("Message", [](const Event& e) { return e.message; }),
                      TableColumn<Event>::text("", [](const Event&) { return QString(); })});
    SubTable table(&model);
    QStringList pressed;
    // The message is copied into the press action. The action therefore still names its own row's
    // text after a reload has given the row number to another row.
    table.setCellControls(1, [&](int row) {
        const QString message = model.itemAt(row).message;
        return linkCell(message, [&pressed, message] { pressed << message; });
    });
    auto linkTexts = [&] {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row) {
            const CellControl control = table.cellControl(row, 1);
            texts << (control.kind == CellControl::Kind::link ? control.text : QStringLiteral("<none>"));
        }
        return texts;
    };
    model.setItems(std::vector<Event>{{"a", {}, "first"}, {"b", {}, "second"}});
    EXPECT_EQ(linkTexts(), QStringList({"first", "second"}));
    // The new row goes in front, so "first" moves from row 0 to row 1 and "second" from 1 to 2;
    // controls kept by row number would show the wrong texts.
    model.setItems(std::vector<Event>{{"c", {}, "third"}, {"a", {}, "first"}, {"b", {}, "second"}});
    EXPECT_EQ(linkTexts(), QStringList({"third", "first", "second"}));
    // With three rows, 3 is one past the last: the answer is a control of kind none.
    EXPECT_EQ(table.cellControl(3, 1).kind, CellControl::Kind::none);
    EXPECT_EQ(table.cellControl(0, 0).kind, CellControl::Kind::none) << "a column without controls";
    // Row 1 held "second" before the reload and holds "first" now, so the recorded text shows
    // which row's action ran.
    EXPECT_TRUE(table.activateCell(1, 1));
    EXPECT_EQ(pressed, QStringList({"first"})) << "the press runs the row's own action after the rows moved";
}

TEST(BottomTabPanel, CountsInTitlesPerTabStatesAndTheChosenTabKept) {
    BottomTabPanel panel;
    auto* inboundContent = new QWidget;
    auto* bar = new QPushButton(QStringLiteral("Add"));
    // addTab() returns the tab's index, counted from 0, which the other calls take. The optional
    // third argument is a bar shown only with that tab.
    const int inbound = panel.addTab(QStringLiteral("Inbound Rules"), inboundContent, bar);
    const int outbound = panel.addTab(QStringLiteral("Outbound Rules"), new QWidget);
    EXPECT_EQ(inbound, 0);
    EXPECT_EQ(outbound, 1);
    EXPECT_EQ(panel.tabText(inbound), "Inbound Rules");
    panel.setCount(inbound, 3);
    // A count of zero is still shown as "(0)"; only std::nullopt, set further down, takes the
    // brackets away.
    panel.setCount(outbound, 0);
    EXPECT_EQ(panel.picker()->titles(), QStringList({"Inbound Rules (3)", "Outbound Rules (0)"}));
    panel.setCount(outbound, std::nullopt);
    EXPECT_EQ(panel.tabText(outbound), "Outbound Rules");

    // Set once on the panel, yet read back from a single tab's stack below: the loading text
    // reaches the tabs that already exist, whereas the empty state is given per tab.
    panel.setLoadingText(QStringLiteral("Loading rules..."));
    panel.setEmptyState(outbound, QStringLiteral("shield"), QStringLiteral("No Outbound Rules"),
                        QStringLiteral("No outbound rules found."));
    // The two tabs get different states, so one shows its content while the other shows its empty
    // page.
    panel.setState(inbound, {.loading = false, .accessDenied = false, .error = std::nullopt, .empty = false});
    panel.setState(outbound, {.loading = false, .accessDenied = false, .error = std::nullopt, .empty = true});
    EXPECT_EQ(panel.stack(inbound)->currentWidget(), inboundContent);
    EXPECT_EQ(panel.stack(outbound)->page(), ContentStack::Page::empty);
    EXPECT_EQ(panel.stack(outbound)->emptyView()->title(), "No Outbound Rules");
    EXPECT_EQ(panel.stack(outbound)->loadingView()->text(), "Loading rules...");
    // An index past the last tab gives nullptr, so a caller has to check before using the result.
    EXPECT_EQ(panel.stack(2), nullptr);

    // tabChosen reports a click in the picker, currentTabChanged any change of tab. After one
    // click and one setCurrentTab() the first has fired once and the second twice.
    QSignalSpy chosen(&panel, &BottomTabPanel::tabChosen);
    QSignalSpy changed(&panel, &BottomTabPanel::currentTabChanged);
    // isVisible() is false for a child of a hidden window, so the panel has to be shown before the
    // bar can be checked.
    panel.show();
    EXPECT_TRUE(bar->isVisible());
    panel.picker()->button(outbound)->click();
    EXPECT_EQ(panel.currentTab(), outbound);
    EXPECT_FALSE(bar->isVisible()) << "the bar belongs to its tab";
    EXPECT_EQ(chosen.count(), 1);
    panel.setCurrentTab(inbound);
    EXPECT_EQ(chosen.count(), 1) << "a tab shown from code is no user's pick";
    EXPECT_EQ(changed.count(), 2);
    panel.hide();
    // The tab is changed while the panel is hidden, so the later show has to keep this choice and
    // not return to the inbound tab that was on screen last.
    panel.setCurrentTab(outbound);
    panel.show();
    EXPECT_EQ(panel.currentTab(), outbound) << "hiding and showing keeps the chosen tab";
}

TEST(ContentStack, ShowsOnePageByOneRule) {
    using Page = ContentStack::Page;
    // The cases climb in precedence, and from the third on each also sets conditions of the pages
    // it must beat: loading, then access denied, then error, then empty, then content. Loading
    // wins even with the other three set.
    const struct {
        const char* what;
        bool loading;
        bool denied;
        std::optional<QString> error;
        bool empty;
        Page page;
    } cases[] = {
        {"content", false, false, std::nullopt, false, Page::content},
        {"empty", false, false, std::nullopt, true, Page::empty},
        {"an error before empty", false, false, QStringLiteral("Throttled"), true, Page::error},
        {"access denied before an error", false, true, QStringLiteral("Denied"), true, Page::accessDenied},
        {"loading before everything", true, true, QStringLiteral("x"), true, Page::loading},
    };
    auto* content = new QWidget;
    ContentStack stack(content);
    stack.setEmptyState(QStringLiteral("doc.text"), QStringLiteral("No Log Events"));
    int retries = 0;
    // One callback serves both retry buttons; the count of 2 at the end is one click on the error
    // page and one on the access denied page.
    stack.setOnRetry([&] { ++retries; });
    // All cases go through the same stack, so each page also has to replace the one shown before
    // it.
    for (const auto& c : cases) {
        ContentStack::State state;
        state.loading = c.loading;
        state.accessDenied = c.denied;
        state.error = c.error;
        state.empty = c.empty;
        stack.showState(state);
        EXPECT_EQ(stack.page(), c.page) << c.what;
    }
    // A default state has nothing set and shows the content, so the stack also comes back from the
    // loading page of the last case.
    stack.showState({});
    EXPECT_EQ(stack.currentWidget(), content);
    ContentStack::State failed;
    failed.error = QStringLiteral("Rate exceeded");
    stack.showState(failed);
    EXPECT_EQ(stack.currentWidget(), stack.errorView());
    EXPECT_EQ(stack.errorView()->description(), "Rate exceeded");
    // Asserted because first() on an empty list is undefined.
    ASSERT_EQ(stack.errorView()->buttons().size(), 1);
    stack.errorView()->buttons().first()->click();
    ASSERT_NE(stack.accessDeniedView()->retryButton(), nullptr);
    // The error page is still the one shown; click() works on a button that is not visible, so the
    // access denied page need not be brought up.
    stack.accessDeniedView()->retryButton()->click();
    EXPECT_EQ(retries, 2);
}

TEST(ErrorBannerSlot, HoldsABannerOnlyWhileThereIsAMessage) {
    int dismissed = 0;
    ErrorBannerSlot slot(QStringLiteral("setupErrorBanner"), [&] { ++dismissed; });
    EXPECT_EQ(slot.banner(), nullptr);
    EXPECT_TRUE(slot.isHidden());
    slot.setMessage(QStringLiteral("Access denied"));
    ASSERT_NE(slot.banner(), nullptr);
    EXPECT_EQ(slot.banner()->objectName(), "setupErrorBanner");
    EXPECT_FALSE(slot.isHidden());
    // Kept to compare addresses: a second message must change the text of the same banner, not
    // build a new one.
    ErrorBannerView* first = slot.banner();
    slot.setMessage(QStringLiteral("Token expired"));
    EXPECT_EQ(slot.banner(), first) << "a new message replaced the banner instead of updating it";
    EXPECT_EQ(slot.banner()->message(), "Token expired");
    slot.banner()->dismissButton()->click();
    // The dismiss button is checked through the callback's counter; the banner's removal is
    // checked apart from it, by clearing the message.
    EXPECT_EQ(dismissed, 1);
    slot.setMessage(std::nullopt);
    EXPECT_EQ(slot.banner(), nullptr);
    EXPECT_TRUE(slot.isHidden());
}

TEST(DateText, EveryScreenFormatsDatesAlike) {
    const QByteArray zone = qgetenv("TZ");
    // The expected times are in UTC. tzset() makes the C library read the changed variable, and
    // both are undone at the end, so later tests keep the machine's zone. The checks between are
    // EXPECTs, which do not leave the test before that happens.
    qputenv("TZ", "UTC");
    tzset();
    using namespace std::chrono;
    const system_clock::time_point time{sys_days{year{2024} / January / 5} + hours{15} + minutes{4} + seconds{5}};
    // A default-constructed QLocale is a copy of the current default, which makes it the value to
    // restore.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(abbreviatedDate(time), "Jan 5, 2024");
    EXPECT_EQ(abbreviatedDateTime(time), "Jan 5, 2024 3:04 PM");
    EXPECT_EQ(abbreviatedDateTimeWithSeconds(time), "Jan 5, 2024 3:04:05 PM");
    EXPECT_EQ(longDateText(time), "January 5, 2024");
    EXPECT_EQ(numericDateTime(time), "1/5/2024 3:04 PM");
    // The same instant under another default locale: the day comes first, and 3:04 PM becomes
    // 15:04.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(numericDateTime(time), "05.01.2024 15:04") << "the user's locale decides the order";
    // Back to English before the relative text, because its expected words are English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(relativeDateText(system_clock::now() - minutes{5}), "5 minutes ago");
    QLocale::setDefault(previous);
    if (zone.isEmpty()) qunsetenv("TZ");
    else qputenv("TZ", zone);
    tzset();
}

// The abbreviated and long dates follow the order, separators and month names of the user's
// locale, not the US order with translated month names; a date and its time are joined as the
// locale's date-time format joins them, not by a comma of their own.
TEST(DateText, DatesReadInTheOrderOfTheUsersLocale) {
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "UTC");
    tzset();
    using namespace std::chrono;
    // The date tells the forms apart: 27 cannot be a month, December has a shorter abbreviation,
    // and 17:51 differs from 5:51 PM.
    const system_clock::time_point time{sys_days{year{2026} / December / 27} + hours{17} + minutes{51}};
    struct Case {
        QLocale locale;
        const char* abbreviated;
        const char* abbreviatedWithTime;
        const char* longDate;
    };
    // For Japanese and Chinese the abbreviated and the long date are the same text; in the other
    // locales they differ in the month's name.
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Dec 27, 2026", "Dec 27, 2026 5:51 PM", "December 27, 2026"},
        {QLocale(QLocale::German, QLocale::Germany), "27. Dez. 2026", "27. Dez. 2026 17:51", "27. Dezember 2026"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "27 Dec 2026", "27 Dec 2026 17:51", "27 December 2026"},
        {QLocale(QLocale::French, QLocale::France), "27 d\u00e9c. 2026", "27 d\u00e9c. 2026 17:51", "27 d\u00e9cembre 2026"},
        {QLocale(QLocale::Japanese, QLocale::Japan), "2026\u5e7412\u670827\u65e5", "2026\u5e7412\u670827\u65e5 17:51",
         "2026\u5e7412\u670827\u65e5"},
        {QLocale(QLocale::Chinese, QLocale::China), "2026\u5e7412\u670827\u65e5", "2026\u5e7412\u670827\u65e5 17:51",
         "2026\u5e7412\u670827\u65e5"},
    };
    const QLocale previous;
    for (const Case& c : cases) {
        // The date functions take only the time, so the locale reaches them through this default.
        // It has to be set before each group of checks and restored after the loop.
        QLocale::setDefault(c.locale);
        EXPECT_EQ(abbreviatedDate(time), QString::fromUtf8(c.abbreviated)) << c.locale.name().toStdString();
        EXPECT_EQ(abbreviatedDateTime(time), QString::fromUtf8(c.abbreviatedWithTime)) << c.locale.name().toStdString();
        EXPECT_EQ(longDateText(time), QString::fromUtf8(c.longDate)) << c.locale.name().toStdString();
    }
    QLocale::setDefault(previous);
    if (zone.isEmpty()) qunsetenv("TZ");
    else qputenv("TZ", zone);
    tzset();
}

// The icon of placeholders and banners is drawn when painted, centred at its size, in the
// icon's own colour; the widget asks the layout for exactly that size.
TEST(IconView, PaintsItsIconCentredAtItsSize) {
    // The size given here is the icon's. It must remain the size hint, with a fixed policy, so
    // that a layout does not stretch the widget.
    IconView view(QSize(16, 16));
    EXPECT_EQ(view.sizeHint(), QSize(16, 16));
    EXPECT_EQ(view.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // Pure red lets the icon's pixels be told from the background by colour alone.
    view.setIcon(pelkoIcon(QStringLiteral("checkmark.circle.fill"), QColor(255, 0, 0)));
    // Larger than the icon on purpose: (48 - 16) / 2 leaves 16 pixels on each side, which gives
    // the centre rectangle below.
    view.resize(48, 48);
    const QImage image = view.grab().toImage();
    const QRect centre(16, 16, 16, 16);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Only nearly pure red counts as icon. Background and the blended pixels at the icon's
            // edges are passed over, so smoothing cannot upset the count.
            if (c.red() < 200 || c.green() > 60 || c.blue() > 60) continue;
            (centre.contains(x, y) ? inside : outside)++;
        }
    }
    // More than 20 of the 256 pixels in the square is a low bar that shows the icon was drawn at
    // all without fixing its shape. The check after it is strict: one red pixel outside means
    // wrong size or place.
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace pelko
