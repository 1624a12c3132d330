#pragma once
// The state of the create-volume form and the rule that turns it into one CreateVolume request:
// a new empty volume, or a volume restored from a snapshot. A plain value the sheet keeps and
// edits; it talks to nobody. The sheet hands request() to the view model's createVolume.
//
// Which members go on the request:
//   AvailabilityZone, VolumeType   always
//   Encrypted                      always, false included
//   Iops                           for gp3, io1 and io2
//   Throughput                     for gp3
//   SnapshotId                     from a snapshot
//   Size                           for a new empty volume; from a snapshot only when not below the
//                                  snapshot's size (AWS then takes the snapshot's own size)
// The IOPS and throughput values stay in the form while their type does not take them, so they
// come back when the user returns to a type that does.

#include "Pelko/models/ec2/EBSSnapshot.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>

namespace pelko {

// The members of one CreateVolume request; absent members are not sent.
struct CreateVolumeRequest {
    std::string availabilityZone;
    std::string volumeType;
    std::optional<std::int64_t> size;  // GiB
    std::optional<std::int64_t> iops;
    std::optional<std::int64_t> throughput;  // MiB/s
    bool encrypted = false;
    std::optional<std::string> snapshotId;

    bool operator==(const CreateVolumeRequest&) const = default;
};

struct CreateVolumeForm {
    // The snapshot a volume is restored from.
    struct Source {
        std::string snapshotId;
        std::int64_t volumeSize = 0;  // GiB
    };

    std::optional<Source> snapshot;
    QString availabilityZone;  // empty: none chosen
    QString volumeType = QStringLiteral("gp3");
    std::int64_t size = 8;
    std::int64_t iops = 3000;
    std::int64_t throughput = 125;
    bool encrypted = false;

    // A form for a volume from `snapshot`: its size and its encryption to start with.
    static CreateVolumeForm restoring(const EBSSnapshot& snapshot);

    // The picker's volume types, in order: gp3, gp2, io1, io2, st1, sc1, standard.
    static const QStringList& volumeTypes();
    static bool takesIops(const QString& volumeType);
    static bool takesThroughput(const QString& volumeType);

    // A zone is chosen and the size is above 0 (the snapshot's size is no lower bound).
    bool isValid() const;
    // The request (only meaningful when isValid()).
    CreateVolumeRequest request() const;
};

}  // namespace pelko
