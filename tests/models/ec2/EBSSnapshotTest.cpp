/*
 * Checks how EBSSnapshot::from turns EC2 snapshot records into values, first on a recorded page
 * and then on one-element fragments. The page covers a full record, one with most members at their
 * defaults and one without an id. The state keeps its received text beside the enum case, and
 * label and colour are read from that state.
 */
#include "Pelko/models/ec2/EBSSnapshot.h"
#include "models/ec2/EC2ModelTestSupport.h"

#include <gtest/gtest.h>

using pelko::EBSSnapshot;
using pelko::NamedColor;
using pelko::test::ec2Page;
using pelko::test::ec2Record;
using StateCase = EBSSnapshot::SnapshotState::Case;

TEST(EBSSnapshot, MapsRecordedSnapshots) {
    const auto page = ec2Page("models-DescribeSnapshots.xml", "snapshotSet");
    // Guards the three indexed reads that follow.
    ASSERT_EQ(page.records.size(), 3u);

    const EBSSnapshot s = EBSSnapshot::from(page.records[0]);
    EXPECT_EQ(s.snapshotId, "snap-1234567890abcdef0");
    EXPECT_EQ(s.id(), "snap-1234567890abcdef0");
    EXPECT_EQ(s.volumeId, "vol-049df61146c4d7901");
    EXPECT_EQ(s.state.value, StateCase::completed);
    EXPECT_EQ(s.progress, "100%");
    // The start time is dereferenced on the next line, so an empty one has to end the test first.
    ASSERT_TRUE(s.startTime.has_value());
    EXPECT_EQ(pelko::aws::formatRfc3339(*s.startTime), "2024-02-28T21:28:32Z");
    EXPECT_EQ(s.volumeSize, 8);
    EXPECT_EQ(s.snapshotDescription, "Nightly backup of data-a");
    EXPECT_TRUE(s.encrypted);
    EXPECT_EQ(s.ownerId, "123456789012");
    EXPECT_EQ(s.name(), "nightly");

    const EBSSnapshot recovering = EBSSnapshot::from(page.records[1]);
    EXPECT_EQ(recovering.state.value, StateCase::recovering);
    EXPECT_EQ(recovering.progress, "42%");
    // Defaults depend on the field: ids read "-", the size is 0, the description and name are
    // empty, and the start time stays unset and is not replaced by some epoch value.
    EXPECT_EQ(recovering.volumeId, "-");
    EXPECT_EQ(recovering.volumeSize, 0);
    EXPECT_EQ(recovering.snapshotDescription, "");
    EXPECT_FALSE(recovering.encrypted);
    EXPECT_EQ(recovering.ownerId, "-");
    EXPECT_FALSE(recovering.startTime.has_value());
    EXPECT_EQ(recovering.name(), "");

    const EBSSnapshot archived = EBSSnapshot::from(page.records[2]);
    EXPECT_EQ(archived.snapshotId, "unknown");
    EXPECT_EQ(archived.state.value, StateCase::other);
    // A state outside the enum keeps its wording, so "archived" can still be shown to the user.
    EXPECT_EQ(archived.state.text(), "archived");
    EXPECT_EQ(archived.progress, "-");
}

TEST(EBSSnapshot, States) {
    struct Case {
        const char* body;
        StateCase state;
        const char* text;
        const char* label;
        NamedColor color;
    };
    // Five texts are known and matched by exact case. "Completed" therefore falls into `other` and
    // turns gray, although its label equals that of the real completed state.
    const Case cases[] = {
        {"<status>pending</status>", StateCase::pending, "pending", "Pending", NamedColor::orange},
        {"<status>completed</status>", StateCase::completed, "completed", "Completed", NamedColor::green},
        {"<status>error</status>", StateCase::error, "error", "Error", NamedColor::red},
        {"<status>recoverable</status>", StateCase::recoverable, "recoverable", "Recoverable", NamedColor::yellow},
        {"<status>recovering</status>", StateCase::recovering, "recovering", "Recovering", NamedColor::orange},
        {"<status>Completed</status>", StateCase::other, "Completed", "Completed", NamedColor::gray},
        {"", StateCase::other, "unknown", "Unknown", NamedColor::gray},
    };
    for (const Case& c : cases) {
        // The state is copied out of the temporary snapshot, so it stays valid for the checks
        // below.
        const auto state = EBSSnapshot::from(ec2Record(c.body).item()).state;
        EXPECT_EQ(state.value, c.state) << c.body;
        EXPECT_EQ(state.text(), c.text) << c.body;
        EXPECT_EQ(state.label(), c.label) << c.body;
        EXPECT_EQ(state.color(), c.color) << c.body;
    }
}
