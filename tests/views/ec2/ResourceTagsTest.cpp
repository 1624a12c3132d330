// The tag section of an EC2 resource inspector as bindResourceTags wires it: a tag goes to the
// shown resource only while the list still selects it, and the section is busy while any action of
// the view model runs (its open editor still adds).

#include "Pelko/viewmodels/ec2/SnapshotViewModel.h"
#include "Pelko/views/frame/ResourceTags.h"
#include "Pelko/views/frame/TagEditorView.h"
#include "viewmodels/ec2/EBSTestSupport.h"
#include "viewmodels/ec2/ResourceViewModelTestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

namespace pelko {
namespace {

using test::RoutedFakeAws;
using test::waitUntil;

void addThroughEditor(TagSection& tags, const QString& key, const QString& value) {
    tags.setEditorShown(true);
    tags.editor()->keyField()->setText(key);
    tags.editor()->valueField()->setText(value);
    tags.editor()->addButton()->click();
}

TEST(ResourceTags, TagsGoToTheShownResourceOnlyWhileTheListSelectsIt) {
    RoutedFakeAws aws;
    test::answerSnapshotActions(aws, {{.id = "snap-0a"}, {.id = "snap-0b"}});
    test::Gate held;
    aws.answerAfter("DeleteSnapshot", held, 200, test::ec2Ok("DeleteSnapshot"));
    SnapshotViewModel vm;
    test::loadAndWait(vm);
    QString shown = "snap-0a";
    TagSection tags;
    bindResourceTags(tags, vm, [&] { return shown; });

    struct Case {
        QString selected;
        QString shown;
        bool sent;
    };
    for (const Case& c : {Case{"snap-0a", "snap-0a", true}, Case{"snap-0b", "snap-0a", false},
                          Case{"", "snap-0a", false}, Case{"", "", false}}) {
        SCOPED_TRACE((c.selected + " / " + c.shown).toStdString());
        vm.setSelectedId(c.selected);
        shown = c.shown;
        const size_t before = aws.requestsOf("CreateTags").size();
        addThroughEditor(tags, "team", "storage");
        ASSERT_TRUE(waitUntil([&] { return !vm.isPerformingAction(); }));
        const auto sent = aws.requestsOf("CreateTags");
        ASSERT_EQ(sent.size(), before + (c.sent ? 1 : 0));
        if (c.sent) {
            EXPECT_EQ(sent.back().form("ResourceId.1"), "snap-0a");
        }
    }

    // Busy with any action of the view model; the open editor still adds a tag meanwhile, each
    // tag being a request of its own.
    EXPECT_FALSE(tags.isBusy());
    vm.setSelectedId("snap-0a");
    shown = "snap-0a";
    vm.deleteSnapshot("snap-0b");
    EXPECT_TRUE(tags.isBusy());
    const size_t before = aws.requestsOf("CreateTags").size();
    addThroughEditor(tags, "owner", "ops");
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("CreateTags").size() == before + 1; }))
        << "the editor's Add was held while another action ran";
    EXPECT_EQ(aws.requestsOf("CreateTags").back().form("Tag.1.Key"), "owner");
    held.open();
    ASSERT_TRUE(waitUntil([&] { return !vm.isPerformingAction(); }));
    EXPECT_FALSE(tags.isBusy());
}

TEST(ResourceTags, EntriesAreTheTagsByKey) {
    EXPECT_EQ(tagEntries({{"b", "2"}, {"A", "1"}, {"a", ""}}),
              (QList<TagEntry>{{"A", "1"}, {"a", ""}, {"b", "2"}}));
}

}  // namespace
}  // namespace pelko
