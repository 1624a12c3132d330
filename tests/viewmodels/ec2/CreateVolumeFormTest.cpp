// The create-volume form's rules: which members go on CreateVolume by volume type, snapshot and
// size, and when the form may be sent.

#include "Pelko/viewmodels/ec2/CreateVolumeForm.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

CreateVolumeForm formFor(const QString& type, std::optional<std::int64_t> snapshotSize, std::int64_t size) {
    CreateVolumeForm form;
    if (snapshotSize) {
        EBSSnapshot snapshot;
        snapshot.snapshotId = "snap-0a";
        snapshot.volumeSize = *snapshotSize;
        form = CreateVolumeForm::restoring(snapshot);
    }
    form.availabilityZone = QStringLiteral("eu-west-1b");
    form.volumeType = type;
    form.size = size;
    return form;
}

TEST(CreateVolumeForm, TheRequestCarriesTheMembersOfTypeSnapshotAndSize) {
    struct Case {
        const char* type;
        std::optional<std::int64_t> snapshotSize;
        std::int64_t size;
        std::optional<std::int64_t> sentSize;
        bool iops;
        bool throughput;
    };
    const Case cases[] = {
        {"gp3", std::nullopt, 8, 8, true, true},
        {"gp2", std::nullopt, 8, 8, false, false},
        {"io1", std::nullopt, 8, 8, true, false},
        {"io2", std::nullopt, 500, 500, true, false},
        {"st1", std::nullopt, 125, 125, false, false},
        {"sc1", std::nullopt, 125, 125, false, false},
        {"standard", std::nullopt, 1, 1, false, false},
        {"gp3", 100, 100, 100, true, true},                 // the snapshot's own size is sent
        {"gp2", 100, 200, 200, false, false},               // larger: sent
        {"io2", 100, 50, std::nullopt, true, false},        // smaller: left out, AWS takes the snapshot's
        {"sc1", 0, 0, 0, false, false},                     // not below a size of 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " snapshot " + (c.snapshotSize ? std::to_string(*c.snapshotSize) : "none") +
                     " size " + std::to_string(c.size));
        CreateVolumeForm form = formFor(QString::fromLatin1(c.type), c.snapshotSize, c.size);
        form.iops = 4000;
        form.throughput = 250;
        const CreateVolumeRequest request = form.request();
        EXPECT_EQ(request.availabilityZone, "eu-west-1b");
        EXPECT_EQ(request.volumeType, c.type);
        EXPECT_EQ(request.size, c.sentSize);
        EXPECT_EQ(request.iops, c.iops ? std::optional<std::int64_t>(4000) : std::nullopt);
        EXPECT_EQ(request.throughput, c.throughput ? std::optional<std::int64_t>(250) : std::nullopt);
        EXPECT_EQ(request.snapshotId, c.snapshotSize ? std::optional<std::string>("snap-0a") : std::nullopt);
        EXPECT_FALSE(request.encrypted) << "sent as false";
    }
}

TEST(CreateVolumeForm, StartsFromTheDefaultsOrTheSnapshotsSizeAndEncryption) {
    const CreateVolumeForm empty;
    EXPECT_EQ(empty.request(), (CreateVolumeRequest{.availabilityZone = "", .volumeType = "gp3", .size = 8,
                                                    .iops = 3000, .throughput = 125, .encrypted = false,
                                                    .snapshotId = std::nullopt}));
    EXPECT_EQ(CreateVolumeForm::volumeTypes(),
              QStringList({"gp3", "gp2", "io1", "io2", "st1", "sc1", "standard"}));

    EBSSnapshot snapshot;
    snapshot.snapshotId = "snap-0enc";
    snapshot.volumeSize = 100;
    snapshot.encrypted = true;
    CreateVolumeForm restoring = CreateVolumeForm::restoring(snapshot);
    EXPECT_EQ(restoring.size, 100);
    EXPECT_TRUE(restoring.encrypted);
    EXPECT_TRUE(restoring.availabilityZone.isEmpty());
    EXPECT_EQ(restoring.volumeType, "gp3");
    restoring.encrypted = false;
    EXPECT_FALSE(restoring.request().encrypted) << "the toggle decides, not the snapshot";
}

TEST(CreateVolumeForm, IsValidWithAZoneAndASizeAboveZero) {
    struct Case {
        const char* zone;
        std::optional<std::int64_t> snapshotSize;
        std::int64_t size;
        bool valid;
    };
    const Case cases[] = {
        {"", std::nullopt, 8, false},
        {"eu-west-1a", std::nullopt, 0, false},
        {"eu-west-1a", std::nullopt, -3, false},
        {"eu-west-1a", std::nullopt, 1, true},
        {"eu-west-1a", 100, 50, true},  // the snapshot's size is no lower bound
        {"eu-west-1a", 0, 0, false},
    };
    for (const Case& c : cases) {
        CreateVolumeForm form = formFor("gp3", c.snapshotSize, c.size);
        form.availabilityZone = QString::fromLatin1(c.zone);
        EXPECT_EQ(form.isValid(), c.valid) << "zone '" << c.zone << "' size " << c.size;
    }
}

}  // namespace
}  // namespace pelko
