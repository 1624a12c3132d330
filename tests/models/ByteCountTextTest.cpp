// The binary style of byteCountText: 1024 bytes a unit, the unit chosen after rounding, the
// thousands grouped where a binary count reaches them.

#include "Pelko/models/ByteCountText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace pelko {
namespace {

TEST(ByteCountText, BinaryStyle) {
    struct Case {
        std::int64_t bytes;
        std::string expected;
    } cases[] = {
        {0, "Zero KB"},
        {1, "1 byte"},
        {999, "999 bytes"},
        {1000, "1,000 bytes"},          // still below one binary kilobyte
        {1023, "1,023 bytes"},
        {1024, "1 KB"},
        {1535, "1 KB"},
        {1536, "2 KB"},                 // kilobytes have no decimals
        {1'024'000, "1,000 KB"},
        {1'048'575, "1 MB"},            // 1023.999 KB rounds to a whole megabyte
        {1'048'576, "1 MB"},
        {1'572'864, "1.5 MB"},
        {52'457'315, "50 MB"},
        {2'415'919'104, "2.25 GB"},
        {5'497'558'138'880, "5 TB"},
        {-2048, "-2 KB"},
    };
    for (const Case& c : cases) EXPECT_EQ(byteCountText(c.bytes, ByteCountStyle::binary), c.expected) << c.bytes;
}

TEST(ByteCountText, TheDecimalStyleIsTheDefault) {
    for (std::int64_t bytes : {0LL, 999LL, 1000LL, 1'500'000LL, 2'345'678'901LL})
        EXPECT_EQ(byteCountText(bytes), byteCountText(bytes, ByteCountStyle::decimal)) << bytes;
    EXPECT_EQ(byteCountText(1024, ByteCountStyle::decimal), "1 KB");
    EXPECT_EQ(byteCountText(1'048'576, ByteCountStyle::decimal), "1 MB");
    EXPECT_EQ(byteCountText(1'572'864, ByteCountStyle::decimal), "1.6 MB");
}

}  // namespace
}  // namespace pelko
