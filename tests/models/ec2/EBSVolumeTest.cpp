/*
 * Feeds EC2 volume records through EBSVolume::from and checks the values, the attachment list and
 * the state. The recorded page runs from a full volume with three attachments, through a deleted
 * one with odd values, to an empty record. The fragment tests then tie each status text to its
 * enum case, label and colour, and the last checks settle when two states are equal.
 */
#include "Pelko/models/ec2/EBSVolume.h"
#include "models/ec2/EC2ModelTestSupport.h"

#include <gtest/gtest.h>

using pelko::EBSVolume;
using pelko::NamedColor;
using pelko::test::ec2Page;
using pelko::test::ec2Record;
using StateCase = EBSVolume::VolumeState::Case;

TEST(EBSVolume, MapsRecordedVolumes) {
    const auto page = ec2Page("models-DescribeVolumes.xml", "volumeSet");
    // The three records are read by index below, so a wrong count must end the test.
    ASSERT_EQ(page.records.size(), 3u);

    const EBSVolume v = EBSVolume::from(page.records[0]);
    EXPECT_EQ(v.volumeId, "vol-049df61146c4d7901");
    EXPECT_EQ(v.id(), "vol-049df61146c4d7901");
    EXPECT_EQ(v.size, 100);
    EXPECT_EQ(v.volumeType, "io2");
    EXPECT_EQ(v.state.value, StateCase::inUse);
    EXPECT_EQ(v.state.text(), "in-use");
    EXPECT_EQ(v.iops, 3000);
    EXPECT_EQ(v.throughput, 125);
    EXPECT_TRUE(v.encrypted);
    EXPECT_EQ(v.availabilityZone, "us-east-1a");
    // Needed before the dereference on the next line.
    ASSERT_TRUE(v.createTime.has_value());
    EXPECT_EQ(pelko::aws::formatRfc3339(*v.createTime), "2024-03-18T07:02:51Z");
    EXPECT_EQ(v.snapshotId, "snap-1234567890abcdef0");
    EXPECT_EQ(v.name(), "data-b");  // the later "Name" wins

    // No attachment is skipped; missing members read "-"; two devices give two identities.
    ASSERT_EQ(v.attachments.size(), 3u);
    EXPECT_EQ(v.attachments[0].instanceId, "i-1234567890abcdef0");
    EXPECT_EQ(v.attachments[0].device, "/dev/sdf");
    EXPECT_EQ(v.attachments[0].state, "attached");
    // An attachment's identity joins instance id and device with "-". The instance id alone would
    // collide here, as the first two attachments belong to the same instance.
    EXPECT_EQ(v.attachments[0].id(), "i-1234567890abcdef0-/dev/sdf");
    EXPECT_EQ(v.attachments[1].state, "busy");
    EXPECT_EQ(v.attachments[1].id(), "i-1234567890abcdef0-/dev/sdg");
    EXPECT_EQ(v.attachments[2].instanceId, "-");
    EXPECT_EQ(v.attachments[2].device, "-");
    EXPECT_EQ(v.attachments[2].state, "-");

    const EBSVolume deleted = EBSVolume::from(page.records[1]);
    EXPECT_EQ(deleted.state.value, StateCase::other);
    EXPECT_EQ(deleted.state.text(), "deleted");
    EXPECT_EQ(deleted.volumeType, "gp4");  // unknown types as received
    // An empty snapshot id and a missing one stay distinct: here the optional holds "", while the
    // empty record below has no value. Code that looks for a source snapshot has to handle both.
    EXPECT_EQ(deleted.snapshotId, std::optional<std::string>(""));  // as the API sends it
    EXPECT_EQ(deleted.name(), "");  // "Name" without a value is skipped
    EXPECT_TRUE(deleted.tags.empty());

    const EBSVolume empty = EBSVolume::from(page.records[2]);
    EXPECT_EQ(empty.volumeId, "unknown");
    // A missing size becomes 0, but missing iops and throughput stay unset, so an absent figure
    // cannot be mistaken for a real zero.
    EXPECT_EQ(empty.size, 0);
    EXPECT_EQ(empty.volumeType, "-");
    EXPECT_EQ(empty.state.value, StateCase::other);
    EXPECT_EQ(empty.state.text(), "unknown");
    EXPECT_FALSE(empty.iops.has_value());  // no 0 put in
    EXPECT_FALSE(empty.throughput.has_value());
    EXPECT_FALSE(empty.encrypted);
    EXPECT_EQ(empty.availabilityZone, "-");
    EXPECT_FALSE(empty.createTime.has_value());
    EXPECT_TRUE(empty.attachments.empty());
    EXPECT_FALSE(empty.snapshotId.has_value());
    EXPECT_EQ(empty.name(), "");
}

// A state carries both an enum case and the received text; for the named cases the text is the API
// spelling.
TEST(EBSVolume, States) {
    struct Case {
        const char* body;
        StateCase state;
        const char* text;
        const char* label;
        NamedColor color;
    };
    // "in-use" has its own label, "In Use", with both words capitalised. Unlisted texts just get
    // their first letter raised, so the underscore spelling "in_use" is `other` and reads
    // "In_use". The "deleting" state is orange, while "deleted" is not a named case and comes out
    // gray.
    const Case cases[] = {
        {"<status>available</status>", StateCase::available, "available", "Available", NamedColor::green},
        {"<status>in-use</status>", StateCase::inUse, "in-use", "In Use", NamedColor::blue},
        {"<status>creating</status>", StateCase::creating, "creating", "Creating", NamedColor::orange},
        {"<status>deleting</status>", StateCase::deleting, "deleting", "Deleting", NamedColor::orange},
        {"<status>error</status>", StateCase::error, "error", "Error", NamedColor::red},
        {"<status>deleted</status>", StateCase::other, "deleted", "Deleted", NamedColor::gray},
        {"<status>in_use</status>", StateCase::other, "in_use", "In_use", NamedColor::gray},
        {"<status>optimizing</status>", StateCase::other, "optimizing", "Optimizing", NamedColor::gray},
        {"", StateCase::other, "unknown", "Unknown", NamedColor::gray},
    };
    for (const Case& c : cases) {
        const auto state = EBSVolume::from(ec2Record(c.body).item()).state;
        EXPECT_EQ(state.value, c.state) << c.body;
        EXPECT_EQ(state.text(), c.text) << c.body;
        EXPECT_EQ(state.label(), c.label) << c.body;
        EXPECT_EQ(state.color(), c.color) << c.body;
    }
    // Building `other` directly and parsing an unlisted text give equal states.
    EXPECT_EQ(EBSVolume::VolumeState::other("deleted"), EBSVolume::VolumeState::fromApi("deleted"));
    // Equality also looks at the carried text: both sides are `other`, yet they differ.
    EXPECT_NE(EBSVolume::VolumeState::other("deleted"), EBSVolume::VolumeState::other("gone"));
}
