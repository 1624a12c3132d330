#include "Pelko/views/frame/FilterPicker.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QListView>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace pelko {
namespace {

std::shared_ptr<SortedTextChoices> texts(std::vector<InternedText> sorted) {
    return std::make_shared<SortedTextChoices>(std::make_shared<const std::vector<InternedText>>(std::move(sorted)));
}

QStringList labels(const QComboBox& picker) {
    QStringList shown;
    for (int i = 0; i < picker.count(); ++i) shown << picker.itemText(i);
    return shown;
}

TEST(FilterPickerTest, OffersAllThenASeparatorThenTheChoicesAndKeepsAChosenValueNoChoiceHas) {
    FilterPicker picker(QStringLiteral("All VPCs"), 12);
    picker.setChoices(texts({"vpc-a", "vpc-b", "vpc-\u00e9t\u00e9"}), std::nullopt);
    EXPECT_EQ(labels(picker), (QStringList{"All VPCs", "", "vpc-a", "vpc-b", "vpc-\u00e9t\u00e9"}));
    EXPECT_EQ(picker.currentIndex(), 0);
    EXPECT_EQ(picker.currentValue(), std::nullopt);
    EXPECT_FALSE(picker.itemData(0).isValid()) << "All stands for no value";

    // The separator as QComboBox marks its own: drawn as a line, neither enabled nor selectable.
    const QModelIndex separator = picker.model()->index(1, 0);
    EXPECT_EQ(separator.data(Qt::AccessibleDescriptionRole).toString(), "separator");
    EXPECT_FALSE(picker.model()->flags(separator) & (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    EXPECT_EQ(picker.choiceModel()->valueAt(1), std::nullopt);

    struct Case {
        std::optional<QString> value;
        int row;
        QStringList labels;
    };
    const QStringList listed{"All VPCs", "", "vpc-a", "vpc-b", "vpc-\u00e9t\u00e9"};
    const Case cases[] = {
        {QString("vpc-b"), 3, listed},
        {QString("vpc-\u00e9t\u00e9"), 4, listed},  // found by its UTF-8 order, past the ASCII ones
        {QString("vpc-gone"), 5, listed + QStringList{"vpc-gone"}},
        {QString("vpc-other"), 5, listed + QStringList{"vpc-other"}},
        {QString("vpc-a"), 2, listed},
        {std::nullopt, 0, listed},
    };
    for (const Case& c : cases) {
        const std::string name = c.value ? c.value->toStdString() : "none";
        picker.setCurrentValue(c.value);
        EXPECT_EQ(picker.currentIndex(), c.row) << name;
        EXPECT_EQ(picker.currentValue(), c.value) << name;
        EXPECT_EQ(labels(picker), c.labels) << name;
    }

    // New choices without the chosen value: it stays listed, after them, and chosen.
    picker.setCurrentValue(QString("vpc-b"));
    picker.setChoices(texts({"vpc-a", "vpc-c"}), QString("vpc-b"));
    EXPECT_EQ(labels(picker), (QStringList{"All VPCs", "", "vpc-a", "vpc-c", "vpc-b"}));
    EXPECT_EQ(picker.currentText(), "vpc-b");
    EXPECT_EQ(picker.currentValue(), QString("vpc-b"));
    // And once they hold it again it is listed once, in its place.
    picker.setChoices(texts({"vpc-a", "vpc-b", "vpc-c"}), QString("vpc-b"));
    EXPECT_EQ(labels(picker), (QStringList{"All VPCs", "", "vpc-a", "vpc-b", "vpc-c"}));
    EXPECT_EQ(picker.currentIndex(), 3);

    // The same choices again (another list holding the same texts) leave the rows as they are.
    QSignalSpy reset(picker.model(), &QAbstractItemModel::modelReset);
    picker.setChoices(texts({"vpc-a", "vpc-b", "vpc-c"}), QString("vpc-b"));
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(picker.currentIndex(), 3);
    picker.setChoices(texts({"vpc-a", "vpc-c"}), QString("vpc-b"));
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(labels(picker), (QStringList{"All VPCs", "", "vpc-a", "vpc-c", "vpc-b"}));
}

TEST(FilterPickerTest, ArrowKeysStepOverTheSeparatorAndTellWhatWasPicked) {
    FilterPicker picker(QStringLiteral("All States"), 12);
    picker.setChoices(std::make_shared<ListedChoices>(QList<QPair<QString, QString>>{{"Running", "running"},
                                                                                   {"Stopped", "stopped"}}),
                      std::nullopt);
    picker.show();
    QSignalSpy activated(&picker, &QComboBox::activated);
    QTest::keyClick(&picker, Qt::Key_Down);
    EXPECT_EQ(picker.currentText(), "Running");
    EXPECT_EQ(picker.currentValue(), QString("running"));
    QTest::keyClick(&picker, Qt::Key_Down);
    EXPECT_EQ(picker.currentValue(), QString("stopped"));
    QTest::keyClick(&picker, Qt::Key_Up);
    QTest::keyClick(&picker, Qt::Key_Up);
    EXPECT_EQ(picker.currentIndex(), 0) << "up from the first choice lands on All, not on the separator";
    EXPECT_EQ(activated.count(), 4);
}

// A keystroke looks for the next row starting with the keys typed; the model's own search finds
// what Qt's would over the same texts, in every way the search is asked.
TEST(FilterPickerTest, TypeAheadFindsWhatQtsOwnSearchFinds) {
    FilterPicker picker(QStringLiteral("All VPCs"), 12);
    picker.setChoices(texts({"Vpc-Upper", "vpc-a", "vpc-b", "vpc-été", "Été", "Kelvin"}),
                      QString("vpc-gone"));
    QStringList labelled = labels(picker);
    QStringListModel reference(labelled);
    ASSERT_EQ(picker.count(), reference.rowCount());
    const QString prefixes[] = {"v", "V", "vpc-b", "VPC-B", "x", "vpc-é", "é", "k", "a", "vpc-g", "vpc-aa"};
    const Qt::MatchFlags flagSets[] = {Qt::MatchStartsWith | Qt::MatchWrap, Qt::MatchStartsWith,
                                       Qt::MatchStartsWith | Qt::MatchWrap | Qt::MatchCaseSensitive};
    for (const QString& prefix : prefixes) {
        for (const Qt::MatchFlags flags : flagSets) {
            for (int start = 0; start < picker.count(); ++start) {
                const QModelIndexList found = picker.model()->match(picker.model()->index(start, 0), Qt::DisplayRole, prefix, 1, flags);
                const QModelIndexList expected = reference.match(reference.index(start, 0), Qt::DisplayRole, prefix, 1, flags);
                ASSERT_EQ(found.size(), expected.size()) << prefix.toStdString() << " from " << start << " flags " << flags.toInt();
                if (!found.isEmpty()) {
                    EXPECT_EQ(found[0].row(), expected[0].row()) << prefix.toStdString() << " from " << start << " flags " << flags.toInt();
                }
            }
        }
    }
    // And typed into the picker: the row the keys typed start.
    picker.show();
    QTest::keyClicks(&picker, "vpc-b");
    EXPECT_EQ(picker.currentText(), "vpc-b");
}

// Neither the picker's size nor its pop-up's come from measuring the choices: a long list with a
// very long choice is as wide as a short one, and its pop-up opens as wide as the picker.
TEST(FilterPickerTest, SizeAndPopUpDoNotMeasureTheChoices) {
    FilterPicker few(QStringLiteral("All Security Groups"), 12);
    few.setChoices(texts({"web"}), std::nullopt);
    std::vector<InternedText> many;
    for (int i = 0; i < FilterPicker::kMeasuredRows + 500; ++i) many.emplace_back("sg-" + std::to_string(100000 + i));
    many.emplace_back("sg-" + std::string(300, 'w'));
    FilterPicker picker(QStringLiteral("All Security Groups"), 12);
    picker.setChoices(texts(std::move(many)), std::nullopt);
    EXPECT_EQ(picker.sizeHint(), few.sizeHint());
    EXPECT_EQ(picker.minimumSizeHint(), few.minimumSizeHint());
    auto* list = qobject_cast<QListView*>(picker.view());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->uniformItemSizes());

    picker.setFixedWidth(180);
    picker.show();
    picker.showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
    EXPECT_LT(list->window()->width(), 2 * picker.width()) << "the pop-up was sized by its widest row";
    picker.hidePopup();
}

// A poll that brings other choices while the list is open: the list stays where the user scrolled
// it, the choice at its top where it was, instead of going back to its first row.
TEST(FilterPickerTest, AnOpenListKeepsItsPlaceWhenTheChoicesChange) {
    const auto choices = [](int count, int skipped) {
        std::vector<InternedText> sorted;
        for (int i = 0; i < count; ++i) {
            if (i != skipped) sorted.emplace_back("vpc-" + std::to_string(100000 + i));
        }
        return texts(std::move(sorted));
    };
    FilterPicker picker(QStringLiteral("All VPCs"), 12);
    picker.setChoices(choices(3000, -1), std::nullopt);
    picker.show();
    picker.showPopup();
    QAbstractItemView* list = picker.view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
    const int row = FilterPickerModel::kFirstChoiceRow + 2000;
    list->scrollTo(picker.model()->index(row, 0), QAbstractItemView::PositionAtTop);
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    ASSERT_EQ(top.row(), row);
    const std::optional<QString> shown = picker.choiceModel()->valueAt(top.row());

    // One choice before it gone, one after it new: the same value, one row up.
    picker.setChoices(choices(3001, 10), std::nullopt);
    EXPECT_EQ(picker.choiceModel()->valueAt(list->indexAt(QPoint(1, 1)).row()), shown);
    EXPECT_EQ(picker.currentIndex(), 0) << "the picked value stays";

    // The value at the top gone: the list keeps its place by row.
    picker.setChoices(choices(3001, 2000), std::nullopt);
    EXPECT_NEAR(list->indexAt(QPoint(1, 1)).row(), row - 1, 1);
    picker.hidePopup();
}

}  // namespace
}  // namespace pelko
