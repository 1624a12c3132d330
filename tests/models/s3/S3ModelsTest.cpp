// The S3 records and their rules: display names, preview kinds, the byte and date texts, bucket
// properties, lifecycle and CORS display records, and the version order.

#include "Pelko/models/ByteCountText.h"
#include "Pelko/models/s3/CORSRuleDisplay.h"
#include "Pelko/models/s3/LifecycleRuleDisplay.h"
#include "Pelko/models/s3/S3Bucket.h"
#include "Pelko/models/s3/S3BucketProperties.h"
#include "Pelko/models/s3/S3Object.h"
#include "Pelko/models/s3/S3ObjectVersion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

namespace pelko {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every fixture goes through this parse. Tests that read nodes over several statements keep the
// document in a local first. The inline xml(...).root() calls hand the node over within one full
// expression, which is how long the temporary document lives.
aws::XmlDocument xml(const std::string& text) { return aws::XmlDocument::parse(text); }

// Builds midnight UTC from the calendar date and adds whole hours, so utc(2024, 1, 2) is
// 2024-01-02 00:00:00. The local time zone plays no part, which keeps the expected dates the same
// on every machine.
aws::TimePoint utc(int y, unsigned m, unsigned d, int hour = 0) {
    return std::chrono::sys_days(std::chrono::year(y) / m / d) + std::chrono::hours(hour);
}

// regex_match has to cover the whole string, so extra text around the id fails, and so do
// lower-case hex digits. Only the 8-4-4-4-12 shape is checked, because the value differs on each
// run.
bool isGeneratedUuid(const std::string& id) {
    return std::regex_match(id, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"));
}

// The name is the last non-empty piece of the key, and isFolder decides the slash. "a/b/" gives
// "b/" as a folder but "b" as an object, and the folder "logs" gains a slash its key lacks.
TEST(S3Object, DisplayName) {
    struct Case {
        std::string key;
        bool isFolder;
        std::string expected;
    } cases[] = {
        {"a/b/c.txt", false, "c.txt"}, {"c.txt", false, "c.txt"},  {"a/b/", true, "b/"},
        {"top/", true, "top/"},         {"logs", true, "logs/"},    {"photos/2024/", true, "2024/"},
        {"a/b/", false, "b"},           {"", false, ""},
    };
    for (const Case& c : cases) {
        S3Object object;
        object.key = c.key;
        object.isFolder = c.isFolder;
        // The folder mark in the message is needed because the key "a/b/" is in the table twice,
        // once for each value of isFolder.
        EXPECT_EQ(object.displayName(), c.expected) << c.key << (c.isFolder ? " (folder)" : "");
    }
}

// Only the text after the last dot counts, compared whole and without regard to case:
// "archive.tar.gz" is judged by "gz", and "jsonl" does not pass for "json". A leading dot also
// starts an extension, so ".env" is text, while "trailing." has an empty one and gets no preview.
TEST(S3Object, PreviewKindByLowerCasedExtension) {
    struct Case {
        std::string key;
        S3PreviewKind expected;
    } cases[] = {
        {"data.JSON", S3PreviewKind::json},      {"REPORT.JSON", S3PreviewKind::json},
        {"notes.Md", S3PreviewKind::text},       {"dir/app.log", S3PreviewKind::text},
        {"conf/.env", S3PreviewKind::text},      {"a.yml", S3PreviewKind::text},
        {"photo.HEIC", S3PreviewKind::image},    {"x/y.jpeg", S3PreviewKind::image},
        {"Makefile", S3PreviewKind::none},       {"file.jsonl", S3PreviewKind::none},
        {"archive.tar.gz", S3PreviewKind::none}, {"trailing.", S3PreviewKind::none},
        {"v1.2/readme", S3PreviewKind::none},
    };
    for (const Case& c : cases) {
        S3Object object;
        object.key = c.key;
        EXPECT_EQ(object.previewKind(), c.expected) << c.key;
    }
}

TEST(S3Records, MappingDefaults) {
    // The second Bucket element is empty on purpose: it supplies the defaults checked through
    // listed[1].
    const auto buckets = xml("<Buckets><Bucket><Name>logs</Name><CreationDate>2024-01-02T03:04:05.000Z</CreationDate>"
                             "<BucketRegion>eu-west-1</BucketRegion></Bucket><Bucket/></Buckets>");
    const auto listed = buckets.root().children("Bucket");
    const S3Bucket named = S3Bucket::from(listed[0]);
    EXPECT_EQ(named.name, "logs");
    // The time of day is added as seconds past midnight: 10800 + 240 + 5 = 11045 for 03:04:05.
    EXPECT_EQ(named.creationDate, utc(2024, 1, 2) + std::chrono::seconds(3 * 3600 + 4 * 60 + 5));
    const S3Bucket bare = S3Bucket::from(listed[1]);
    // A missing name becomes a visible placeholder, while a missing date stays an empty optional,
    // so it can't be mistaken for a real time such as the epoch.
    EXPECT_EQ(bare.name, "unknown");
    EXPECT_FALSE(bare.creationDate);

    const auto contents = xml("<Contents><Key>a/b.txt</Key><ETag>\"9b2cf535f27731c974343645a3985328\"</ETag></Contents>");
    const S3Object object = S3Object::fromContents(contents.root());
    EXPECT_EQ(object.key, "a/b.txt");
    // Size and StorageClass are absent from the XML above. They fall back to plain values, so a
    // caller can't tell a missing size from a real 0.
    EXPECT_EQ(object.size, 0);
    EXPECT_EQ(object.storageClass, "");
    // The double quotes are part of the ETag as S3 sends it and are kept. Code that compares or
    // shows ETags has to expect them.
    EXPECT_EQ(object.eTag, "\"9b2cf535f27731c974343645a3985328\"");
    EXPECT_FALSE(object.isFolder);
    EXPECT_FALSE(object.lastModified);

    const auto prefix = xml("<CommonPrefixes><Prefix>photos/</Prefix></CommonPrefixes>");
    const auto folder = S3Object::fromCommonPrefix(prefix.root());
    // ASSERT rather than EXPECT, because the next lines dereference the optional, which is
    // undefined behaviour when it is empty.
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->isFolder);
    EXPECT_EQ(folder->key, "photos/");
    EXPECT_FALSE(folder->eTag);
    // Without a Prefix there is no key to build a folder from, so the result is an empty optional
    // and not a folder with an empty key.
    EXPECT_FALSE(S3Object::fromCommonPrefix(xml("<CommonPrefixes/>").root()));

    const S3ObjectVersion version = S3ObjectVersion::fromVersion(xml("<Version><Size>12</Size></Version>").root());
    // "null" is the literal id S3 uses for a version stored while versioning was not enabled, so a
    // missing VersionId maps to that text and not to an empty string.
    EXPECT_EQ(version.versionId, "null");
    EXPECT_FALSE(version.isLatest);
    EXPECT_FALSE(version.isDeleteMarker);
    EXPECT_EQ(version.size, 12);
    const S3ObjectVersion marker = S3ObjectVersion::fromDeleteMarker(
        xml("<DeleteMarker><VersionId>v9</VersionId><IsLatest>true</IsLatest><Size>5</Size></DeleteMarker>").root());
    EXPECT_EQ(marker.versionId, "v9");
    EXPECT_TRUE(marker.isLatest);
    EXPECT_TRUE(marker.isDeleteMarker);
    // The XML carries a Size of 5, yet the record says 0: a delete marker has no content, so its
    // size is not read.
    EXPECT_EQ(marker.size, 0);
    EXPECT_FALSE(marker.eTag);
}

TEST(S3Records, VersionsSortNewestFirstUndatedLastAndStable) {
    // Only the fields that matter to the order are set. The marker flag is there to show that it
    // does not influence the sort.
    auto v = [](std::string id, std::optional<aws::TimePoint> at, bool marker = false) {
        S3ObjectVersion version;
        version.versionId = std::move(id);
        version.lastModified = at;
        version.isDeleteMarker = marker;
        return version;
    };
    // The input is arranged so that an unsorted list can't pass: the undated entry comes first and
    // the newest one near the end. The two entries of 2025-01-01 tie on date, so only a stable
    // sort is sure to keep the version ahead of the marker.
    std::vector<S3ObjectVersion> versions = {v("undated", std::nullopt), v("old", utc(2024, 1, 1)),
                                             v("same-version", utc(2025, 1, 1)), v("new", utc(2026, 1, 1)),
                                             v("same-marker", utc(2025, 1, 1), true)};
    sortNewestFirst(versions);
    // The ids are gathered into one list so that a failure prints the whole order at once.
    std::vector<std::string> ids;
    for (const auto& version : versions) ids.push_back(version.versionId);
    EXPECT_THAT(ids, ElementsAre("new", "same-version", "same-marker", "old", "undated"));
}

// Units step by 1000, not 1024. KB values round to whole numbers, so 1499 gives 1 KB and 1500
// gives 2 KB. The unit has to be settled after rounding: 999,999 bytes round to 1000 KB, which is
// shown as 1 MB. Larger units keep decimals, as in 2.35 GB, but drop trailing zeros, as in 5 TB.
// Zero has its own text.
TEST(ByteCountText, FileSizeStyle) {
    struct Case {
        std::int64_t bytes;
        std::string expected;
    } cases[] = {
        {0, "Zero KB"},         {1, "1 byte"},          {999, "999 bytes"},     {1000, "1 KB"},
        {1499, "1 KB"},         {1500, "2 KB"},         {999'499, "999 KB"},    {999'999, "1 MB"},
        {1'000'000, "1 MB"},    {1'500'000, "1.5 MB"},  {2'345'678'901, "2.35 GB"}, {5'000'000'000'000, "5 TB"},
    };
    for (const Case& c : cases) EXPECT_EQ(byteCountText(c.bytes), c.expected) << c.bytes;
}

TEST(S3BucketProperties, Rules) {
    // A std::string and not a literal, so that + can join it to the text that follows. The
    // adjacent literals after it are merged by the compiler before the + is applied.
    const std::string pabHead = "<PublicAccessBlockConfiguration>";
    struct Case {
        const char* name;
        // The four XML inputs, in the order S3BucketProperties::from takes them. An empty string
        // means that no answer was received, which differs from an answer with an empty root
        // element.
        std::string location, versioning, encryption, block;
        std::optional<std::string> region;
        std::string versioningStatus, encryptionType;
        // Three states: empty when there is no configuration at all, true when all four settings
        // are true, and false when one of them is off or missing.
        std::optional<bool> blocked;
    } cases[] = {
        {"nothing answered", "", "", "", "", std::nullopt, "Disabled", "None", std::nullopt},
        {"all configured",
         "<LocationConstraint>eu-west-1</LocationConstraint>",
         "<VersioningConfiguration><Status>Enabled</Status></VersioningConfiguration>",
         "<ServerSideEncryptionConfiguration><Rule><ApplyServerSideEncryptionByDefault><SSEAlgorithm>aws:kms</SSEAlgorithm>"
         "<KMSMasterKeyID>k</KMSMasterKeyID></ApplyServerSideEncryptionByDefault></Rule></ServerSideEncryptionConfiguration>",
         pabHead + "<BlockPublicAcls>true</BlockPublicAcls><IgnorePublicAcls>true</IgnorePublicAcls>"
                   "<BlockPublicPolicy>true</BlockPublicPolicy><RestrictPublicBuckets>true</RestrictPublicBuckets>"
                   "</PublicAccessBlockConfiguration>",
         "eu-west-1", "Enabled", "aws:kms", true},
        {"us-east-1, no status, first rule without a default, one setting off",
         "<LocationConstraint/>", "<VersioningConfiguration/>",
         "<ServerSideEncryptionConfiguration><Rule><BucketKeyEnabled>true</BucketKeyEnabled></Rule><Rule>"
         "<ApplyServerSideEncryptionByDefault><SSEAlgorithm>AES256</SSEAlgorithm></ApplyServerSideEncryptionByDefault>"
         "</Rule></ServerSideEncryptionConfiguration>",
         pabHead + "<BlockPublicAcls>true</BlockPublicAcls><IgnorePublicAcls>true</IgnorePublicAcls>"
                   "<BlockPublicPolicy>true</BlockPublicPolicy><RestrictPublicBuckets>false</RestrictPublicBuckets>"
                   "</PublicAccessBlockConfiguration>",
         std::nullopt, "Disabled", "None", false},
        {"EU passed on, Suspended, empty rule list, a setting missing",
         "<LocationConstraint>EU</LocationConstraint>",
         "<VersioningConfiguration><Status>Suspended</Status></VersioningConfiguration>",
         "<ServerSideEncryptionConfiguration/>", pabHead + "<BlockPublicAcls>true</BlockPublicAcls></PublicAccessBlockConfiguration>",
         "EU", "Suspended", "None", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty text gives a default-made node. Otherwise the document is stored in the
        // caller's variable, so it outlives the lambda and is still there when from() reads the
        // returned node.
        auto root = [](const std::string& text, aws::XmlDocument& keep) {
            if (text.empty()) return aws::XmlNode();
            keep = xml(text);
            return keep.root();
        };
        // One document per argument. The order in which function arguments are evaluated is not
        // fixed, and a shared document would be overwritten by the next parse while an earlier
        // node was still waiting to be read.
        aws::XmlDocument a, b, d, e;
        const auto properties =
            S3BucketProperties::from(root(c.location, a), root(c.versioning, b), root(c.encryption, d), root(c.block, e));
        // The region is passed on as received: an empty LocationConstraint, which S3 sends for
        // us-east-1, stays an empty optional, and the old value "EU" is not translated.
        EXPECT_EQ(properties.region, c.region);
        EXPECT_EQ(properties.versioningStatus, c.versioningStatus);
        // Only the first rule counts. In the third case the second rule names AES256, but the
        // first has no default, so the type is "None".
        EXPECT_EQ(properties.encryptionType, c.encryptionType);
        EXPECT_EQ(properties.publicAccessBlocked, c.blocked);
    }
}

// The parts are joined with ", " in the order prefix, tags, size, and "All objects" is used when
// no part is left. A prefix outside Filter is not read, and an empty one is dropped. A tag needs a
// key: without one it disappears, while a missing value leaves "env=". Sizes use the byte texts,
// so 1000000 reads as 1 MB.
TEST(LifecycleRuleDisplay, FilterDescriptions) {
    struct Case {
        std::string rule;
        std::string expected;
    } cases[] = {
        {"<Rule><Prefix>old/</Prefix></Rule>", "All objects"},
        {"<Rule><Filter/></Rule>", "All objects"},
        {"<Rule><Filter><Prefix></Prefix></Filter></Rule>", "All objects"},
        {"<Rule><Filter><Prefix>logs/</Prefix><Tag><Key>env</Key><Value>prod</Value></Tag></Filter></Rule>",
         "Prefix: logs/, Tag: env=prod"},
        {"<Rule><Filter><Tag><Key>env</Key></Tag></Filter></Rule>", "Tag: env="},
        {"<Rule><Filter><Tag><Value>x</Value></Tag></Filter></Rule>", "All objects"},
        {"<Rule><Filter><Prefix></Prefix><ObjectSizeGreaterThan>1000000</ObjectSizeGreaterThan></Filter></Rule>",
         "Size > 1 MB"},
        {"<Rule><Filter><ObjectSizeLessThan>999</ObjectSizeLessThan></Filter></Rule>", "Size < 999 bytes"},
        {"<Rule><Filter><And><Prefix>a/</Prefix><Tag><Key>k1</Key><Value>v1</Value></Tag><Tag><Value>lost</Value></Tag>"
         "<Tag><Key>k2</Key></Tag><ObjectSizeGreaterThan>5</ObjectSizeGreaterThan></And></Filter></Rule>",
         "Prefix: a/, Tag: k1=v1, Tag: k2="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(makeLifecycleRuleDisplay(xml(c.rule).root()).filterDescription, c.expected) << c.rule;
    }
}

TEST(LifecycleRuleDisplay, TimingsAndDefaults) {
    // The expiration and the first transition carry both Days and Date to show that Days wins. The
    // others have only days, only a date, or neither.
    const auto rule = makeLifecycleRuleDisplay(xml(R"(<Rule>
        <ID>archive</ID><Status>Enabled</Status>
        <Expiration><Days>365</Days><Date>2026-01-05T00:00:00Z</Date></Expiration>
        <Transition><Days>30</Days><Date>2026-01-05T00:00:00Z</Date><StorageClass>GLACIER</StorageClass></Transition>
        <Transition><Days>1</Days></Transition>
        <Transition><Date>2026-01-05T00:00:00.000Z</Date><StorageClass>DEEP_ARCHIVE</StorageClass></Transition>
        <Transition><StorageClass>STANDARD_IA</StorageClass></Transition>
        <NoncurrentVersionExpiration><NoncurrentDays>7</NoncurrentDays></NoncurrentVersionExpiration>
        <NoncurrentVersionTransition><NoncurrentDays>10</NoncurrentDays><StorageClass>GLACIER_IR</StorageClass></NoncurrentVersionTransition>
        <NoncurrentVersionTransition><NewerNoncurrentVersions>2</NewerNoncurrentVersions></NoncurrentVersionTransition>
        <AbortIncompleteMultipartUpload><DaysAfterInitiation>3</DaysAfterInitiation></AbortIncompleteMultipartUpload>
    </Rule>)").root());
    EXPECT_EQ(rule.id, "archive");
    EXPECT_EQ(rule.status, "Enabled");
    EXPECT_EQ(rule.expirationDescription, "After 365 days");
    // The loop below indexes four entries, so a shorter list has to stop the test here.
    ASSERT_EQ(rule.transitions.size(), 4u);
    // Storage class and timing in document order. One day is singular, a missing class reads
    // "Unknown", and a transition with neither days nor date has an empty timing. The date with
    // fractional seconds is read like the one without.
    const std::pair<std::string, std::string> expected[] = {
        {"GLACIER", "After 30 days"}, {"Unknown", "After 1 day"}, {"DEEP_ARCHIVE", "On Jan 5, 2026"}, {"STANDARD_IA", ""}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rule.transitions[i].storageClass, expected[i].first) << i;
        EXPECT_EQ(rule.transitions[i].timing, expected[i].second) << i;
        // The XML has no id for a transition, so each record is given a generated one.
        EXPECT_TRUE(isGeneratedUuid(rule.transitions[i].id)) << rule.transitions[i].id;
    }
    EXPECT_EQ(rule.noncurrentExpiration, "After 7 days");
    ASSERT_EQ(rule.noncurrentTransitions.size(), 2u);
    EXPECT_EQ(rule.noncurrentTransitions[0].timing, "After 10 days");
    EXPECT_EQ(rule.noncurrentTransitions[0].storageClass, "GLACIER_IR");
    // NewerNoncurrentVersions is a count of versions and not a time, so it leaves the timing
    // empty.
    EXPECT_EQ(rule.noncurrentTransitions[1].timing, "");
    EXPECT_EQ(rule.noncurrentTransitions[1].storageClass, "Unknown");
    EXPECT_EQ(rule.abortIncompleteMultipartDays, 3);

    // No description at all is an empty optional, not an empty text. Zero days still counts as a
    // value and reads "After 0 days". A delete marker flag of false describes nothing, the same as
    // no Expiration element.
    struct ExpirationCase {
        std::string expiration;
        std::optional<std::string> expected;
    } expirations[] = {
        {"", std::nullopt},
        {"<Expiration><Days>0</Days></Expiration>", "After 0 days"},
        {"<Expiration><Date>2026-01-05T00:00:00Z</Date></Expiration>", "On Jan 5, 2026"},
        {"<Expiration><ExpiredObjectDeleteMarker>true</ExpiredObjectDeleteMarker></Expiration>", "Remove expired delete markers"},
        {"<Expiration><ExpiredObjectDeleteMarker>false</ExpiredObjectDeleteMarker></Expiration>", std::nullopt},
    };
    for (const auto& c : expirations) {
        EXPECT_EQ(makeLifecycleRuleDisplay(xml("<Rule>" + c.expiration + "</Rule>").root()).expirationDescription, c.expected)
            << c.expiration;
    }

    const auto bare = makeLifecycleRuleDisplay(
        xml("<Rule><NoncurrentVersionExpiration><NewerNoncurrentVersions>3</NewerNoncurrentVersions>"
            "</NoncurrentVersionExpiration><AbortIncompleteMultipartUpload/></Rule>").root());
    EXPECT_EQ(bare.status, "Unknown");
    EXPECT_TRUE(isGeneratedUuid(bare.id));
    // The element is present but has no NoncurrentDays, so there is no description. The abort
    // element below follows the same rule: without DaysAfterInitiation it gives no number.
    EXPECT_FALSE(bare.noncurrentExpiration);
    EXPECT_FALSE(bare.abortIncompleteMultipartDays);
    EXPECT_THAT(bare.transitions, IsEmpty());
    // An id is generated only when the ID element is missing. One that is present but empty stays
    // empty.
    EXPECT_EQ(makeLifecycleRuleDisplay(xml("<Rule><ID></ID><Status>Paused</Status></Rule>").root()).id, "");
    EXPECT_EQ(makeLifecycleRuleDisplay(xml("<Rule><Status>Paused</Status></Rule>").root()).status, "Paused");

    // Built again from the same answer, records without an AWS id get new ids.
    const auto record = xml("<Rule><Transition><Days>1</Days></Transition></Rule>");
    const auto first = makeLifecycleRuleDisplay(record.root());
    const auto second = makeLifecycleRuleDisplay(record.root());
    // Because the ids change with each build, they can't be used to match a record with its
    // counterpart from an earlier load.
    EXPECT_NE(first.id, second.id);
    EXPECT_NE(first.transitions[0].id, second.transitions[0].id);
}

// Repeated elements become lists in document order, one list for each element name, so origins and
// methods don't mix even though they are siblings.
TEST(CORSRuleDisplay, ListsInOrderAndDefaults) {
    const auto rule = CORSRuleDisplay::from(xml(R"(<CORSRule><ID>web</ID>
        <AllowedOrigin>https://a.example</AllowedOrigin><AllowedOrigin>https://b.example</AllowedOrigin>
        <AllowedMethod>GET</AllowedMethod><AllowedMethod>PUT</AllowedMethod>
        <AllowedHeader>*</AllowedHeader><ExposeHeader>ETag</ExposeHeader>
        <MaxAgeSeconds>3000</MaxAgeSeconds></CORSRule>)").root());
    EXPECT_EQ(rule.id, "web");
    EXPECT_THAT(rule.allowedOrigins, ElementsAre("https://a.example", "https://b.example"));
    EXPECT_THAT(rule.allowedMethods, ElementsAre("GET", "PUT"));
    EXPECT_THAT(rule.allowedHeaders, ElementsAre("*"));
    EXPECT_THAT(rule.exposeHeaders, ElementsAre("ETag"));
    EXPECT_EQ(rule.maxAgeSeconds, 3000);

    const auto bare = CORSRuleDisplay::from(xml("<CORSRule><AllowedMethod>GET</AllowedMethod></CORSRule>").root());
    EXPECT_TRUE(isGeneratedUuid(bare.id));
    EXPECT_THAT(bare.allowedOrigins, IsEmpty());
    EXPECT_THAT(bare.exposeHeaders, IsEmpty());
    // An absent MaxAgeSeconds stays empty instead of becoming 0, since 0 is a value a rule can
    // really have.
    EXPECT_FALSE(bare.maxAgeSeconds);
}

}  // namespace
}  // namespace pelko
