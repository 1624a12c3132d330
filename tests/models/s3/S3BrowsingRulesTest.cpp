// The rules of the object browser and the inspectors that need no screen: the preview's choice
// and decoding, the path bar's segments, upload keys, delete batches, the footer's counts and the
// bucket inspector's configuration, CORS and lifecycle rows.

#include "Pelko/models/JsonText.h"
#include "Pelko/models/s3/S3Browsing.h"
#include "Pelko/models/s3/S3InspectorRows.h"
#include "Pelko/models/s3/S3Preview.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace pelko {
namespace {

using ::testing::ElementsAre;

// Runs the S3 browser's rules on hand-made values, without a bucket or a screen. A preview passes
// through three stages tested in turn: isPreviewFetched decides whether to load the bytes,
// choosePreviewElement picks what to show, and textPreview or jsonPreview turns the bytes into
// bounded text. The remaining tests cover paths, upload keys, delete batches, listing totals and
// the label-value rows of the bucket inspector. object builds the listing entries used throughout,
// with folders marked by a flag rather than recognised from the key's final slash.
S3Object object(const std::string& key, std::int64_t size, bool isFolder = false) {
    S3Object o;
    o.key = key;
    o.size = size;
    o.isFolder = isFolder;
    return o;
}

TEST(S3Preview, WhichObjectsAreFetched) {
    struct Case {
        // An object is fetched if it is no folder, has a known extension and is at most 5,000,000
        // bytes, a decimal limit and not 5 * 1024 * 1024. The extension is read without regard to
        // case, an empty image still qualifies, and a name without an extension, like README, does
        // not.
        S3Object object;
        bool fetched;
    } cases[] = {
        {object("a/notes.txt", 5000000), true},   {object("a/notes.txt", 5000001), false},
        {object("data.JSON", 10), true},          {object("photo.png", 0), true},
        {object("archive.tar.gz", 10), false},    {object("docs/", 0, true), false},
        {object("README", 10), false},
    };
    for (const Case& c : cases) EXPECT_EQ(isPreviewFetched(c.object), c.fetched) << c.object.key << " " << c.object.size;
}

TEST(S3Preview, ChoiceOfElement) {
    using E = S3PreviewElement;
    // The order of the checks matters because several can apply at once. Loading comes first, then
    // size, so a.txt with 5,000,001 bytes is tooLarge even with its data at hand. An unsupported
    // type is notAvailable although bytes are present, and a supported one without bytes shows
    // nothing.
    struct Case {
        S3Object object;
        bool hasData;
        bool loading;
        E expected;
    } cases[] = {
        {object("big.bin", 9000000), false, true, E::loading},   // loading wins over everything
        {object("a.txt", 5000000), true, false, E::content},     // exactly at the limit
        {object("a.txt", 5000001), true, false, E::tooLarge},    // bytes present do not matter
        {object("a.bin", 5000001), false, false, E::tooLarge},   // too large before "not available"
        {object("a.bin", 10), true, false, E::notAvailable},
        {object("a.txt", 10), false, false, E::nothing},
        {object("a.png", 10), true, false, E::content},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(choosePreviewElement(c.object, c.hasData, c.loading), c.expected)
            << c.object.key << " " << c.object.size << " data " << c.hasData << " loading " << c.loading;
    }
}

std::string numberedLines(int count, const std::string& separator) {
    std::string text;
    // The separator also follows the last line. The 500-line expectation below therefore cuts the
    // final line feed, since 500 lines are joined by 499 of them.
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + separator;
    return text;
}

TEST(S3Preview, TextKeepsFiveHundredLinesSplitAtEveryLineBreak) {
    struct Case {
        std::string name;
        // Some literals below are split into adjacent pieces because a hex escape takes in as many
        // hex digits as follow. Written as one piece, \x85 followed by the letter e would be read
        // as a single, different escape.
        std::string bytes;
        // No value means the bytes are not UTF-8, which differs from an empty text for an empty
        // object.
        std::optional<std::string> expected;
    } cases[] = {
        {"empty", "", ""},
        {"one line", "hello", "hello"},
        {"trailing LF", "a\n", "a\n"},
        {"CR LF counts two", "a\r\nb", "a\n\nb"},
        {"other breaks", "a\vb\fc\rd\xC2\x85" "e\xE2\x80\xA8" "f\xE2\x80\xA9g", "a\nb\nc\nd\ne\nf\ng"},
        {"other characters stay", "caf\xC3\xA9 \xE2\x80\xA7", "caf\xC3\xA9 \xE2\x80\xA7"},
        {"not UTF-8", "a\xFF", std::nullopt},
        {"600 lines keep 500", numberedLines(600, "\n"), numberedLines(500, "\n").substr(0, numberedLines(500, "\n").size() - 1)},
        {"CR LF uses two of the 500", numberedLines(300, "\r\n"),
         [] {
             std::string text;
             for (int i = 1; i <= 250; ++i) text += "line " + std::to_string(i) + (i < 250 ? "\n\n" : "\n");
             return text;
         }()},
    };
    for (const Case& c : cases) EXPECT_EQ(textPreview(c.bytes), c.expected) << c.name;
}

TEST(S3Preview, JsonPrettyWithSortedKeysElseRawElseNothing) {
    // Keys are sorted at each level, so "a" moves ahead of "b" and "c" ahead of "d". Array
    // elements keep their order, as the next document shows with 3 before 1.
    const auto pretty = jsonPreview(R"({"b": 1, "a": {"d": [1, 2], "c": "x"}})");
    ASSERT_TRUE(pretty);
    EXPECT_EQ(*pretty, "{\n  \"a\": {\n    \"c\": \"x\",\n    \"d\": [\n      1,\n      2\n    ]\n  },\n  \"b\": 1\n}");
    EXPECT_EQ(jsonPreview("[3,1]"), "[\n  3,\n  1\n]");

    struct Case {
        std::string name;
        std::string bytes;
        std::optional<std::string> expected;
    } raw[] = {
        {"a number at the top", "42", "42"},
        {"a string at the top", "\"text\"", "\"text\""},
        {"invalid", "{\"a\": ", "{\"a\": "},
        {"empty", "", ""},
        {"not UTF-8", "{\"a\": \"\xFF\"}", std::nullopt},
    };
    // Only an object or array is laid out anew. Other valid values and broken JSON come back as
    // they are, but bytes that are not UTF-8 give no text at all.
    for (const Case& c : raw) EXPECT_EQ(jsonPreview(c.bytes), c.expected) << c.name;
}

std::string repeated(std::string_view part, std::size_t times) {
    std::string text;
    // Reserving the full length first avoids repeated reallocation for the texts of several
    // megabytes built below.
    text.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i) text.append(part);
    return text;
}

// What a text preview shows of a text too long to show whole: its first bytes and "…".
std::string cutTo(const std::string& text, std::size_t bytes) { return text.substr(0, bytes) + "\xE2\x80\xA6"; }

// Objects anyone with write access can put in a bucket: each ends within seconds (before, some
// overflowed the stack, others took minutes) and shows its raw text, cut to what a label can lay out.
TEST(S3Preview, HostileJsonFallsBackToItsRawTextWithinItsBounds) {
    // The brackets balance, so this is valid JSON and its depth alone is the reason for refusing
    // it.
    const std::string deep = repeated("[", 100000) + repeated("]", 100000);           // 200 KB
    const std::string deepObjects = repeated("{\"a\":", 20000) + "1" + repeated("}", 20000);
    // The shallowest nesting that must be refused, which pins the limit as the last depth still
    // allowed.
    const std::string justTooDeep = repeated("[", kJsonPrintDepthLimit + 1) + repeated("]", kJsonPrintDepthLimit + 1);
    std::string flat = "[";
    // The numbers 100000 to 899999 have six digits each, so with commas and brackets the text is
    // 5,600,001 bytes long. It is one level deep, so size is what rules out printing it, not
    // nesting.
    for (int i = 0; i < 800000; ++i) flat += (i ? "," : "") + std::to_string(100000 + i);  // 5.6 MB
    flat += "]";
    const std::string longString = "{\"k\": \"" + repeated("x", 2 * 1024 * 1024) + "\"}";

    struct Case {
        std::string name;
        std::string bytes;
    } cases[] = {
        {"200 KB of nested arrays", deep},
        {"nested objects", deepObjects},
        {"one level past the depth limit", justTooDeep},
        {"a flat array of 5.6 MB", flat},
        {"a string of 2 MB", longString},
    };
    for (const Case& c : cases) {
        // steady_clock never jumps back, so adjusting the system time cannot upset the
        // measurement. The span covers all three calls below, not each on its own.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(printJSON(c.bytes), std::nullopt) << c.name;
        const auto shown = jsonPreview(c.bytes);
        ASSERT_TRUE(shown) << c.name;
        // The preview and the policy view have separate byte limits, and a text exactly at its
        // limit is shown whole without "…". Cutting by bytes is exact here because the inputs are
        // ASCII.
        EXPECT_EQ(*shown, c.bytes.size() > kTextPreviewByteLimit ? cutTo(c.bytes, kTextPreviewByteLimit) : c.bytes)
            << c.name << ": the raw text";
        EXPECT_EQ(documentText(c.bytes), c.bytes.size() > kDocumentTextByteLimit ? cutTo(c.bytes, kDocumentTextByteLimit) : c.bytes)
            << c.name << ": the bucket policy view prints the same way";
        // A generous bound: the work is linear and takes milliseconds; before it took minutes.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << c.name;
    }
}

TEST(S3Preview, ALongTextIsCutToWhatIsShown) {
    // Without a line break the 500-line limit never applies, so the byte limit has to do the
    // cutting.
    const std::string oneLine = repeated("word ", 1000000);  // 5 MB on one line
    EXPECT_EQ(textPreview(oneLine), cutTo(oneLine, kTextPreviewByteLimit));
    // The cut never splits a character.
    const std::string accents = repeated("\xC3\xA9", kTextPreviewByteLimit);
    // Each accented letter takes two bytes, so the cut must fall on an even offset. With an odd
    // limit such as 9, eight bytes would be kept; an even limit is used in full.
    EXPECT_EQ(textPreview(accents), cutTo(accents, kTextPreviewByteLimit - kTextPreviewByteLimit % 2));
    // A pretty JSON of more than 500 lines keeps its first 500, as a text does.
    std::string numbers = "[";
    // Printed with one element per line, 600 numbers and two brackets make 602 lines.
    for (int i = 0; i < 600; ++i) numbers += (i ? "," : "") + std::to_string(i);
    numbers += "]";
    const auto shown = jsonPreview(numbers);
    ASSERT_TRUE(shown);
    // 500 lines have 499 line feeds between them. The opening bracket takes the first line, so the
    // elements 0 to 498 fill the rest, and no closing bracket is added to the cut text.
    EXPECT_EQ(std::count(shown->begin(), shown->end(), '\n'), kTextPreviewLineLimit - 1);
    EXPECT_EQ(shown->substr(shown->size() - 7), "\n  498,") << "\"[\" and the first 499 elements";
    // A short policy is printed whole, keys sorted.
    EXPECT_EQ(documentText(R"({"Version":"2012-10-17","Statement":[]})"),
              "{\n  \"Statement\": [],\n  \"Version\": \"2012-10-17\"\n}");
}

TEST(S3Browsing, Breadcrumbs) {
    // A crumb pairs its label with the prefix it opens. The root has the label "/" and an empty
    // prefix and is present even for an empty path. Further prefixes join the parts so far and end
    // in a slash: "2024" opens "photos/2024/". Empty parts between slashes produce no crumb.
    struct Case {
        std::string prefix;
        std::vector<S3Breadcrumb> expected;
    } cases[] = {
        {"", {{"/", ""}}},
        {"photos/2024/", {{"/", ""}, {"photos", "photos/"}, {"2024", "photos/2024/"}}},
        {"a//b/", {{"/", ""}, {"a", "a/"}, {"b", "a/b/"}}},
        {"/x", {{"/", ""}, {"x", "x/"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(breadcrumbs(c.prefix), c.expected) << c.prefix;
}

TEST(S3Browsing, UploadKeysAndDeleteBatches) {
    // The key is the prefix plus the last part of the local path; the local folders are left out.
    // The prefix brings its own slash, since none is inserted.
    EXPECT_EQ(uploadKey("docs/", "/home/me/x.txt"), "docs/x.txt");
    EXPECT_EQ(uploadKey("", "/home/me/x.txt"), "x.txt");
    EXPECT_EQ(uploadKey("", "/home/me/photos"), "photos");

    const auto sizes = [](std::size_t count) {
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < count; ++i) keys.push_back("k" + std::to_string(i));
        std::vector<std::size_t> result;
        // S3 accepts at most 1000 keys in one delete request, so 2500 keys need three batches. No
        // keys give no batch at all, so a caller looping over the result sends nothing.
        for (const auto& batch : deleteBatches(keys)) result.push_back(batch.size());
        return result;
    };
    EXPECT_THAT(sizes(2500), ElementsAre(1000, 1000, 500));
    EXPECT_THAT(sizes(1000), ElementsAre(1000));
    EXPECT_THAT(sizes(0), ElementsAre());
    const auto batches = deleteBatches({"a", "b"});
    EXPECT_THAT(batches.at(0), ElementsAre("a", "b"));
}

TEST(S3Browsing, FooterCounts) {
    // A count of zero gives an empty text rather than "0 objects", and a count of one takes the
    // singular.
    struct Case {
        std::vector<S3Object> entries;
        std::string folders, objects;
        std::int64_t total;
    } cases[] = {
        {{object("a/", 0, true)}, "1 folder", "", 0},
        {{object("x", 10), object("y", 5)}, "", "2 objects", 15},
        {{object("a/", 0, true), object("b/", 0, true), object("c/", 0, true), object("x", 7)}, "3 folders", "1 object", 7},
    };
    for (const Case& c : cases) {
        const auto summary = S3ListingSummary::of(c.entries);
        EXPECT_EQ(summary.folderText(), c.folders);
        EXPECT_EQ(summary.objectText(), c.objects);
        EXPECT_EQ(summary.totalSize, c.total);
    }
}

TEST(S3InspectorRows, BucketConfiguration) {
    S3BucketProperties properties;
    // S3 reports no location for buckets in us-east-1, so a missing region is shown as that one.
    EXPECT_EQ(bucketRegionText(properties), "us-east-1");
    properties.region = "eu-west-1";
    EXPECT_EQ(bucketRegionText(properties), "eu-west-1");
    // The setting has three states: an unset optional means nothing is configured, which must not
    // be confused with false, meaning public access is allowed. The row itself appears in all
    // three, and the unset versioning and encryption also keep their rows with a default text.
    for (const auto& [blocked, text] : std::vector<std::pair<std::optional<bool>, std::string>>{
             {std::nullopt, "Not configured"}, {true, "Blocked"}, {false, "Allowed"}}) {
        properties.publicAccessBlocked = blocked;
        EXPECT_EQ(bucketConfigurationRows(properties),
                  (std::vector<S3PropertyLine>{{"Versioning", "Disabled"}, {"Encryption", "None"}, {"Public Access", text}}));
    }
}

TEST(S3InspectorRows, CorsRows) {
    // A rule with nothing set yields no rows, where the bucket configuration above prints
    // defaults.
    CORSRuleDisplay empty;
    EXPECT_TRUE(corsRuleRows(empty).empty());
    CORSRuleDisplay rule;
    rule.allowedOrigins = {"https://a.example", "https://b.example"};
    rule.allowedMethods = {"GET"};
    rule.exposeHeaders = {"ETag"};
    // Zero is a set value and keeps its row; only an unset age leaves it out. The allowed headers
    // are left empty here and get no row either.
    rule.maxAgeSeconds = 0;
    EXPECT_EQ(corsRuleRows(rule), (std::vector<S3PropertyLine>{{"Allowed Origins", "https://a.example, https://b.example"},
                                                             {"Allowed Methods", "GET"},
                                                             {"Expose Headers", "ETag"},
                                                             {"Max Age (seconds)", "0"}}));
}

TEST(S3InspectorRows, LifecycleRows) {
    // Unset parts of a rule add no rows, so this one shows its filter alone.
    LifecycleRuleDisplay filterOnly;
    filterOnly.filterDescription = "All objects";
    EXPECT_EQ(lifecycleRuleRows(filterOnly), (std::vector<S3PropertyLine>{{"Filter", "All objects"}}));

    LifecycleRuleDisplay rule;
    rule.filterDescription = "Prefix: logs/";
    rule.expirationDescription = "After 365 days";
    // Each transition gets its own row, in list order, under the same label. Its first member,
    // such as "id1", does not appear in the text; the value is the timing, an arrow and the
    // storage class.
    rule.transitions = {{"id1", "GLACIER", "After 30 days"}, {"id2", "DEEP_ARCHIVE", "After 90 days"}};
    rule.noncurrentExpiration = "After 7 days";
    // With an empty timing the arrow and its surrounding spaces stay, so the expected value starts
    // with a space.
    rule.noncurrentTransitions = {{"id3", "Unknown", ""}};
    rule.abortIncompleteMultipartDays = 1;
    EXPECT_EQ(lifecycleRuleRows(rule),
              (std::vector<S3PropertyLine>{{"Filter", "Prefix: logs/"},
                                           {"Expiration", "After 365 days"},
                                           {"Transition", "After 30 days \u2192 GLACIER"},
                                           {"Transition", "After 90 days \u2192 DEEP_ARCHIVE"},
                                           {"Noncurrent Expiration", "After 7 days"},
                                           {"Noncurrent Transition", " \u2192 Unknown"},
                                           {"Abort Incomplete Uploads", "After 1 day"}}));
    // One day was singular above, 30 take the plural. back() relies on the abort row being the
    // last one of a rule.
    rule.abortIncompleteMultipartDays = 30;
    EXPECT_EQ(lifecycleRuleRows(rule).back().value, "After 30 days");
}

}  // namespace
}  // namespace pelko
