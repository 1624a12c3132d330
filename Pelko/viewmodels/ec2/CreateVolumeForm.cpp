/*
 * Carries the create-volume sheet's values to one CreateVolumeRequest: restoring() seeds them from
 * a snapshot, isValid() gates them, and request() leaves out what the volume type or the snapshot
 * rules out.
 */
#include "Pelko/viewmodels/ec2/CreateVolumeForm.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

CreateVolumeForm CreateVolumeForm::restoring(const EBSSnapshot& snapshot) {
    CreateVolumeForm form;
    form.snapshot = Source{snapshot.snapshotId, snapshot.volumeSize};
    // Starting at the snapshot's own size means an untouched form sends that size, since request()
    // also passes an equal one.
    form.size = snapshot.volumeSize;
    form.encrypted = snapshot.encrypted;
    return form;
}

const QStringList& CreateVolumeForm::volumeTypes() {
    static const QStringList types{QStringLiteral("gp3"), QStringLiteral("gp2"), QStringLiteral("io1"),
                                   QStringLiteral("io2"), QStringLiteral("st1"), QStringLiteral("sc1"),
                                   QStringLiteral("standard")};
    return types;
}

// The comparison is exact and case-sensitive, so a type spelled otherwise than in volumeTypes()
// counts as taking no IOPS.
bool CreateVolumeForm::takesIops(const QString& volumeType) {
    return volumeType == QLatin1String("gp3") || volumeType == QLatin1String("io1") ||
           volumeType == QLatin1String("io2");
}

bool CreateVolumeForm::takesThroughput(const QString& volumeType) {
    return volumeType == QLatin1String("gp3");
}

bool CreateVolumeForm::isValid() const {
    return !availabilityZone.isEmpty() && size > 0;
}

CreateVolumeRequest CreateVolumeForm::request() const {
    CreateVolumeRequest request;
    request.availabilityZone = utf8(availabilityZone);
    request.volumeType = utf8(volumeType);
    // From a 100 GiB snapshot, 100 and 120 are sent, while 50 passes isValid() but leaves the size
    // absent.
    if (!snapshot || size >= snapshot->volumeSize) request.size = size;
    if (takesIops(volumeType)) request.iops = iops;
    if (takesThroughput(volumeType)) request.throughput = throughput;
    request.encrypted = encrypted;
    if (snapshot) request.snapshotId = snapshot->snapshotId;
    return request;
}

}  // namespace pelko
