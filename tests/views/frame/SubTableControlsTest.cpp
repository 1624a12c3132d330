// The controls a SubTable draws in its cells (row buttons, links, copy buttons, badges) and the
// key/value editor's rows: pressed with the mouse or the keyboard through the table, read by a
// screen reader from the model, drawn once, and one row added or removed without the others being
// made again.

#include "Pelko/viewmodels/shared/KeyValueForm.h"
#include "Pelko/views/frame/FormSheet.h"
#include "Pelko/views/frame/KeyValueEditorSheet.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/TableModel.h"
#include "support/ui/SubTableClicks.h"
#include "support/ui/EventLoopWaits.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <string>
#include <vector>

namespace pelko {
namespace {

struct Rule {
    std::string id;
    QString name;
    bool removable = true;
    bool operator==(const Rule&) const = default;
};

// A table of rules: the name as a link, a copy cell, and a remove button on the removable rows.
struct RulesTable {
    explicit RulesTable(QString hiddenText = {}) : model([](const Rule& r) { return QString::fromStdString(r.id); }) {
        using Column = TableColumn<Rule>;
        model.setColumns({
            Column::text("Name", [](const Rule& r) { return r.name; }).mono().widths(120, 160),
            Column::text("Copy", [](const Rule& r) { return r.name; }).widths(120, 160),
            Column::text("", [hiddenText](const Rule&) { return hiddenText; })
                .widths(30, 30)
                .namedBy([](const Rule& r) { return r.removable ? QStringLiteral("Remove rule") : QString(); }),
        });
        table = new SubTable(&model);
        table->setCellControls(0, [this](int row) {
            const QString name = model.itemAt(row).name;
            return linkCell(name, [this, name] { opened << name; });
        });
        table->setCellControls(1, [this](int row) { return copyCell(model.itemAt(row).name); });
        QPixmap pixmap(16, 16);  // filled: an unfilled pixmap holds whatever memory it was given
        pixmap.fill(Qt::darkRed);
        icon = QIcon(pixmap);
        table->setCellControls(2, [this](int row) {
            const Rule& rule = model.itemAt(row);
            if (!rule.removable) return CellControl{};
            return buttonCell(icon, QStringLiteral("Remove rule"), true, [this, name = rule.name] { removed << name; });
        });
        model.setItems(std::vector<Rule>{{"a", "web", true}, {"b", "db", false}, {"c", "cache", true}});
        table->resize(400, 200);
    }
    ~RulesTable() { delete table; }

    ListTableModel<Rule> model;
    SubTable* table;
    QIcon icon;
    QStringList opened;
    QStringList removed;
};

TEST(SubTableControls, AClickOnAControlRunsItsRowsActionAndNothingElseDoes) {
    RulesTable t;
    ASSERT_TRUE(test::clickCellControl(t.table, 2, 0));
    EXPECT_EQ(t.opened, QStringList({"cache"}));
    ASSERT_TRUE(test::clickCellControl(t.table, 0, 2));
    EXPECT_EQ(t.removed, QStringList({"web"}));
    EXPECT_FALSE(test::hasCellControl(t.table, 1, 2)) << "a rule that cannot go has no button";

    // A click on the cell beside the link's text runs nothing.
    const QRect cell = t.table->visualRect(t.model.index(1, 0));
    QTest::mouseClick(t.table->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 2, cell.center().y()));
    EXPECT_EQ(t.opened, QStringList({"cache"}));

    // Disabled while an action runs: drawn dimmed, presses ignored, no hand cursor.
    t.table->setCellControlsEnabled(2, false);
    ASSERT_TRUE(test::clickCellControl(t.table, 2, 2));
    EXPECT_EQ(t.removed, QStringList({"web"}));
    QTest::mouseMove(t.table->viewport(), t.table->controlRect(2, 2).center());
    EXPECT_NE(t.table->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(t.table->viewport(), t.table->controlRect(2, 0).center());
    EXPECT_EQ(t.table->viewport()->cursor().shape(), Qt::PointingHandCursor) << "a link shows the hand";
    t.table->setCellControlsEnabled(2, true);
    ASSERT_TRUE(test::clickCellControl(t.table, 2, 2));
    EXPECT_EQ(t.removed, QStringList({"web", "cache"}));
}

// Delete runs the remove button of the one selected row, as a press there would; nothing else
// does, and nothing runs where the row has no button, it is disabled or several rows are selected.
TEST(SubTableControls, DeleteRunsTheSelectedRowsRemoveButton) {
    struct Case {
        const char* name;
        std::vector<int> selected;
        Qt::Key key;
        bool controlsEnabled;
        QStringList removed;
    };
    const Case cases[] = {
        {"one removable row", {0}, Qt::Key_Delete, true, {"web"}},
        {"the last row", {2}, Qt::Key_Delete, true, {"cache"}},
        {"a row without a button", {1}, Qt::Key_Delete, true, {}},
        {"buttons disabled while an action runs", {0}, Qt::Key_Delete, false, {}},
        {"several rows selected", {0, 2}, Qt::Key_Delete, true, {}},
        {"nothing selected", {}, Qt::Key_Delete, true, {}},
        {"Backspace is not Delete", {0}, Qt::Key_Backspace, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesTable t;
        t.table->setDeleteKeyColumn(2);
        t.table->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(t.table));
        t.table->setCellControlsEnabled(2, c.controlsEnabled);
        for (const int row : c.selected)
            t.table->selectionModel()->select(t.model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keyClick(t.table, c.key);
        EXPECT_EQ(t.removed, c.removed);
        EXPECT_TRUE(t.opened.isEmpty()) << "no other control ran";
    }
    // Without a column named for it, Delete runs nothing.
    RulesTable plain;
    plain.table->show();
    plain.table->selectRow(0);
    QTest::keyClick(plain.table, Qt::Key_Delete);
    EXPECT_TRUE(plain.removed.isEmpty());
}

TEST(SubTableControls, EnterOrSpaceOnTheFocusedCellRunsItsControl) {
    RulesTable t;
    t.table->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t.table));
    EXPECT_EQ(t.table->focusPolicy(), Qt::StrongFocus) << "a table of controls is reached with the keyboard";
    test::pressEnterOnCell(t.table, 0, 0);
    EXPECT_EQ(t.opened, QStringList({"web"}));
    QTest::keyClick(t.table, Qt::Key_Down);
    QTest::keyClick(t.table, Qt::Key_Down);
    QTest::keyClick(t.table, Qt::Key_Right);
    QTest::keyClick(t.table, Qt::Key_Right);
    QTest::keyClick(t.table, Qt::Key_Space);
    EXPECT_EQ(t.removed, QStringList({"cache"}));
    t.table->setCurrentIndex(t.model.index(1, 2));
    QTest::keyClick(t.table, Qt::Key_Return);
    EXPECT_EQ(t.removed, QStringList({"cache"})) << "no button, nothing runs";
}

TEST(SubTableControls, ACopyCellCopiesItsTextAndShowsTheMarkForAWhile) {
    RulesTable t;
    QApplication::clipboard()->clear();
    ASSERT_TRUE(test::clickCellControl(t.table, 1, 1));
    EXPECT_EQ(QApplication::clipboard()->text(), "db");
    EXPECT_TRUE(t.table->isShowingCopied(1, 1));
    EXPECT_FALSE(t.table->isShowingCopied(0, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !t.table->isShowingCopied(1, 1); }, 10'000));
}

// A secret's copy cell marks the copy as a secret for clipboard managers; any other copy cell
// copies plain text.
TEST(SubTableControls, ASecretsCopyCellCopiesWithThePasswordManagerHint) {
    ListTableModel<Rule> model([](const Rule& r) { return QString::fromStdString(r.id); });
    model.setColumns({TableColumn<Rule>::text("Value", [](const Rule& r) { return r.name; }).widths(120, 200)});
    SubTable table(&model);
    table.setCellControls(0, [&](int row) { return copyCell(model.itemAt(row).name, row == 0); });
    model.setItems({{"0", "hunter2"}, {"1", "plain"}});
    struct Case {
        int row;
        const char* text;
        QByteArray hint;
    };
    for (const Case& c : {Case{0, "hunter2", QByteArray("secret")}, Case{1, "plain", QByteArray()}}) {
        QApplication::clipboard()->clear();
        ASSERT_TRUE(test::clickCellControl(&table, c.row, 0)) << c.row;
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.text);
        EXPECT_EQ(QApplication::clipboard()->mimeData()->data("x-kde-passwordManagerHint"), c.hint) << c.row;
    }
}

TEST(SubTableControls, AScreenReaderReadsTheControlsTextAndTheToolTipNamesTheButton) {
    RulesTable t;
    t.table->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t.table));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(t.table);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    auto name = [&](int row, int column) {
        QAccessibleInterface* cell = table->tableInterface()->cellAt(row, column);
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("<none>");
    };
    EXPECT_EQ(name(0, 0), "web") << "a link reads as its text";
    EXPECT_EQ(name(1, 1), "db") << "a copy cell reads as the text it copies";
    EXPECT_EQ(name(0, 2), "Remove rule") << "a button reads as its name";
    EXPECT_EQ(name(1, 2), "") << "no button, nothing to read";

    const QPoint at = t.table->controlRect(0, 2).center();
    QHelpEvent help(QEvent::ToolTip, at, t.table->viewport()->mapToGlobal(at));
    QApplication::sendEvent(t.table->viewport(), &help);
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 10'000));
    EXPECT_EQ(QToolTip::text(), "Remove rule");
    QToolTip::hideText();
}

TEST(SubTableControls, ACellsOwnTextIsNotDrawnUnderItsControl) {
    // The button column's cells draw the same pixels with and without a text of their own.
    RulesTable plain;
    RulesTable worded(QStringLiteral("WWWWWWWW"));
    auto render = [](SubTable* table, int row) {
        QStyleOptionViewItem option;
        option.initFrom(table->viewport());
        option.widget = table;
        option.rect = QRect(0, 0, 60, 24);
        option.state &= ~QStyle::State_HasFocus;
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        table->itemDelegate()->paint(&painter, option, table->model()->index(row, 2));
        return image;
    };
    ASSERT_EQ(worded.model.index(0, 2).data().toString(), "WWWWWWWW");
    // Rows 0 and 2 have their button (row 1 has none, and shows its text as any cell does).
    for (int row : {0, 2}) EXPECT_EQ(render(plain.table, row), render(worded.table, row)) << row;
}

TEST(SubTableControls, ABadgeCellIsAsWideAsItsTextAndBadgeAndHasNoWidgets) {
    ListTableModel<Rule> model([](const Rule& r) { return QString::fromStdString(r.id); });
    model.setColumns({TableColumn<Rule>::text("Priority", [](const Rule& r) { return r.name; }).widths(40, 40)});
    SubTable table(&model);
    table.setCellControls(0, [&](int row) {
        CellControl control;
        control.kind = CellControl::Kind::badge;
        control.text = model.itemAt(row).name;
        if (row == 1) control.badge = QStringLiteral("Default");
        return control;
    });
    std::vector<Rule> rules;
    for (int i = 0; i < 1000; ++i) rules.push_back({std::to_string(i), QString::number(i)});
    model.setItems(rules);
    EXPECT_GT(table.sizeHintForIndex(model.index(1, 0)).width(), table.sizeHintForIndex(model.index(0, 0)).width())
        << "the badge counts in the cell's width";
    EXPECT_TRUE(table.viewport()->findChildren<QWidget*>().isEmpty()) << "no widget per row";
    EXPECT_FALSE(table.activateCell(1, 0)) << "a badge is no control";
}

// A paint device that keeps the texts drawn on it, run by run, and draws nothing else.
class DrawnTexts : public QPaintDevice {
public:
    explicit DrawnTexts(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    QStringList texts() const { return engine_.texts; }

protected:
    // Measured as the images tables are drawn into.
    int metric(PaintDeviceMetric metric) const override {
        const QImage like(size_, QImage::Format_ARGB32);
        switch (metric) {
        case PdmWidth: return like.width();
        case PdmHeight: return like.height();
        case PdmWidthMM: return like.widthMM();
        case PdmHeightMM: return like.heightMM();
        case PdmDepth: return like.depth();
        case PdmDpiX: return like.logicalDpiX();
        case PdmDpiY: return like.logicalDpiY();
        case PdmPhysicalDpiX: return like.physicalDpiX();
        case PdmPhysicalDpiY: return like.physicalDpiY();
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
        Type type() const override { return QPaintEngine::User; }
        QStringList texts;
    };
    QSize size_;
    mutable Engine engine_;
};

// What a table draws of a cell: the texts of its runs, in order.
QStringList drawnTexts(SubTable& table, int row, int column) {
    QStyleOptionViewItem option;
    option.initFrom(table.viewport());
    option.widget = &table;
    option.rect = table.visualRect(table.model()->index(row, column));
    option.state &= ~QStyle::State_HasFocus;
    DrawnTexts device(option.rect.size() + QSize(option.rect.x(), option.rect.y()));
    QPainter painter(&device);
    table.itemDelegate()->paint(&painter, option, table.model()->index(row, column));
    painter.end();
    return device.texts();
}

// A cell's text and badge fit in the column's width: drawn whole, never "…" for the width the
// text measured itself; only a column too narrow for them elides the text, and never the badge.
TEST(SubTableControls, ACellsTextIsDrawnWholeWhereTheColumnHoldsIt) {
    struct Case {
        const char* what;
        CellControl::Kind kind;
        QString text;
        QString badge;
        int width;
        QStringList drawn;  // empty: the text elided, the badge (if any) whole after it
    };
    const Case cases[] = {
        {"a priority", CellControl::Kind::badge, "10", {}, 100, {"10"}},
        {"a priority of one digit", CellControl::Kind::badge, "1", {}, 100, {"1"}},
        {"the default rule", CellControl::Kind::badge, "default", "Default", 160, {"default", "Default"}},
        {"a high priority", CellControl::Kind::badge, "50000", {}, 100, {"50000"}},
        {"a link", CellControl::Kind::link, "i-0123456789abcdef0", {}, 260, {"i-0123456789abcdef0"}},
        {"a short link", CellControl::Kind::link, "sg-10", {}, 100, {"sg-10"}},
        {"a badge cell too narrow", CellControl::Kind::badge, "default-of-many-words", "Default", 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListTableModel<Rule> model([](const Rule& r) { return QString::fromStdString(r.id); });
        // As the listener rules' priority column: monospaced and medium.
        model.setColumns({TableColumn<Rule>::text("Priority", [](const Rule& r) { return r.name; })
                              .mono()
                              .medium()
                              .oneLine()
                              .widths(c.width, c.width)});
        SubTable table(&model);
        table.setCellControls(0, [&](int) {
            if (c.kind == CellControl::Kind::link) return linkCell(c.text, [] {});
            CellControl control;
            control.kind = CellControl::Kind::badge;
            control.text = c.text;
            control.badge = c.badge;
            return control;
        });
        model.setItems(std::vector<Rule>{{"r", c.text}});
        table.resize(c.width + 40, 120);
        table.setColumnWidth(0, c.width);
        ASSERT_EQ(table.columnWidth(0), c.width);
        const QStringList drawn = drawnTexts(table, 0, 0);
        if (!c.drawn.isEmpty()) {
            EXPECT_EQ(drawn.join(" | ").toStdString(), c.drawn.join(" | ").toStdString());
            continue;
        }
        ASSERT_EQ(drawn.size(), 2) << drawn.join(" | ").toStdString();
        EXPECT_TRUE(drawn[0].endsWith(QChar(0x2026))) << drawn[0].toStdString();
        EXPECT_EQ(drawn[1], c.badge);
    }
}

std::vector<EditableKeyValue> memberRows(int count) {
    std::vector<KeyValueRow> rows;
    for (int i = 0; i < count; ++i) rows.push_back({QStringLiteral("k%1").arg(i, 4, 10, QLatin1Char('0')), "v", "\"v\""});
    return editableRows(rows);
}

TEST(KeyValueEditorRows, AddingOrRemovingARowLeavesTheOtherRowsWidgetsAlone) {
    KeyValueEditorSheet sheet(QStringLiteral("Edit Secret Value"), memberRows(3));
    sheet.show();
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    QLineEdit* first = sheet.keyField(0);
    QLineEdit* second = sheet.keyField(1);
    QLineEdit* third = sheet.keyField(2);
    ASSERT_TRUE(first && second && third);
    QAbstractItemModel* model = sheet.rowsView()->model();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);

    sheet.addRowButton()->click();
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(sheet.rows().size(), 4u);
    EXPECT_EQ(sheet.keyField(0), first);
    EXPECT_EQ(sheet.keyField(2), third);
    EXPECT_TRUE(sheet.keyField(3)->hasFocus()) << "the new row's key takes the focus";
    EXPECT_TRUE(sheet.emptyKeysStrip()->isVisibleTo(&sheet));
    EXPECT_FALSE(sheet.defaultButton()->isEnabled());

    sheet.removeButton(1)->click();
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(sheet.keyField(0), first);
    EXPECT_EQ(sheet.keyField(1), third) << "the row after the removed one keeps its fields";
    EXPECT_EQ(sheet.rows().size(), 3u);

    // Typing in a kept field still edits its own row.
    third->setText(QStringLiteral("k0000"));
    EXPECT_EQ(sheet.rows()[1].key, "k0000");
    EXPECT_TRUE(sheet.duplicateKeysStrip()->isVisibleTo(&sheet));
}

// The widget with the keyboard focus, named for a failure message.
std::string focusName(const KeyValueEditorSheet& sheet) {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus) return "nothing";
    for (int row = 0; row < static_cast<int>(sheet.rows().size()); ++row) {
        if (focus == sheet.keyField(row)) return "key " + std::to_string(row);
        if (focus == sheet.valueField(row)) return "value " + std::to_string(row);
    }
    if (focus == sheet.addRowButton()) return "Add Row";
    if (focus == sheet.defaultButton()) return "Save";
    return focus->metaObject()->className();
}

// A screen reader hears every row's cells as "Key" and "Value" (their captions), the rows the sheet
// opens with and a row added later alike, never as the sheet's title.
TEST(KeyValueEditorRows, EveryCellIsHeardAsKeyOrValue) {
    KeyValueEditorSheet sheet(QStringLiteral("Edit Secret Value"), memberRows(2));
    sheet.show();
    test::drainAsync();
    sheet.addRowButton()->click();
    test::drainAsync();
    ASSERT_EQ(sheet.rows().size(), 3u);
    const auto nameOf = [](QWidget* field) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(test::found(field, "a row's field"));
        return node ? node->text(QAccessible::Name).toStdString() : std::string("no accessible node");
    };
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(nameOf(sheet.keyField(row)), "Key");
        EXPECT_EQ(nameOf(sheet.valueField(row)), "Value");
    }
}

TEST(KeyValueEditorRows, ReturnInACellMovesToTheNextCellAndSavesNothing) {
    KeyValueEditorSheet sheet(QStringLiteral("Edit Secret Value"), memberRows(2));
    QStringList saved;
    sheet.setOnSave([&](const QString& text, FormSheet::OperationDone done) {
        saved << text;
        done(std::nullopt);
    });
    sheet.show();
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));

    // Add Row, type a key, Return: the value is next, nothing is saved and the sheet stays open.
    sheet.addRowButton()->click();
    ASSERT_EQ(focusName(sheet), "key 2");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("token"));
    ASSERT_TRUE(sheet.defaultButton()->isEnabled()) << "the rows could be saved";

    struct Step {
        const char* from;
        Qt::Key key;
        const char* to;
        size_t rows;
    };
    const std::vector<Step> steps = {
        {"key 2", Qt::Key_Return, "value 2", 3},
        // After the last row's value comes "Add Row"; Return there moves on and adds no row.
        {"value 2", Qt::Key_Enter, "Add Row", 3},
        // Within the rows a value leads to the next row's key.
        {"key 0", Qt::Key_Return, "value 0", 3},
        {"value 0", Qt::Key_Return, "key 1", 3},
        // Return on "Add Row" presses it, as Space does: a row, its key focused.
        {"Add Row", Qt::Key_Return, "key 3", 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.from) + " + " + QKeySequence(step.key).toString().toStdString());
        if (std::string(step.from) == "key 0") sheet.keyField(0)->setFocus(Qt::OtherFocusReason);
        if (std::string(step.from) == "Add Row") sheet.addRowButton()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(focusName(sheet), step.from);
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(focusName(sheet), step.to);
        EXPECT_TRUE(saved.isEmpty()) << "Return saved " << saved.join(" ").toStdString();
        EXPECT_TRUE(sheet.isVisible()) << "Return closed the sheet";
        EXPECT_EQ(sheet.rows().size(), step.rows);
    }
    ASSERT_EQ(sheet.rows().size(), 4u);
    EXPECT_EQ(sheet.rows()[2].key, "token");
    ASSERT_NE(sheet.removeButton(3), nullptr);
    sheet.removeButton(3)->click();
    ASSERT_EQ(sheet.rows().size(), 3u);

    // Ctrl+Return saves, from a cell as from anywhere in the sheet.
    sheet.valueField(2)->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(sheet.valueField(2), QStringLiteral("s3cr3t"));
    QTest::keyClick(sheet.valueField(2), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved[0].contains("token") && saved[0].contains("s3cr3t")) << saved[0].toStdString();
}

TEST(KeyValueEditorRows, FieldsExistOnlyForTheRowsInView) {
    KeyValueEditorSheet sheet(QStringLiteral("Edit Secret Value"), memberRows(5000));
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    // Fields of rows gone out of view are hidden at once and deleted later.
    const auto fields = [&] {
        qsizetype shown = 0;
        for (QLineEdit* field : sheet.rowsView()->viewport()->findChildren<QLineEdit*>()) shown += field->isHidden() ? 0 : 1;
        return shown;
    };
    EXPECT_GT(fields(), 0);
    EXPECT_LT(fields(), 100) << "not one field per row of 5,000";
    // Asking for a far row brings it into view with its fields.
    ASSERT_NE(sheet.keyField(4000), nullptr);
    EXPECT_EQ(sheet.keyField(4000)->text(), "k4000");
    EXPECT_LT(fields(), 100);
    sheet.keyField(4000)->setText(QStringLiteral("renamed"));
    EXPECT_EQ(sheet.rows()[4000].key, "renamed");
    EXPECT_TRUE(sheet.defaultButton()->isEnabled());
}

}  // namespace
}  // namespace pelko
