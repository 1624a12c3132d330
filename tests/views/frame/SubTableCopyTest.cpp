// Ctrl+C in a sub-table (an inspector's tab) copies the selected rows as tab-separated text under
// the column titles, as the lists do; rows with a secret's copy cell go with the password-manager
// hint, as that cell's own button puts the value there.

#include "Pelko/views/frame/SecretClipboard.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/TableModel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTest>

#include <memory>
#include <vector>

namespace pelko {
namespace {

// One table row; the model uses key as the row's id, so keys must differ within a list.
struct Entry {
    QString key;
    QString value;
};

struct EntriesTable {
    explicit EntriesTable(bool secret) : model([](const Entry& e) { return e.key; }) {
        using Column = TableColumn<Entry>;
        model.setColumns({
            Column::text("Key", [](const Entry& e) { return e.key; }).widths(80, 120),
            Column::text("Value", [](const Entry& e) { return e.value; }).widths(80, 120),
        });
        // The password holds a tab on purpose: a copied row must turn it into a space, while a
        // copy of the single cell must keep it.
        model.setItems(std::make_shared<const std::vector<Entry>>(std::vector<Entry>{
            {"user", "admin"}, {"password", "hunter\t2"}, {"host", "db.internal"}}));
        table = std::make_unique<SubTable>(&model);
        // The callback captures this and reads the model on call, so an EntriesTable has to stay
        // at the address it was built at.
        table->setCellControls(1, [this, secret](int row) { return copyCell(model.itemAt(row).value, secret); });
        table->resize(400, 200);
        table->show();
    }
    void selectRows(std::initializer_list<int> rows) {
        for (int row : rows) {
            // Select without Clear adds to what is already selected, so a test that wants a fresh
            // selection calls clearSelection() first.
            table->selectionModel()->select(model.index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Declared before table, which holds a pointer to it: members are destroyed in reverse order,
    // so the table goes first.
    ListTableModel<Entry> model;
    std::unique_ptr<SubTable> table;
};

bool hasSecretHint(const QMimeData* data) {
    // A null data counts as no hint, and the format's bytes must be exactly "secret", not merely
    // present.
    return data && data->data(QString::fromLatin1(kPasswordManagerHintFormat)) == "secret";
}

TEST(SubTableCopy, CtrlCCopiesTheSelectedRowsUnderTheirTitles) {
    struct Case {
        const char* name;
        bool secret;
    };
    for (const Case& c : {Case{"plain values", false}, Case{"a secret's members", true}}) {
        SCOPED_TRACE(c.name);
        EntriesTable t(c.secret);
        EXPECT_FALSE(t.table->tabKeyNavigation()) << "Tab must leave the table";
        EXPECT_NE(t.table->focusPolicy(), Qt::NoFocus) << "the table takes the focus to be copied from";
        // Selected bottom row first, yet the expected text has user before host: rows are copied
        // in table order, not in the order they were selected.
        t.selectRows({2, 0});
        // A known text, so that a key press that copies nothing fails the comparison instead of
        // passing on what an earlier pass left.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(t.table.get(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), "Key\tValue\nuser\tadmin\nhost\tdb.internal\n");
        EXPECT_EQ(hasSecretHint(QApplication::clipboard()->mimeData()), c.secret);

        // A cell's tab does not split its row.
        t.table->clearSelection();
        t.selectRows({1});
        QTest::keyClick(t.table.get(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), "Key\tValue\npassword\thunter 2\n");
        EXPECT_EQ(hasSecretHint(QApplication::clipboard()->mimeData()), c.secret);
    }
}

TEST(SubTableCopy, WithoutASelectionTheCurrentCellIsCopiedASecretWithItsHint) {
    for (const bool secret : {false, true}) {
        SCOPED_TRACE(secret ? "secret" : "plain");
        EntriesTable t(secret);
        t.table->clearSelection();
        // NoUpdate moves the current index without selecting anything, which is the state this
        // test needs.
        t.table->selectionModel()->setCurrentIndex(t.model.index(1, 1), QItemSelectionModel::NoUpdate);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(t.table.get(), Qt::Key_C, Qt::ControlModifier);
        // A single cell comes without column titles or a closing newline, and its tab stays.
        EXPECT_EQ(QApplication::clipboard()->text(), "hunter\t2") << "the table's own copy of the cell";
        EXPECT_EQ(hasSecretHint(QApplication::clipboard()->mimeData()), secret);
    }
}

}  // namespace
}  // namespace pelko
