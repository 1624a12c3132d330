// The parent picker bar and the page bar that screens paging below a chosen parent share.
#include "Pelko/views/frame/ParentPager.h"

#include "Pelko/viewmodels/shared/TokenPager.h"
#include "Pelko/views/frame/BusyIndicator.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

namespace pelko {
namespace {

QStringList entries(const QComboBox* picker) {
    QStringList texts;
    for (int i = 0; i < picker->count(); ++i) texts << picker->itemText(i);
    return texts;
}

TEST(ParentPickerBar, OffersTheParentsAfterThePlaceholderAndKeepsAChosenOneNoLongerListed) {
    struct Case {
        const char* name;
        QStringList parents;
        QString chosen;
        QStringList shown;
        QString current;
    };
    const QStringList placeholder{"Select a bucket..."};
    const std::vector<Case> cases{
        {"none offered", {}, {}, placeholder, "Select a bucket..."},
        {"none chosen", {"a", "b"}, {}, placeholder + QStringList{"a", "b"}, "Select a bucket..."},
        {"one chosen", {"a", "b"}, "b", placeholder + QStringList{"a", "b"}, "b"},
        {"chosen no longer listed", {"a"}, "gone", placeholder + QStringList{"a", "gone"}, "gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParentPickerBar bar("Bucket:", "Bucket", "Select a bucket...");
        QSignalSpy chosen(&bar, &ParentPickerBar::parentChosen);
        bar.setChoices(c.parents, c.chosen);
        EXPECT_EQ(entries(bar.picker()), c.shown);
        EXPECT_EQ(bar.picker()->currentText(), c.current);
        EXPECT_EQ(chosen.count(), 0) << "offering is not choosing";
        EXPECT_EQ(bar.picker()->accessibleName(), "Bucket");
    }
}

TEST(ParentPickerBar, SaysTheUsersChoiceAndShowsASpinnerWhileLoading) {
    ParentPickerBar bar("Bucket:", "Bucket", "Select a bucket...");
    bar.setChoices({"a", "b"}, "a");
    QSignalSpy chosen(&bar, &ParentPickerBar::parentChosen);
    emit bar.picker()->activated(2);
    emit bar.picker()->activated(0);
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.at(0).at(0).toString(), "b");
    EXPECT_EQ(chosen.at(1).at(0).toString(), "") << "the placeholder stands for none";

    bar.setLoading(true);
    EXPECT_FALSE(bar.picker()->isVisibleTo(&bar));
    EXPECT_TRUE(bar.spinner()->isVisibleTo(&bar));
    bar.setLoading(false);
    EXPECT_TRUE(bar.picker()->isVisibleTo(&bar));
    EXPECT_FALSE(bar.spinner()->isVisibleTo(&bar));
}

TEST(PageBar, ButtonsAreNamedByTheirTooltipsAndTheBarHidesWithOnePage) {
    QWidget screen;
    auto* bar = new PageBar(&screen);
    EXPECT_FALSE(bar->isVisibleTo(&screen)) << "one page needs no pager";
    EXPECT_EQ(bar->previousButton()->accessibleName(), "Previous page");
    EXPECT_EQ(bar->nextButton()->accessibleName(), "Next page");
    EXPECT_EQ(bar->pageLabel()->text(), "Page 1");
    QSignalSpy previous(bar, &PageBar::previousRequested);
    QSignalSpy next(bar, &PageBar::nextRequested);
    bar->previousButton()->setEnabled(true);
    bar->nextButton()->setEnabled(true);
    bar->previousButton()->click();
    bar->nextButton()->click();
    EXPECT_EQ(previous.count(), 1);
    EXPECT_EQ(next.count(), 1);
}

}  // namespace
}  // namespace pelko
