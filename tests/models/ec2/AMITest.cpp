/*
 * Turns image records in EC2's XML form into AMI values and checks the fields, state, owner and
 * display name that result. A recorded page supplies one full, one partial and one empty record,
 * while the table-driven tests wrap small XML fragments with ec2Record and pass them through the
 * same AMI::from. State, label and colour derive from a single received text, and the display name
 * falls back from tag to image name to image id.
 */
#include "Pelko/models/ec2/AMI.h"
#include "models/ec2/EC2ModelTestSupport.h"

#include <gtest/gtest.h>

using pelko::AMI;
using pelko::NamedColor;
using pelko::test::ec2Page;
using pelko::test::ec2Record;
using pelko::test::tagSetXml;
using StateCase = AMI::AMIState::Case;

TEST(AMI, MapsRecordedImages) {
    const auto page = ec2Page("models-DescribeImages.xml", "imagesSet");
    // A shorter page must stop the test here, since the records are then read by index.
    ASSERT_EQ(page.records.size(), 3u);

    const AMI own = AMI::from(page.records[0]);
    EXPECT_EQ(own.imageId, "ami-0abcdef1234567890");
    EXPECT_EQ(own.id(), "ami-0abcdef1234567890");
    EXPECT_EQ(own.name, "web-golden-2024-06");
    EXPECT_EQ(own.amiDescription, "Golden image for the web tier");
    // States compare by value, so one built straight from the API text equals the parsed one.
    EXPECT_EQ(own.state, AMI::AMIState::fromApi("available"));
    EXPECT_TRUE(own.state.is(StateCase::available));
    EXPECT_EQ(own.architecture, "x86_64");
    EXPECT_EQ(own.platform, "Linux/UNIX");
    EXPECT_EQ(own.imageType, "machine");
    EXPECT_EQ(own.virtualizationType, "hvm");
    EXPECT_EQ(own.rootDeviceType, "ebs");
    EXPECT_EQ(own.rootDeviceName, "/dev/xvda");
    EXPECT_EQ(own.creationDate, "2024-06-02T11:45:09.000Z");  // unparsed
    EXPECT_FALSE(own.isPublic);
    EXPECT_EQ(own.ownerId, "123456789012");
    EXPECT_EQ(own.tags, (pelko::TagMap{{"Team", "platform"}, {"Name", "Web golden"}}));
    // The image name is also set, to "web-golden-2024-06", so this shows that the tag takes
    // precedence.
    EXPECT_EQ(own.displayName(), "Web golden");

    // The owner alias wins over the account id; another state rides in `other`.
    const AMI amazon = AMI::from(page.records[1]);
    EXPECT_EQ(amazon.ownerId, "amazon");
    EXPECT_TRUE(amazon.state.is(StateCase::other));
    EXPECT_EQ(amazon.state.text(), "deregistered");
    EXPECT_TRUE(amazon.isPublic);
    EXPECT_EQ(amazon.architecture, "arm64");
    EXPECT_EQ(amazon.imageType, "kernel");
    EXPECT_EQ(amazon.virtualizationType, "paravirtual");
    EXPECT_EQ(amazon.rootDeviceType, "instance-store");
    EXPECT_EQ(amazon.rootDeviceName, "-");
    EXPECT_EQ(amazon.creationDate, "-");
    // Name and description default to empty text and not to "-". displayName() relies on this: an
    // empty name lets it fall through to the image id, whereas a "-" would be shown as the name.
    EXPECT_EQ(amazon.name, "");
    EXPECT_EQ(amazon.amiDescription, "");
    EXPECT_EQ(amazon.displayName(), "ami-0fedcba9876543210");

    const AMI empty = AMI::from(page.records[2]);
    // A missing id becomes "unknown", which is also where the display name ends up when there is
    // neither tag nor name.
    EXPECT_EQ(empty.imageId, "unknown");
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.amiDescription, "");
    EXPECT_TRUE(empty.state.is(StateCase::other));
    EXPECT_EQ(empty.state.text(), "unknown");
    EXPECT_EQ(empty.architecture, "-");  // unlike an instance, "-" is put in
    EXPECT_EQ(empty.platform, "-");
    EXPECT_EQ(empty.imageType, "-");
    EXPECT_EQ(empty.virtualizationType, "-");
    EXPECT_EQ(empty.rootDeviceType, "-");
    EXPECT_EQ(empty.rootDeviceName, "-");
    EXPECT_EQ(empty.creationDate, "-");
    EXPECT_FALSE(empty.isPublic);
    EXPECT_EQ(empty.ownerId, "-");
    EXPECT_TRUE(empty.tags.empty());
    EXPECT_EQ(empty.displayName(), "unknown");
}

// The enum case, raw text, label and colour are checked together, because `other` keeps the
// received text and several distinct states share that one case.
TEST(AMI, StatesAndOwners) {
    struct Case {
        std::string body;
        StateCase state;
        std::string stateText;
        std::string label;
        NamedColor color;
        std::string owner;
    };
    // Matching is case-sensitive: "Available" lands in `other` and shows the same label as the
    // real state, so the gray colour is what sets it apart. Labels raise just the first letter,
    // turning "brand-new-state" into "Brand-new-state". A missing state is `other` with the text
    // "unknown".
    const Case cases[] = {
        {"<imageState>available</imageState>", StateCase::available, "available", "Available", NamedColor::green, "-"},
        {"<imageState>pending</imageState>", StateCase::pending, "pending", "Pending", NamedColor::orange, "-"},
        {"<imageState>failed</imageState>", StateCase::failed, "failed", "Failed", NamedColor::red, "-"},
        {"<imageState>deregistered</imageState>", StateCase::other, "deregistered", "Deregistered", NamedColor::gray,
         "-"},
        {"<imageState>disabled</imageState>", StateCase::other, "disabled", "Disabled", NamedColor::gray, "-"},
        {"<imageState>error</imageState>", StateCase::other, "error", "Error", NamedColor::gray, "-"},
        {"<imageState>invalid</imageState>", StateCase::other, "invalid", "Invalid", NamedColor::gray, "-"},
        {"<imageState>transient</imageState>", StateCase::other, "transient", "Transient", NamedColor::gray, "-"},
        {"<imageState>Available</imageState>", StateCase::other, "Available", "Available", NamedColor::gray, "-"},
        {"<imageState>brand-new-state</imageState>", StateCase::other, "brand-new-state", "Brand-new-state",
         NamedColor::gray, "-"},
        {"", StateCase::other, "unknown", "Unknown", NamedColor::gray, "-"},
        {"<imageOwnerId>111122223333</imageOwnerId>", StateCase::other, "unknown", "Unknown", NamedColor::gray,
         "111122223333"},
        {"<imageOwnerAlias>aws-marketplace</imageOwnerAlias><imageOwnerId>679593333241</imageOwnerId>",
         StateCase::other, "unknown", "Unknown", NamedColor::gray, "aws-marketplace"},
    };
    for (const Case& c : cases) {
        // Each fragment holds one or two elements, so the remaining fields take their defaults;
        // that is why most rows expect the owner "-".
        const AMI ami = AMI::from(ec2Record(c.body).item());
        EXPECT_EQ(ami.state.value, c.state) << c.body;
        EXPECT_EQ(ami.state.text(), c.stateText) << c.body;
        EXPECT_EQ(ami.state.label(), c.label) << c.body;
        EXPECT_EQ(ami.state.color(), c.color) << c.body;
        EXPECT_EQ(ami.ownerId, c.owner) << c.body;
    }
}

// The order of preference is "Name" tag, then non-empty image name, then image id. A present but
// empty tag still ends the search, while an empty image name does not.
TEST(AMI, DisplayName) {
    struct Case {
        // The body is a std::string because rows join literals with the result of tagSetXml; a
        // pointer into that temporary would dangle once the table is built.
        std::string body;
        std::string displayName;
    };
    const Case cases[] = {
        // A "Name" tag wins, even with the empty value.
        {"<imageId>ami-1</imageId><name>image-name</name>" + tagSetXml({{"Name", "tagged"}}), "tagged"},
        {"<imageId>ami-1</imageId><name>image-name</name>" + tagSetXml({{"Name", ""}}), ""},
        {"<imageId>ami-1</imageId><name>image-name</name>", "image-name"},
        {"<imageId>ami-1</imageId>", "ami-1"},
        {"<imageId>ami-1</imageId><name></name>", "ami-1"},
        // A "Name" tag without a value is skipped; a lower-case key is another tag.
        {"<imageId>ami-1</imageId><name>image-name</name>" + tagSetXml({{"Name", nullptr}}), "image-name"},
        {"<imageId>ami-1</imageId>" + tagSetXml({{"name", "lower"}}), "ami-1"},
        // Of two "Name" tags the later wins.
        {"<imageId>ami-1</imageId>" + tagSetXml({{"Name", "a"}, {"Name", "b"}}), "b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AMI::from(ec2Record(c.body).item()).displayName(), c.displayName) << c.body;
    }
}
