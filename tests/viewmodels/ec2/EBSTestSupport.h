#pragma once
// Answers of the fake EC2 for the volume and snapshot tests: DescribeVolumes and DescribeSnapshots
// pages from specs, the region's zones, and the answers of the actions.

#include "support/ui/RoutedFakeAws.h"
#include "viewmodels/ec2/AMITestSupport.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelko::test {

struct VolumeSpec {
    struct Attachment {
        std::string instanceId;
        std::string device = "/dev/sdf";
        std::string state = "attached";
    };
    std::string id;
    std::string state = "available";
    std::string type = "gp3";
    std::map<std::string, std::string> tags = {};
    std::vector<Attachment> attachments = {};
    std::optional<std::string> snapshotId = std::nullopt;
    std::int64_t size = 8;
};

// One DescribeVolumes page; a non-empty `nextToken` asks for another.
inline std::string volumesXml(const std::vector<VolumeSpec>& volumes, const std::string& nextToken = {}) {
    std::string xml = "<DescribeVolumesResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\">"
                      "<requestId>r</requestId><volumeSet>";
    for (const VolumeSpec& v : volumes) {
        xml += "<item><volumeId>" + xmlEscape(v.id) + "</volumeId><size>" + std::to_string(v.size) +
               "</size><volumeType>" + xmlEscape(v.type) + "</volumeType><status>" + xmlEscape(v.state) +
               "</status><availabilityZone>eu-west-1a</availabilityZone><encrypted>false</encrypted>";
        if (v.snapshotId) xml += "<snapshotId>" + xmlEscape(*v.snapshotId) + "</snapshotId>";
        xml += "<attachmentSet>";
        for (const auto& a : v.attachments)
            xml += "<item><volumeId>" + xmlEscape(v.id) + "</volumeId><instanceId>" + xmlEscape(a.instanceId) +
                   "</instanceId><device>" + xmlEscape(a.device) + "</device><status>" + xmlEscape(a.state) +
                   "</status></item>";
        xml += "</attachmentSet><tagSet>";
        for (const auto& [key, value] : v.tags)
            xml += "<item><key>" + xmlEscape(key) + "</key><value>" + xmlEscape(value) + "</value></item>";
        xml += "</tagSet></item>";
    }
    xml += "</volumeSet>";
    if (!nextToken.empty()) xml += "<nextToken>" + xmlEscape(nextToken) + "</nextToken>";
    return xml + "</DescribeVolumesResponse>";
}

// A DescribeAvailabilityZones answer with these zone names, in this order.
inline std::string zonesXml(const std::vector<std::string>& names) {
    std::string xml = "<DescribeAvailabilityZonesResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\">"
                      "<requestId>r</requestId><availabilityZoneInfo>";
    for (const std::string& name : names)
        xml += "<item><zoneName>" + xmlEscape(name) + "</zoneName><zoneState>available</zoneState></item>";
    return xml + "</availabilityZoneInfo></DescribeAvailabilityZonesResponse>";
}

// The answer of a CreateVolume that made "vol-0new".
inline std::string createdVolumeXml() {
    return "<CreateVolumeResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><requestId>r</requestId>"
           "<volumeId>vol-0new</volumeId><size>8</size><availabilityZone>eu-west-1b</availabilityZone>"
           "<status>creating</status><volumeType>gp3</volumeType><encrypted>false</encrypted></CreateVolumeResponse>";
}

// What both EBS screens answer alike: the zones eu-west-1c, eu-west-1a, eu-west-1b (in that order)
// and a CreateVolume that works.
inline void answerVolumeCreation(RoutedFakeAws& aws) {
    aws.answer("DescribeAvailabilityZones", 200, zonesXml({"eu-west-1c", "eu-west-1a", "eu-west-1b"}));
    aws.answer("CreateVolume", 200, createdVolumeXml());
}

// A fake EC2 that answers the volume actions: `volumes` as one DescribeVolumes page, success for
// the others.
inline void answerVolumeActions(RoutedFakeAws& aws, const std::vector<VolumeSpec>& volumes) {
    aws.answer("DescribeVolumes", 200, volumesXml(volumes));
    for (const char* action : {"DeleteVolume", "DetachVolume", "CreateTags", "DeleteTags"})
        aws.answer(action, 200, ec2Ok(action));
    answerVolumeCreation(aws);
}

struct SnapshotSpec {
    std::string id;
    std::string volumeId = "vol-0aaa";
    std::string state = "completed";
    std::map<std::string, std::string> tags = {};
    std::string description = {};
    std::optional<std::string> startTime = std::nullopt;
    std::int64_t size = 8;
    std::string progress = "100%";
    bool encrypted = false;
};

// One DescribeSnapshots page; a non-empty `nextToken` asks for another.
inline std::string snapshotsXml(const std::vector<SnapshotSpec>& snapshots, const std::string& nextToken = {}) {
    std::string xml = "<DescribeSnapshotsResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\">"
                      "<requestId>r</requestId><snapshotSet>";
    for (const SnapshotSpec& s : snapshots) {
        xml += "<item><snapshotId>" + xmlEscape(s.id) + "</snapshotId><volumeId>" + xmlEscape(s.volumeId) +
               "</volumeId><status>" + xmlEscape(s.state) + "</status><progress>" + xmlEscape(s.progress) +
               "</progress><volumeSize>" + std::to_string(s.size) +
               "</volumeSize><ownerId>111122223333</ownerId><encrypted>" + (s.encrypted ? "true" : "false") +
               "</encrypted>";
        if (!s.description.empty()) xml += "<description>" + xmlEscape(s.description) + "</description>";
        if (s.startTime) xml += "<startTime>" + xmlEscape(*s.startTime) + "</startTime>";
        xml += "<tagSet>";
        for (const auto& [key, value] : s.tags)
            xml += "<item><key>" + xmlEscape(key) + "</key><value>" + xmlEscape(value) + "</value></item>";
        xml += "</tagSet></item>";
    }
    xml += "</snapshotSet>";
    if (!nextToken.empty()) xml += "<nextToken>" + xmlEscape(nextToken) + "</nextToken>";
    return xml + "</DescribeSnapshotsResponse>";
}

// A fake EC2 that answers the snapshot actions: `snapshots` as one DescribeSnapshots page, success
// for the others.
inline void answerSnapshotActions(RoutedFakeAws& aws, const std::vector<SnapshotSpec>& snapshots) {
    aws.answer("DescribeSnapshots", 200, snapshotsXml(snapshots));
    for (const char* action : {"DeleteSnapshot", "CreateTags", "DeleteTags"}) aws.answer(action, 200, ec2Ok(action));
    answerVolumeCreation(aws);
}

}  // namespace pelko::test
