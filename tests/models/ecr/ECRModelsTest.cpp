// The repository and image records: every member read from the json records, "-" and the other
// defaults for what AWS left out, the tag mutability, encryption and scan-status tables.

#include "Pelko/models/ecr/ECRImage.h"
#include "Pelko/models/ecr/ECRRepository.h"
#include "support/FakeTransport.h"
#include "support/JsonAnswer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pelko {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// Converts seconds since the clock's epoch to a time point. Going through a double duration lets a
// fraction such as 1709251200.5 reach the cast, which truncates to the clock's own unit.
aws::TimePoint atSeconds(double seconds) {
    return aws::TimePoint(std::chrono::duration_cast<aws::TimePoint::duration>(std::chrono::duration<double>(seconds)));
}

// The answer made from the json is a temporary that lives until the return expression is done, so
// its root stays readable while the record is mapped.
ECRRepository repository(const json& record) { return ECRRepository::fromRepository(test::jsonAnswer(record).root()); }
ECRImage image(const json& record) { return ECRImage::fromImageDetail(test::jsonAnswer(record).root()); }

TEST(ECRRepository, MapsARecordedRepository) {
    // The recorded page is parsed as plain json first, so that a single record can be taken out
    // and passed to the helper.
    const json page = json::parse(test::fixture("ecr/DescribeRepositories-page1.json"));
    const ECRRepository web = repository(page["repositories"][0]);
    EXPECT_EQ(web.repositoryName, "web");
    EXPECT_EQ(web.id(), "web");
    EXPECT_EQ(web.repositoryArn, "arn:aws:ecr:eu-central-1:123456789012:repository/web");
    EXPECT_EQ(web.repositoryUri, "123456789012.dkr.ecr.eu-central-1.amazonaws.com/web");
    EXPECT_EQ(web.registryId, "123456789012");
    // createdAt is an optional, so this fails for an absent time as well as for a wrong one.
    EXPECT_EQ(web.createdAt, atSeconds(1704467045.0));
    EXPECT_TRUE(web.scanOnPush);
    EXPECT_EQ(web.imageTagMutability, ECRImageTagMutability::mutable_);
    // The encryption type is stored as display text: "AES256" in a record reads "AES-256" here.
    EXPECT_EQ(web.encryptionType, "AES-256");
    EXPECT_EQ(web.kmsKey, "-");
    EXPECT_FALSE(web.usesKmsKey());

    const ECRRepository app = repository(page["repositories"][1]);
    // The half second must survive the mapping.
    EXPECT_EQ(app.createdAt, atSeconds(1709251200.5));
    EXPECT_FALSE(app.scanOnPush);
    EXPECT_EQ(app.imageTagMutability, ECRImageTagMutability::immutable);
    EXPECT_EQ(app.encryptionType, "KMS");
    EXPECT_EQ(app.kmsKey, "arn:aws:kms:eu-central-1:123456789012:key/0f5b1c3e-6c1a-4d8e-9a41-2f0b7d1e9c55");
    EXPECT_TRUE(app.usesKmsKey());
}

TEST(ECRRepository, ARecordWithOnlyANameTakesEveryDefault) {
    // In this json library a braced list of pairs that start with a string becomes an object, here
    // one with a single member.
    const ECRRepository r = repository(json{{"repositoryName", "bare"}});
    EXPECT_EQ(r.repositoryName, "bare");
    EXPECT_EQ(r.repositoryArn, "-");
    EXPECT_EQ(r.repositoryUri, "-");
    EXPECT_EQ(r.registryId, "-");
    EXPECT_EQ(r.createdAt, std::nullopt);
    EXPECT_FALSE(r.scanOnPush);
    EXPECT_EQ(r.imageTagMutability, ECRImageTagMutability::unknown);
    // A record that says nothing about encryption is shown as AES-256, not as "-" like the other
    // missing texts.
    EXPECT_EQ(r.encryptionType, "AES-256");
    EXPECT_EQ(r.kmsKey, "-");
    // Even the name has a default, so an empty object maps without failing.
    EXPECT_EQ(repository(json::object()).repositoryName, "-");
}

TEST(ECRRepository, TagMutabilityKnowsOnlyThePlainValues) {
    // Each value is put in a record of its own, with the other members left out. The last case is
    // a json null, which reads as unknown too.
    struct Case {
        json value;
        ECRImageTagMutability expected;
    } cases[] = {
        {"MUTABLE", ECRImageTagMutability::mutable_},
        {"IMMUTABLE", ECRImageTagMutability::immutable},
        {"MUTABLE_WITH_EXCLUSION", ECRImageTagMutability::unknown},
        {"IMMUTABLE_WITH_EXCLUSION", ECRImageTagMutability::unknown},
        {"immutable", ECRImageTagMutability::unknown},
        {"UNKNOWN", ECRImageTagMutability::unknown},
        {nullptr, ECRImageTagMutability::unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(repository(json{{"imageTagMutability", c.value}}).imageTagMutability, c.expected) << c.value;

    // The raw values, matched exactly.
    EXPECT_EQ(ECRRepository::imageTagMutabilityFromRaw("IMMUTABLE"), ECRImageTagMutability::immutable);
    // "UNKNOWN" is itself one of the raw values, so the lookup finds it.
    EXPECT_EQ(ECRRepository::imageTagMutabilityFromRaw("UNKNOWN"), ECRImageTagMutability::unknown);
    // An unmatched text gives an empty optional, while a record with such a text maps to unknown.
    // The raw lookup can thus tell an unrecognised value from the "UNKNOWN" one.
    EXPECT_EQ(ECRRepository::imageTagMutabilityFromRaw("Mutable"), std::nullopt);
    EXPECT_EQ(ECRRepository::rawValue(ECRImageTagMutability::mutable_), "MUTABLE");

    // The badges.
    EXPECT_EQ(stateRowOf(ECRImageTagMutability::mutable_).label, "Mutable");
    EXPECT_EQ(stateRowOf(ECRImageTagMutability::mutable_).color, NamedColor::gray);
    EXPECT_EQ(stateRowOf(ECRImageTagMutability::immutable).label, "Immutable");
    EXPECT_EQ(stateRowOf(ECRImageTagMutability::immutable).color, NamedColor::blue);
    // Unknown shares its gray with Mutable, so only the label tells the two badges apart.
    EXPECT_EQ(stateRowOf(ECRImageTagMutability::unknown).label, "Unknown");
    EXPECT_EQ(stateRowOf(ECRImageTagMutability::unknown).color, NamedColor::gray);
}

TEST(ECRRepository, Encryption) {
    struct Case {
        json configuration;  // null: no encryptionConfiguration at all
        std::string type;
        std::string key;
        // The expected usesKmsKey(), which follows the encryption type and not the presence of a
        // key. "KMS" without a key gives true, while the unrecognised type with key "k" falls back
        // to AES-256 and gives false, although the key text is kept.
        bool namesKey;
    } cases[] = {
        {nullptr, "AES-256", "-", false},
        {json{{"encryptionType", "AES256"}}, "AES-256", "-", false},
        {json{{"encryptionType", "KMS"}}, "KMS", "-", true},
        {json{{"encryptionType", "KMS"}, {"kmsKey", "alias/app"}}, "KMS", "alias/app", true},
        {json{{"encryptionType", "KMS_DSSE"}, {"kmsKey", "arn:aws:kms:k/1"}}, "KMS-DSSE", "arn:aws:kms:k/1", true},
        {json{{"encryptionType", "KMS_DSSE"}}, "KMS-DSSE", "-", true},
        {json{{"encryptionType", "SOMETHING_NEW"}, {"kmsKey", "k"}}, "AES-256", "k", false},
        {json::object(), "AES-256", "-", false},
    };
    for (const Case& c : cases) {
        json record = {{"repositoryName", "r"}};
        // A null configuration leaves the member out of the record instead of writing a json null,
        // so the first case tests real absence.
        if (!c.configuration.is_null()) record["encryptionConfiguration"] = c.configuration;
        const ECRRepository r = repository(record);
        EXPECT_EQ(r.encryptionType, c.type) << c.configuration;
        EXPECT_EQ(r.kmsKey, c.key) << c.configuration;
        EXPECT_EQ(r.usesKmsKey(), c.namesKey) << c.configuration;
    }
}

TEST(ECRImage, MapsARecordedImageWithItsScanSummary) {
    const json page = json::parse(test::fixture("ecr/DescribeImages-page1.json"));
    const ECRImage i = image(page["imageDetails"][0]);
    EXPECT_EQ(i.repositoryName, "web");
    EXPECT_EQ(i.imageDigest, "sha256:4f53cda18c2baa0c0354bb5f9a3ecbe5ed12ab4d8e11ba873c2f11161202b945");
    // The digest is the identity, as an image may have several tags or none.
    EXPECT_EQ(i.id(), i.imageDigest);
    EXPECT_THAT(i.imageTags, ElementsAre("v1.4.2", "latest"));
    // Tags are joined in the order of the record, with a comma and a space.
    EXPECT_EQ(i.tagsText(), "v1.4.2, latest");
    EXPECT_EQ(i.imageSizeInBytes, 52457315);
    EXPECT_EQ(i.imagePushedAt, atSeconds(1714557600.0));
    EXPECT_EQ(i.lastRecordedPullTime, atSeconds(1714640400.0));
    EXPECT_EQ(i.imageScanStatus, "Complete");
    // Code-point order of the names, not their severity.
    EXPECT_THAT(i.findingSeverityCounts, ElementsAre(Pair("CRITICAL", 1), Pair("LOW", 7), Pair("MEDIUM", 3)));
    EXPECT_EQ(i.imageManifestMediaType, "application/vnd.docker.distribution.manifest.v2+json");
    EXPECT_EQ(i.artifactMediaType, "application/vnd.docker.container.image.v1+json");

    const ECRImage untagged = image(page["imageDetails"][1]);
    EXPECT_THAT(untagged.imageTags, IsEmpty());
    // The placeholder belongs to the text only; the tag list itself stays empty.
    EXPECT_EQ(untagged.tagsText(), "<untagged>");
    EXPECT_EQ(untagged.imageScanStatus, "In Progress");
    // A scan still in progress has no counts yet, which gives an empty map and not zeros.
    EXPECT_THAT(untagged.findingSeverityCounts, IsEmpty());
    EXPECT_EQ(untagged.lastRecordedPullTime, std::nullopt);
    EXPECT_EQ(untagged.artifactMediaType, "-");
}

TEST(ECRImage, ARecordWithNothingTakesEveryDefault) {
    const ECRImage i = image(json::object());
    EXPECT_EQ(i.repositoryName, "-");
    EXPECT_EQ(i.imageDigest, "-");
    EXPECT_THAT(i.imageTags, IsEmpty());
    // The size is a plain number, so an absent one reads as 0 and cannot be told from a recorded
    // 0. The push time is an optional and stays empty.
    EXPECT_EQ(i.imageSizeInBytes, 0);
    EXPECT_EQ(i.imagePushedAt, std::nullopt);
    EXPECT_EQ(i.imageScanStatus, "-");
    EXPECT_THAT(i.findingSeverityCounts, IsEmpty());
    EXPECT_EQ(i.imageManifestMediaType, "-");
    EXPECT_EQ(i.artifactMediaType, "-");
}

TEST(ECRImage, ScanStatusTextsAndColours) {
    struct Case {
        // Statuses are matched exactly. Those outside the table, such as "complete" in lower case
        // or "LIMIT_EXCEEDED", read "-" just as a missing status does.
        json scanStatus;  // the imageScanStatus member; null: none
        std::string text;
        NamedColor color;
    } cases[] = {
        {json{{"status", "ACTIVE"}}, "Active", NamedColor::orange},
        {json{{"status", "COMPLETE"}}, "Complete", NamedColor::green},
        {json{{"status", "FAILED"}}, "Failed", NamedColor::red},
        {json{{"status", "FINDINGS_UNAVAILABLE"}}, "Findings Unavailable", NamedColor::gray},
        {json{{"status", "IN_PROGRESS"}}, "In Progress", NamedColor::orange},
        {json{{"status", "PENDING"}}, "Pending", NamedColor::orange},
        {json{{"status", "UNSUPPORTED_IMAGE"}}, "Unsupported Image", NamedColor::gray},
        {json{{"status", "LIMIT_EXCEEDED"}}, "-", NamedColor::gray},
        {json{{"status", "IMAGE_ARCHIVED"}}, "-", NamedColor::gray},
        {json{{"status", "SCAN_ELIGIBILITY_EXPIRED"}}, "-", NamedColor::gray},
        {json{{"status", "complete"}}, "-", NamedColor::gray},
        {json{{"status", ""}}, "-", NamedColor::gray},
        {json{{"description", "no status"}}, "-", NamedColor::gray},
        {nullptr, "-", NamedColor::gray},
    };
    for (const Case& c : cases) {
        json record = json::object();
        // As with the encryption cases, null means that the member is not written at all.
        if (!c.scanStatus.is_null()) record["imageScanStatus"] = c.scanStatus;
        const ECRImage i = image(record);
        EXPECT_EQ(i.imageScanStatus, c.text) << c.scanStatus;
        // The colour is looked up by the display text, not by the raw status, so a changed text in
        // the mapping needs the same change in the colour table. "-" is gray, as are texts the
        // table does not know.
        EXPECT_EQ(ecrScanStatusColor(i.imageScanStatus), c.color) << c.scanStatus;
    }
    EXPECT_EQ(ecrScanStatusColor("Something else"), NamedColor::gray);
}

TEST(ECRImage, SeverityCountsAreCopiedAsGiven) {
    struct Case {
        // An absent summary, an empty one and one with empty counts all give an empty map.
        json summary;  // null: no summary
        std::map<std::string, std::int64_t> expected;
    } cases[] = {
        {nullptr, {}},
        {json::object(), {}},
        {json{{"findingSeverityCounts", json::object()}}, {}},
        {json{{"findingSeverityCounts", {{"CRITICAL", 2}, {"LOW", 5}}}}, {{"CRITICAL", 2}, {"LOW", 5}}},
        {json{{"findingSeverityCounts", {{"UNDEFINED", 0}, {"INFORMATIONAL", 12}, {"HIGH", 4}}}},
         {{"HIGH", 4}, {"INFORMATIONAL", 12}, {"UNDEFINED", 0}}},
        // Counts outside 64 bits, or not whole, are unreadable: left out, the others kept.
        {json{{"findingSeverityCounts", {{"CRITICAL", 1e300}, {"HIGH", 18446744073709551615ull}, {"LOW", -1e19},
                                         {"MEDIUM", 2.5}, {"INFORMATIONAL", 3.0}, {"UNDEFINED", 9223372036854775807ll}}}},
         {{"INFORMATIONAL", 3}, {"UNDEFINED", 9223372036854775807ll}}},
    };
    for (const Case& c : cases) {
        json record = json::object();
        if (!c.summary.is_null()) record["imageScanFindingsSummary"] = c.summary;
        // Zero counts are kept: UNDEFINED 0 stays in the map. A whole number written as a fraction
        // is accepted, so 3.0 gives 3, while 2.5 is dropped. The largest signed 64-bit value,
        // 9223372036854775807, still fits, but 18446744073709551615 and -1e19 do not, and dropping
        // them leaves their neighbours untouched.
        EXPECT_EQ(image(record).findingSeverityCounts, c.expected) << c.summary;
    }
}

}  // namespace
}  // namespace pelko
