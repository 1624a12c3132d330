// Inspectors keep the width of their column whatever they show: long names, tags and descriptions
// are cut at the column's edge with the whole text in a tooltip, and every button stays in reach.

#include "Pelko/viewmodels/shared/ListViewModelBase.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/shell/ScreenFactory.h"

#include "support/ui/EventLoopWaits.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/ec2/AMITestSupport.h"
#include "viewmodels/ec2/AddressKeyTestSupport.h"
#include "viewmodels/ec2/EBSTestSupport.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Pelko/views/frame/BoundedText.h"

namespace pelko {
namespace {

using test::RoutedFakeAws;
using test::TestApp;

// Each case gives a fake service one resource with texts of 128 or 255 characters, opens its
// screen, selects the resource and measures the inspector. The long texts are runs of a single
// letter, so there is no space to break a line at: the hardest text for a column to hold.
TEST(InspectorBounds, LongTextsKeepEveryInspectorWithinItsColumn) {
    const std::string longName(255, 'n');
    const std::string longText(255, 'd');
    struct Case {
        NavigationItem screen;
        QString id;
        std::function<void(RoutedFakeAws&)> answer;
        std::string longest;  // a text the inspector shows whole in a tooltip
    };
    // The answers take longName and longText by reference, so both strings have to be declared
    // before this array and live as long as it does.
    const Case cases[] = {
        {NavigationItem::amis, "ami-0long",
         [&](RoutedFakeAws& aws) {
             test::answerImageActions(aws, {{"ami-0long", std::string(128, 'a'), "available", "x86_64", "Linux/UNIX",
                                             {{"Name", longName}}, longText}});
         },
         longText},
        {NavigationItem::volumes, "vol-0long",
         [&](RoutedFakeAws& aws) {
             test::answerVolumeActions(aws, {{.id = "vol-0long", .tags = {{"Name", longName}, {"team", longText}}}});
         },
         longName},
        {NavigationItem::snapshots, "snap-0long",
         [&](RoutedFakeAws& aws) {
             test::answerSnapshotActions(aws, {{.id = "snap-0long", .description = longText}});
         },
         longText},
        {NavigationItem::elasticIPs, "eipalloc-0long",
         [&](RoutedFakeAws& aws) {
             test::answerAddressActions(aws, {{.allocationId = "eipalloc-0long", .publicIP = "203.0.113.9",
                                              .tags = {{"Name", longName}}}});
         },
         longName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.rawValue());
        RoutedFakeAws aws;
        // The answers are in place before the app and the screen exist, so whatever the screen
        // asks for first already finds them. Being declared in this order, the screen goes first
        // at the end of a pass, then the app, then the fake that the app refers to.
        c.answer(aws);
        TestApp app(aws);
        std::unique_ptr<QWidget> screen(makeScreen(c.screen, *app.app));
        screen->resize(1600, 900);
        screen->show();
        auto* frame = screen->findChild<ListScreenFrame*>();
        ASSERT_NE(frame, nullptr);
        auto* vm = screen->findChild<ListViewModelBase*>();
        ASSERT_NE(vm, nullptr);
        // Not loading is also true before a load has begun, so the id must be there as well before
        // the row can be selected.
        ASSERT_TRUE(test::waitUntil([&] { return !vm->isLoading() && vm->hasItemWithId(c.id); }, 20000));
        vm->setSelectedId(c.id);
        test::drainAsync();
        ASSERT_TRUE(frame->isInspectorShown());

        QWidget* pane = frame->findChild<QWidget*>("inspectorPane");
        ASSERT_NE(pane, nullptr);
        QWidget* inspector = frame->inspectorWidget();
        EXPECT_LE(pane->width(), 400);
        EXPECT_LE(inspector->width(), pane->width());
        // A label that asked for the full width of 255 letters would push this hint up through its
        // parents.
        EXPECT_LT(screen->minimumSizeHint().width(), 1600) << "the window can stay 1,600 pixels wide";
        // Every visible button, "Add Tag" included, lies within the column.
        for (QAbstractButton* button : inspector->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(inspector)) continue;
            // A button's own position is relative to its direct parent; mapped to the pane,
            // buttons at any depth can be held against one width.
            const QRect area(button->mapTo(pane, QPoint(0, 0)), button->size());
            EXPECT_LE(area.right(), pane->width()) << button->objectName().toStdString() << " "
                                                   << button->text().toStdString();
        }
        // The long text wraps inside the column, whole, or is cut and whole in its label's tooltip.
        bool tipped = false;
        for (QLabel* label : inspector->findChildren<QLabel*>()) {
            // The label's text is compared whole, so a label that had stored a shortened text
            // would not match here.
            if (label->text() == QString::fromStdString(c.longest) && label->isVisibleTo(inspector)) {
                EXPECT_LE(label->width(), pane->width());
                auto* bounded = qobject_cast<BoundedLabel*>(label);
                if (bounded && bounded->isBounded() && !bounded->isCut()) {
                    // The lines are joined with nothing between them, as the wrap drops no
                    // character of a text without spaces.
                    EXPECT_EQ(bounded->visibleLines().join(QString()), label->text());
                } else {
                    EXPECT_EQ(label->toolTip(), label->text());
                }
                tipped = true;
            }
        }
        // Without this the loop above would pass with no label matching at all.
        EXPECT_TRUE(tipped) << "no label shows " << c.longest.substr(0, 10) << "...";
    }
}

}  // namespace
}  // namespace pelko
