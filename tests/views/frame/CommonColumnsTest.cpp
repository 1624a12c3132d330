/*
 * Puts the column factories on a ListTableModel over a few fixed rows and reads back what a table
 * view would ask for: text, colour, font, header, widths and sort order. The first test runs one
 * table of expected values over seven columns, and the second repeats the name column for an item
 * whose name is a data member. The reading helpers walk the rows in the model's present order, so
 * a sort changes what they return. For that reason the rows are set anew before each case, and the
 * unsorted checks come before the sorts.
 */
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace pelko {
namespace {

using Time = std::chrono::system_clock::time_point;

// An item named by a Name tag, as the EC2 and network models are.
struct Tagged {
    std::string id;
    std::string nameTag;
    std::optional<std::string> address;
    std::optional<Time> created;
    bool enabled = false;

    std::string name() const { return nameTag; }
    // Gives the same value as the field, so a column made from a member function must read exactly
    // like one made from the data member.
    bool isEnabled() const { return enabled; }
};

// An item whose name is a plain member, as an instance's is.
struct Named {
    std::string id;
    std::string name;
};

// The given order is neither the ascending nor the descending order of a sorted column, so a sort
// that did nothing would fail. The mixed case separates plain order from one that ignores case:
// "Zeta", "alpha", "web" against "alpha", "web", "Zeta". The second row lacks name, address and
// date at once.
std::vector<Tagged> taggedRows() {
    const Time created = std::chrono::sys_days{std::chrono::year{2024} / 1 / 5};
    return {
        {"i-b", "web", "10.0.0.2", created, true},
        {"i-a", "", std::nullopt, std::nullopt, false},
        {"I-c", "Zeta", "10.0.0.1", created, false},
        {"i-d", "alpha", std::nullopt, created, true},
    };
}

// Asks for the display role, the default of data().
QStringList columnTexts(const TableModelBase& model, int column) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) texts << model.data(model.index(row, column)).toString();
    return texts;
}

// A cell without a colour of its own counts as not secondary, and so does one with some other
// colour.
QList<bool> secondaryCells(const TableModelBase& model, int column) {
    QList<bool> secondary;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QVariant color = model.data(model.index(row, column), Qt::ForegroundRole);
        secondary << (color.isValid() && color.value<QColor>() == secondaryTextColor());
    }
    return secondary;
}

// Looks at row 0 alone, so the model must hold a row. A cell that gives no font counts as not
// monospaced.
bool monospaced(const TableModelBase& model, int column) {
    const QVariant font = model.data(model.index(0, column), Qt::FontRole);
    return font.isValid() &&
           font.value<QFont>().family() == QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

// Leaves the model sorted; the ids come back in the new row order.
QStringList idsSortedBy(ListTableModel<Tagged>& model, int column, Qt::SortOrder order) {
    model.sort(column, order);
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row) ids << model.idAtRow(row);
    return ids;
}

TEST(CommonColumns, ShowTheirTextsTonesFontsAndSortKeys) {
    ListTableModel<Tagged> model([](const Tagged& t) { return qs(t.id); });
    // The place in this list is the column number used in the cases below. The name column and
    // "Kind" read the same text: an empty one shows as a secondary "-" in the first and stays an
    // empty, ordinary cell in the second. The trailing false takes the fixed-width font from
    // "Kind".
    model.setColumns({
        nameTagColumn<Tagged>(100, 150),
        plainTextColumn<Tagged>(QStringLiteral("ID"), &Tagged::id, 140, 190),
        plainTextColumn<Tagged>(QStringLiteral("Kind"), &Tagged::nameTag, 60, 80, false),
        optionalTextColumn<Tagged>(QStringLiteral("Address"), &Tagged::address, 100, 130),
        optionalDateColumn<Tagged>(QStringLiteral("Created"), &Tagged::created, longDateText, 90, 130),
        yesNoColumn<Tagged>(QStringLiteral("Enabled"), &Tagged::enabled, 60, 70),
        yesNoColumn<Tagged>(QStringLiteral("Enabled Too"), &Tagged::isEnabled, 60, 70),
    });
    // Made with the formatter the column is given, so the expected text follows however that
    // writes a date.
    const QString created = longDateText(std::chrono::sys_days{std::chrono::year{2024} / 1 / 5});

    struct Case {
        int column;
        QString title;
        QStringList texts;
        QList<bool> secondary;
        bool mono;
        QStringList ascending;  // empty: the column does not sort
        int minimumWidth;
        int idealWidth;
    };
    const std::vector<Case> cases = {
        // Plain order: the unnamed first, then upper case before lower case.
        {0, "Name", {"web", "-", "Zeta", "alpha"}, {false, true, false, false}, false,
         {"i-a", "I-c", "i-d", "i-b"}, 100, 150},
        {1, "ID", {"i-b", "i-a", "I-c", "i-d"}, {false, false, false, false}, true,
         {"I-c", "i-a", "i-b", "i-d"}, 140, 190},
        {2, "Kind", {"web", "", "Zeta", "alpha"}, {false, false, false, false}, false,
         {"i-a", "I-c", "i-d", "i-b"}, 60, 80},
        {3, "Address", {"10.0.0.2", "-", "10.0.0.1", "-"}, {false, true, false, true}, true, {}, 100, 130},
        {4, "Created", {created, "-", created, created}, {false, true, false, false}, false, {}, 90, 130},
        {5, "Enabled", {"Yes", "No", "No", "Yes"}, {false, true, true, false}, false, {}, 60, 70},
        {6, "Enabled Too", {"Yes", "No", "No", "Yes"}, {false, true, true, false}, false, {}, 60, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        model.setItems(taggedRows());  // back to the order given
        EXPECT_EQ(columnTexts(model, c.column), c.texts);
        EXPECT_EQ(secondaryCells(model, c.column), c.secondary);
        EXPECT_EQ(model.headerData(c.column, Qt::Horizontal).toString(), c.title);
        EXPECT_EQ(model.columnMinimumWidth(c.column), c.minimumWidth);
        EXPECT_EQ(model.columnIdealWidth(c.column), c.idealWidth);
        EXPECT_EQ(monospaced(model, c.column), c.mono);
        // Sortable must be true exactly where an ascending order is listed, so an empty list is
        // checked too.
        EXPECT_EQ(model.isColumnSortable(c.column), !c.ascending.isEmpty());
        if (!c.ascending.isEmpty()) {
            EXPECT_EQ(idsSortedBy(model, c.column, Qt::AscendingOrder), c.ascending);
            // A plain reversal is right only because no two rows share a name or an id; rows with
            // equal keys could keep their order both ways.
            QStringList descending = c.ascending;
            std::reverse(descending.begin(), descending.end());
            EXPECT_EQ(idsSortedBy(model, c.column, Qt::DescendingOrder), descending);
        }
    }
}

TEST(CommonColumns, NameColumnReadsANameMemberAsWellAsANameTag) {
    ListTableModel<Named> model([](const Named& n) { return qs(n.id); });
    model.setColumns({nameTagColumn<Named>(100, 180).medium()});
    model.setItems(std::vector<Named>{{"i-1", "beta"}, {"i-2", ""}, {"i-3", "Alpha"}});
    EXPECT_EQ(columnTexts(model, 0), QStringList({"beta", "-", "Alpha"}));
    EXPECT_EQ(secondaryCells(model, 0), QList<bool>({false, true, false}));
    // The weight set by medium() has to arrive through the font role, read here from the first
    // row.
    EXPECT_EQ(model.data(model.index(0, 0), Qt::FontRole).value<QFont>().weight(), QFont::Medium);
    model.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(columnTexts(model, 0), QStringList({"-", "Alpha", "beta"}));
}

}  // namespace
}  // namespace pelko
