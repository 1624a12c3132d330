#include "Pelko/models/BlockText.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using pelko::BlockText;
using pelko::BlockTextWriter;

// Texts of every size a page holds, an empty one and ones larger than a writer puts together,
// read back as they were given, however many blocks they took.
TEST(BlockText, TextsReadBackAsTheyWereGivenAcrossBlocks) {
    std::vector<std::string> given;
    for (int i = 0; i < 3000; ++i) given.push_back("event " + std::to_string(i) + std::string(static_cast<size_t>(i % 97), 'x'));
    given.push_back("");
    given.push_back(std::string(BlockTextWriter::kLargestBlock / 4 + 1, 'L'));  // a block of its own
    given.push_back(std::string(256 * 1024, 'M'));
    given.push_back("after the large ones");
    std::vector<BlockText> texts;
    {
        BlockTextWriter writer;
        for (const std::string& text : given) texts.push_back(writer.add(text));
    }
    ASSERT_EQ(texts.size(), given.size());
    for (size_t i = 0; i < given.size(); ++i) {
        EXPECT_EQ(texts[i].view(), given[i]) << "text " << i;
        EXPECT_EQ(texts[i].size(), given[i].size());
    }
    EXPECT_TRUE(texts[3000].empty());
    EXPECT_EQ(texts[0], BlockText("event 0")) << "equal when their characters are, whatever their blocks";
    EXPECT_EQ(texts[0], "event 0");
    EXPECT_FALSE(texts[1] == texts[0]);
    EXPECT_EQ(BlockText(), BlockText(""));
}

// A block goes with the last text in it, whether the writer went first or the texts did; copies
// and moves hold it as the original did.
TEST(BlockText, ABlockGoesWithTheLastTextThatHoldsIt) {
    const size_t before = BlockText::liveBlocks();
    {
        std::vector<BlockText> kept;
        {
            BlockTextWriter writer;
            BlockText first = writer.add("first");
            BlockText second = writer.add("second");
            kept.push_back(first);
            kept.push_back(std::move(second));
            first = BlockText();
            EXPECT_EQ(BlockText::liveBlocks(), before + 1);
        }
        EXPECT_EQ(BlockText::liveBlocks(), before + 1) << "the writer is gone; its texts hold the block";
        BlockText copy = kept[0];
        kept.clear();
        EXPECT_EQ(copy, "first");
        EXPECT_EQ(BlockText::liveBlocks(), before + 1) << "one copy still holds it";
    }
    EXPECT_EQ(BlockText::liveBlocks(), before);
    {
        BlockTextWriter writer;
        writer.add("dropped at once");
        (void)writer.add("this one too");
        EXPECT_EQ(BlockText::liveBlocks(), before + 1) << "the writer holds its block while it writes";
    }
    EXPECT_EQ(BlockText::liveBlocks(), before) << "a block whose texts all went goes with its writer";
    {
        BlockText alone("a text of its own");
        BlockText assigned;
        assigned = alone;
        assigned = assigned;
        EXPECT_EQ(assigned, "a text of its own");
    }
    EXPECT_EQ(BlockText::liveBlocks(), before);
}

// The texts of a page are let go on other threads (the list a load replaced is freed off the
// UI thread) while the writer may still be writing into their block: every block still goes once.
TEST(BlockText, TextsLetGoOnOtherThreadsWhileTheWriterWrites) {
    const size_t before = BlockText::liveBlocks();
    {
        std::vector<std::thread> threads;
        BlockTextWriter writer;
        for (int batch = 0; batch < 40; ++batch) {
            std::vector<BlockText> texts;
            for (int i = 0; i < 500; ++i) texts.push_back(writer.add("message " + std::to_string(batch * 500 + i)));
            std::vector<BlockText> copies = texts;
            threads.emplace_back([texts = std::move(texts)]() mutable {
                for (int round = 0; round < 3; ++round) {
                    std::vector<BlockText> more = texts;
                }
                texts.clear();
            });
            threads.emplace_back([copies = std::move(copies)]() mutable { copies.clear(); });
        }
        for (std::thread& thread : threads) thread.join();
    }
    EXPECT_EQ(BlockText::liveBlocks(), before);
}

}  // namespace
