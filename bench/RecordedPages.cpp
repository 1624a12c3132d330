/*
 * Builds synthetic AWS API answers as XML or JSON text and can write a full set of them into a
 * directory. Values come either from a generator with a fixed seed or from a running item counter,
 * so one build gives the same text for the same arguments. EC2 pages go through an indenting XML
 * writer and DynamoDB items through a typed JSON writer; the other generators append straight to
 * strings and must escape their own texts. Within a generator one random state is passed along by
 * reference, so adding, removing or moving a draw changes every value drawn after it. Paged
 * answers carry a running position from page to page, which means the pages have to be built in
 * order.
 */
#include "RecordedPages.h"
#include "SNSRecordedPages.h"

#include "Pelko/aws/Xml.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace pelko::bench {
namespace {

// splitmix64: fully specified, so the pages are byte-identical everywhere (std distributions are not).
class Rng {
public:
    // The seed is the whole state, so two generators with the same seed hand out the same
    // sequence.
    explicit Rng(uint64_t seed) : state_(seed) {}
    // The state advances by a fixed odd step and the mixing works on a copy in z. The stored state
    // therefore never depends on the mixed output, and all arithmetic wraps at 64 bits by the
    // rules for unsigned types.
    uint64_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi].
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }
    // Uses up one draw whatever the percentage. The draw is 1 to 100, so 0 is never true, 100 is
    // always true, and 15 is true for the values 1 to 15.
    bool chance(int percent) { return range(1, 100) <= percent; }
    // Returns a reference into the array, so the array must outlive the use. Listing a value twice
    // in the array doubles its share, which several tables below rely on for their weights.
    template <typename T, size_t N>
    const T& pick(const std::array<T, N>& items) { return items[next() % N]; }
    // Takes one draw per digit and keeps its low four bits, so asking for a longer string also
    // shifts every later value. digits must not be negative, because it is converted to size_t for
    // the reserve.
    std::string hex(int digits) {
        static const char* kHex = "0123456789abcdef";
        std::string out;
        out.reserve(static_cast<size_t>(digits));
        for (int i = 0; i < digits; ++i) out += kHex[next() & 15];
        return out;
    }
    // One draw per character, reduced modulo the 36 characters of kChars; the two must be changed
    // together.
    std::string alnumUpper(int length) {
        static const char* kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::string out;
        for (int i = 0; i < length; ++i) out += kChars[next() % 36];
        return out;
    }

private:
    // The only state. Helpers take the generator by reference because a copy would repeat the same
    // ids in the caller afterwards.
    uint64_t state_;
};

// Escapes text for use between JSON quotes; the quotes themselves are left to the caller. Only the
// quote, backslash, newline and tab are handled, which covers the texts built here. Callers must
// not pass other control characters, since they are copied as they stand, as are the bytes of
// UTF-8 letters.
std::string escapeJson(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out;
}

// Indented element writer in EC2's style: empty elements as <name/>, four spaces per level.
class XmlOut {
public:
    // The writer keeps a reference, so the string must outlive it, and the caller may append to
    // the same string between calls. depth is the level of the first element: 1 when the root tag
    // has been written by hand.
    XmlOut(std::string& out, int depth) : out_(out), depth_(depth) {}
    // Indents at the current level and only then goes one deeper, so children end up four spaces
    // further in than their parent.
    void open(std::string_view name) {
        indent();
        out_ += '<';
        out_ += name;
        out_ += ">\n";
        ++depth_;
    }
    // Steps back before indenting, so the closing tag lines up with its opening tag. Names are not
    // checked against open; the caller has to pair them in the right order.
    void close(std::string_view name) {
        --depth_;
        indent();
        out_ += "</";
        out_ += name;
        out_ += ">\n";
    }
    // Text goes through aws::xmlEscape here, so callers pass it unescaped. The name is written as
    // it stands. An empty text gives the short form and returns before any closing tag is written.
    void leaf(std::string_view name, std::string_view text) {
        indent();
        out_ += '<';
        out_ += name;
        if (text.empty()) {
            out_ += "/>\n";
            return;
        }
        out_ += '>';
        out_ += aws::xmlEscape(text);
        out_ += "</";
        out_ += name;
        out_ += ">\n";
    }
    void leaf(std::string_view name, int value) { leaf(name, std::to_string(value)); }
    // Both branches become string_view, so the call reaches the text overload and not this one
    // again.
    void leaf(std::string_view name, bool value) { leaf(name, value ? std::string_view("true") : "false"); }
    // Needed for string literals: without it a const char* would turn into bool by a built-in
    // conversion, which C++ prefers over the conversion to string_view, and every literal would be
    // written as true.
    void leaf(std::string_view name, const char* text) { leaf(name, std::string_view(text)); }

private:
    // depth_ must not be negative here. One close too many would turn it into a huge size_t and
    // the append would throw.
    void indent() { out_.append(static_cast<size_t>(depth_) * 4, ' '); }
    std::string& out_;
    int depth_;
};

// Account and region that the EC2 writer puts into owner ids, ARNs, host names and zones. Other
// generators below spell the same values out in their literals, so a change here does not reach
// them.
constexpr std::string_view kOwner = "123456789012";
constexpr std::string_view kRegion = "eu-west-1";

const std::array<const char*, 12> kInstanceTypes = {"t3.micro", "t3.small", "t3.medium", "t3.large", "m5.large",
                                                   "m5.xlarge", "m6i.2xlarge", "c6g.large", "c5.xlarge",
                                                   "r6i.large", "t4g.medium", "m7g.xlarge"};
const std::array<const char*, 6> kRoles = {"web", "api", "worker", "batch", "db-proxy", "bastion"};
const std::array<const char*, 4> kEnvironments = {"production", "staging", "development", "qa"};
// Two of the entries are there to exercise encoding: one holds an ampersand that must be escaped
// in XML, the other has letters outside ASCII.
const std::array<const char*, 6> kTeams = {"payments", "platform", "search", "data & analytics",
                                          "identity", "Zürich café"};
// Zone letters in the same order as the subnets of a Fleet::Vpc; one index addresses both.
const std::array<const char*, 3> kZones = {"a", "b", "c"};
const std::array<const char*, 4> kKeyNames = {"deploy-2023", "ops-team", "ci-runner", "legacy_key"};

// Code and name of an EC2 instance state, kept together so that one draw always yields a matching
// pair.
struct StateInfo {
    int code;
    const char* name;
};
// The repeats are weights: five of the eight entries are running, which gives 62.5 percent, and
// each other state gets 12.5 percent.
const std::array<StateInfo, 8> kStates = {
    StateInfo{16, "running"}, {16, "running"}, {16, "running"}, {16, "running"},
    {16, "running"},          {80, "stopped"}, {0, "pending"},  {48, "terminated"}};

// Random UTC time in the ISO form used by AWS, always 24 characters long. DynamoDB items use it as
// well for their creation time.
std::string launchTime(Rng& rng) {
    char buf[40];
    // Days stop at 28, so each drawn month has the day and no calendar check is needed. The zero
    // padding keeps the width constant, for years 2019 to 2025.
    std::snprintf(buf, sizeof buf, "20%02d-%02d-%02dT%02d:%02d:%02d.000Z", rng.range(19, 25), rng.range(1, 12),
                  rng.range(1, 28), rng.range(0, 23), rng.range(0, 59), rng.range(0, 59));
    return buf;
}

// Four octets held as plain ints. Callers fill it with braces, where C++ fixes the order of
// evaluation from left to right, so the octets are drawn in the order they are listed.
struct Ip {
    int a, b, c, d;
    std::string dotted() const {
        return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c) + "." + std::to_string(d);
    }
    // The form that EC2 host names carry, where dots would start a new label.
    std::string dashed() const {
        return std::to_string(a) + "-" + std::to_string(b) + "-" + std::to_string(c) + "-" + std::to_string(d);
    }
};

// Writes freshly drawn groups for an instance that belongs to no fleet, so no two instances share
// a group on purpose. The running number in the name tells apart groups that got the same role.
void writeGroupSet(XmlOut& x, Rng& rng, int count) {
    // No groups must give one empty element, not an open and close pair with nothing between.
    if (count == 0) {
        x.leaf("groupSet", "");
        return;
    }
    x.open("groupSet");
    for (int g = 0; g < count; ++g) {
        x.open("item");
        x.leaf("groupId", "sg-0" + rng.hex(16));
        x.leaf("groupName", std::string(rng.pick(kRoles)) + "-sg-" + std::to_string(g));
        x.close("item");
    }
    x.close("groupSet");
}

// The networks of an account's fleet: a few VPCs, each with one subnet per zone and a pool of
// security groups its instances share, and the few images the fleet was launched from.
struct Fleet {
    // A security group that many instances refer to; id and name are stored so that they agree
    // wherever the group appears.
    struct Group {
        std::string id;
        std::string name;
    };
    struct Vpc {
        std::string id;
        std::array<std::string, 3> subnets;  // by zone (kZones)
        std::vector<Group> groups;
    };
    std::vector<Vpc> vpcs;
    std::vector<std::string> images;

    // Draws from a generator of its own, so the networks depend only on the seed and the number of
    // VPCs and not on how many pages follow. Raising vpcCount keeps the earlier VPCs but gives
    // different images, as those are drawn last. At least one VPC is required, because
    // writeInstance takes a remainder by their number.
    Fleet(int vpcCount, uint64_t seed) {
        Rng rng(seed);
        for (int v = 0; v < vpcCount; ++v) {
            Vpc vpc;
            vpc.id = "vpc-0" + rng.hex(16);
            // Filled by reference in zone order, so subnets[1] belongs to zone b.
            for (std::string& subnet : vpc.subnets) subnet = "subnet-0" + rng.hex(16);
            // The pool size of 24 has no factor in common with the step of 7 in
            // writeFleetGroupSet, and that is what keeps the picks there distinct. Roles repeat
            // every six groups: number 7 becomes api-sg-7.
            for (int g = 0; g < 24; ++g) {
                vpc.groups.push_back({"sg-0" + rng.hex(16), std::string(kRoles[static_cast<size_t>(g) % kRoles.size()]) +
                                                                  "-sg-" + std::to_string(g)});
            }
            vpcs.push_back(std::move(vpc));
        }
        for (int i = 0; i < 16; ++i) images.push_back("ami-0" + rng.hex(16));
    }
};

// 1 to 3 groups of the VPC's pool (each at most once).
void writeFleetGroupSet(XmlOut& x, Rng& rng, const Fleet::Vpc& vpc, int count) {
    x.open("groupSet");
    // The group list must not be empty, or the range would run from 0 to -1.
    const size_t first = static_cast<size_t>(rng.range(0, static_cast<int>(vpc.groups.size()) - 1));
    for (int g = 0; g < count; ++g) {
        // Walks the pool in steps of 7 and wraps around. With 24 groups and a start of 20 the
        // picks are 20, 3 and 10; since 7 and 24 share no factor, no index returns before all 24
        // have been used.
        const Fleet::Group& group = vpc.groups[(first + static_cast<size_t>(g) * 7) % vpc.groups.size()];
        x.open("item");
        x.leaf("groupId", group.id);
        x.leaf("groupName", group.name);
        x.close("item");
    }
    x.close("groupSet");
}

// Appends one complete instance item. Facts that occur in several elements, such as the state,
// addresses, subnet, launch time and role, are drawn first and kept in locals so that all places
// agree. A null fleet gives the instance its own networks and image; otherwise they are picked
// from the fleet, which must hold at least one VPC and one image.
void writeInstance(XmlOut& x, Rng& rng, int serial, const Fleet* fleet = nullptr) {
    const StateInfo state = rng.pick(kStates);
    const bool running = std::string_view(state.name) == "running";
    // Only running instances can have a public address, 40 percent of them. For the others the
    // second operand is skipped, so no draw is used up.
    const bool hasPublicIp = running && rng.chance(40);
    const Ip privateIp{10, rng.range(0, 255), rng.range(0, 255), rng.range(1, 254)};
    // Drawn even if no public address is written; hasPublicIp alone decides whether it shows up.
    const Ip publicIp{rng.range(3, 54), rng.range(0, 255), rng.range(0, 255), rng.range(1, 254)};
    const std::string privateDns = "ip-" + privateIp.dashed() + "." + std::string(kRegion) + ".compute.internal";
    const std::string publicDns =
        hasPublicIp ? "ec2-" + publicIp.dashed() + "." + std::string(kRegion) + ".compute.amazonaws.com" : "";
    // Each instance in networks of its own, or in one of the fleet's VPCs and one of its subnets.
    const Fleet::Vpc* fleetVpc = fleet ? &fleet->vpcs[rng.next() % fleet->vpcs.size()] : nullptr;
    // One index picks both the subnet and the zone, so an instance is always placed in the zone of
    // its subnet. Without a fleet the index stays unused, and the zone is drawn separately further
    // down.
    const size_t zoneIndex = fleet ? static_cast<size_t>(rng.range(0, 2)) : 0;
    const std::string subnet = fleetVpc ? fleetVpc->subnets[zoneIndex] : "subnet-0" + rng.hex(16);
    const std::string vpc = fleetVpc ? fleetVpc->id : "vpc-0" + rng.hex(16);
    const std::string launched = launchTime(rng);
    const std::string zone = std::string(kRegion) + (fleet ? kZones[zoneIndex] : rng.pick(kZones));
    // Kept in one flag because five fields follow from it: architecture, hypervisor, threads per
    // core and both boot modes. Changing one of them alone would describe a machine that
    // contradicts itself.
    const bool arm = rng.chance(25);
    const std::string role = rng.pick(kRoles);
    const std::string env = rng.pick(kEnvironments);

    x.open("item");
    x.leaf("instanceId", "i-0" + rng.hex(16));
    x.leaf("imageId", fleet ? fleet->images[rng.next() % fleet->images.size()] : "ami-0" + rng.hex(16));
    x.open("instanceState");
    x.leaf("code", state.code);
    x.leaf("name", state.name);
    x.close("instanceState");
    // The condition groups as running or chance, and then the choice. A running instance always
    // has the name and uses no draw; any other keeps it in half of the cases and otherwise gets an
    // empty element.
    x.leaf("privateDnsName", running || rng.chance(50) ? privateDns : "");
    x.leaf("dnsName", publicDns);
    x.leaf("reason", running ? "" : "User initiated (2024-02-11 09:14:03 GMT)");
    x.leaf("keyName", rng.pick(kKeyNames));
    x.leaf("amiLaunchIndex", 0);
    x.leaf("productCodes", "");
    x.leaf("instanceType", rng.pick(kInstanceTypes));
    x.leaf("launchTime", launched);
    x.open("placement");
    x.leaf("availabilityZoneId", "euw1-az" + std::to_string(rng.range(1, 3)));
    x.leaf("availabilityZone", zone);
    x.leaf("groupName", "");
    x.leaf("tenancy", "default");
    x.close("placement");
    x.open("monitoring");
    x.leaf("state", rng.chance(20) ? "enabled" : "disabled");
    x.close("monitoring");
    x.leaf("subnetId", subnet);
    x.leaf("vpcId", vpc);
    x.leaf("privateIpAddress", privateIp.dotted());
    // Left out altogether when there is no public address, whereas dnsName above is still written
    // as an empty element. A parser has to cope with both forms.
    if (hasPublicIp) x.leaf("ipAddress", publicIp.dotted());
    x.leaf("sourceDestCheck", true);
    // Drawn before the branch, so fleet and own networks alike get one to three groups.
    const int groups = rng.range(1, 3);
    if (fleetVpc) {
        writeFleetGroupSet(x, rng, *fleetVpc, groups);
    } else {
        writeGroupSet(x, rng, groups);
    }
    if (!running) {
        x.open("stateReason");
        x.leaf("code", "Client.UserInitiatedShutdown");
        x.leaf("message", "Client.UserInitiatedShutdown: User initiated shutdown");
        x.close("stateReason");
    }
    x.leaf("architecture", arm ? "arm64" : "x86_64");
    x.leaf("rootDeviceType", "ebs");
    x.leaf("rootDeviceName", "/dev/xvda");
    x.open("blockDeviceMapping");
    // 60 percent have just the root volume, the rest a second one.
    const int volumes = rng.chance(60) ? 1 : 2;
    for (int v = 0; v < volumes; ++v) {
        x.open("item");
        // Volume 0 repeats the root device name written above. Volume 1 gives 'f' + 1 and so
        // /dev/sdg. The cast is needed because the sum is an int.
        x.leaf("deviceName", v == 0 ? std::string("/dev/xvda") : "/dev/sd" + std::string(1, static_cast<char>('f' + v)));
        x.open("ebs");
        x.leaf("volumeId", "vol-0" + rng.hex(16));
        x.leaf("status", "attached");
        x.leaf("attachTime", launched);
        // Only the root volume goes away with the instance.
        x.leaf("deleteOnTermination", v == 0);
        x.close("ebs");
        x.close("item");
    }
    x.close("blockDeviceMapping");
    x.leaf("virtualizationType", "hvm");
    x.leaf("clientToken", rng.chance(50) ? "terraform-" + rng.hex(24) : "");
    x.open("tagSet");
    x.open("item");
    x.leaf("key", "Name");
    x.leaf("value", role + "-" + env + "-" + std::to_string(serial));
    x.close("item");
    // The whole table is built for each instance and its first entries are then written, so the
    // position sets how common a tag is. Environment and Team are always there, while Description
    // needs the highest draw, one in six. The cost centre and team are drawn even when cut off.
    // Description holds angle brackets and quotes to exercise the escaping.
    const std::array<std::pair<const char*, std::string>, 7> extraTags = {
        std::pair<const char*, std::string>{"Environment", env},
        {"Team", rng.pick(kTeams)},
        {"CostCenter", "CC-" + std::to_string(rng.range(1000, 9999))},
        {"aws:cloudformation:stack-name", role + "-stack"},
        {"aws:autoscaling:groupName", role + "-asg-" + env},
        {"Owner", "ops+" + role + "@example.com"},
        {"Description", "Serves " + role + " traffic <" + env + "> for the \"main\" site"},
    };
    // The upper bound must stay at the size of extraTags, and the lower one guarantees two tags
    // besides Name.
    const int extra = rng.range(2, 7);
    for (int t = 0; t < extra; ++t) {
        x.open("item");
        x.leaf("key", extraTags[static_cast<size_t>(t)].first);
        x.leaf("value", extraTags[static_cast<size_t>(t)].second);
        x.close("item");
    }
    x.close("tagSet");
    x.leaf("hypervisor", arm ? "nitro" : "xen");
    x.open("networkInterfaceSet");
    // The second chance applies to the remaining 30 percent: 70 percent get one interface, 24
    // percent two and 6 percent three.
    const int interfaces = rng.chance(70) ? 1 : rng.chance(80) ? 2 : 3;
    for (int n = 0; n < interfaces; ++n) {
        // Interface 0 is the primary one and must carry the address already written for the
        // instance; further ones draw their own.
        const Ip ip = n == 0 ? privateIp : Ip{10, rng.range(0, 255), rng.range(0, 255), rng.range(1, 254)};
        const std::string dns = "ip-" + ip.dashed() + "." + std::string(kRegion) + ".compute.internal";
        x.open("item");
        x.leaf("networkInterfaceId", "eni-0" + rng.hex(16));
        x.leaf("subnetId", subnet);
        x.leaf("vpcId", vpc);
        x.leaf("description", n == 0 ? "Primary network interface" : "");
        x.leaf("ownerId", kOwner);
        x.leaf("status", "in-use");
        x.leaf("macAddress", "02:" + rng.hex(2) + ":" + rng.hex(2) + ":" + rng.hex(2) + ":" + rng.hex(2) + ":" + rng.hex(2));
        x.leaf("privateIpAddress", ip.dotted());
        x.leaf("privateDnsName", dns);
        x.leaf("sourceDestCheck", true);
        // An interface names a single group, picked anew, so it need not be among the groups
        // listed for the instance.
        if (fleetVpc) {
            writeFleetGroupSet(x, rng, *fleetVpc, 1);
        } else {
            writeGroupSet(x, rng, 1);
        }
        x.open("attachment");
        x.leaf("attachmentId", "eni-attach-0" + rng.hex(16));
        x.leaf("deviceIndex", n);
        x.leaf("status", "attached");
        x.leaf("attachTime", launched);
        x.leaf("deleteOnTermination", n == 0);
        x.leaf("networkCardIndex", 0);
        x.close("attachment");
        // The public address belongs to the primary interface alone. It is written here for the
        // interface and again below for its first private address, from the same locals, so both
        // copies match.
        if (n == 0 && hasPublicIp) {
            x.open("association");
            x.leaf("publicIp", publicIp.dotted());
            x.leaf("publicDnsName", publicDns);
            x.leaf("ipOwnerId", "amazon");
            x.close("association");
        }
        x.open("privateIpAddressesSet");
        const int addresses = rng.range(1, 2);
        for (int a = 0; a < addresses; ++a) {
            // Address 0 is the interface's own and the only one marked primary; a second one,
            // present in half of the cases, is a secondary address.
            const Ip extraIp = a == 0 ? ip : Ip{10, rng.range(0, 255), rng.range(0, 255), rng.range(1, 254)};
            x.open("item");
            x.leaf("privateIpAddress", extraIp.dotted());
            x.leaf("privateDnsName", "ip-" + extraIp.dashed() + "." + std::string(kRegion) + ".compute.internal");
            x.leaf("primary", a == 0);
            if (n == 0 && a == 0 && hasPublicIp) {
                x.open("association");
                x.leaf("publicIp", publicIp.dotted());
                x.leaf("publicDnsName", publicDns);
                x.leaf("ipOwnerId", "amazon");
                x.close("association");
            }
            x.close("item");
        }
        x.close("privateIpAddressesSet");
        x.leaf("ipv6AddressesSet", "");
        x.leaf("interfaceType", "interface");
        x.close("item");
    }
    x.close("networkInterfaceSet");
    // The element is missing, not empty, for the other 40 percent.
    if (rng.chance(60)) {
        x.open("iamInstanceProfile");
        x.leaf("arn", "arn:aws:iam::" + std::string(kOwner) + ":instance-profile/" + role + "-instance-profile");
        x.leaf("id", "AIPA" + rng.alnumUpper(17));
        x.close("iamInstanceProfile");
    }
    x.leaf("ebsOptimized", rng.chance(70));
    x.leaf("enaSupport", true);
    x.open("cpuOptions");
    x.leaf("coreCount", rng.range(1, 8));
    x.leaf("threadsPerCore", arm ? 1 : 2);
    x.close("cpuOptions");
    x.open("capacityReservationSpecification");
    x.leaf("capacityReservationPreference", "open");
    x.close("capacityReservationSpecification");
    x.open("hibernationOptions");
    x.leaf("configured", false);
    x.close("hibernationOptions");
    x.open("metadataOptions");
    x.leaf("state", "applied");
    x.leaf("httpTokens", rng.chance(70) ? "required" : "optional");
    x.leaf("httpPutResponseHopLimit", 2);
    x.leaf("httpEndpoint", "enabled");
    x.leaf("httpProtocolIpv6", "disabled");
    x.leaf("instanceMetadataTags", "disabled");
    x.close("metadataOptions");
    x.open("enclaveOptions");
    x.leaf("enabled", false);
    x.close("enclaveOptions");
    x.leaf("bootMode", arm ? "uefi" : "uefi-preferred");
    x.leaf("platformDetails", "Linux/UNIX");
    x.leaf("usageOperation", "RunInstances");
    x.leaf("usageOperationUpdateTime", launched);
    x.open("privateDnsNameOptions");
    x.leaf("hostnameType", "ip-name");
    x.leaf("enableResourceNameDnsARecord", false);
    x.leaf("enableResourceNameDnsAAAARecord", false);
    x.close("privateDnsNameOptions");
    x.open("maintenanceOptions");
    x.leaf("autoRecovery", "default");
    x.close("maintenanceOptions");
    x.leaf("currentInstanceBootMode", arm ? "uefi" : "legacy-bios");
    x.open("networkPerformanceOptions");
    x.leaf("bandwidthWeighting", "default");
    x.close("networkPerformanceOptions");
    x.close("item");
}

// Builds one full answer. The generator continues from the preceding page, so a page depends on
// all pages made before it with the same Rng. pageIndex counts from 0 and is also used for the
// serial numbers in the Name tags.
std::string describeInstancesPage(Rng& rng, int pageIndex, int pages, int instancesPerPage, const Fleet* fleet = nullptr) {
    std::string out;
    // Room for about 9000 bytes per instance, so that the string seldom has to grow while it is
    // filled. It is an estimate, not a limit.
    out.reserve(static_cast<size_t>(instancesPerPage) * 9000);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<DescribeInstancesResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\">\n";
    // Depth 1, as the root element around it is opened and closed by hand.
    XmlOut x(out, 1);
    x.leaf("requestId", rng.hex(8) + "-" + rng.hex(4) + "-" + rng.hex(4) + "-" + rng.hex(4) + "-" + rng.hex(12));
    x.open("reservationSet");
    int written = 0;
    while (written < instancesPerPage) {
        // Groups instances into reservations: 70 percent hold one, the others two to four. The
        // minimum trims the last one, so the page has exactly instancesPerPage instances. With 100
        // wanted, 98 written and a draw of 4, only 2 are added.
        const int inReservation = std::min(instancesPerPage - written, rng.chance(70) ? 1 : rng.range(2, 4));
        x.open("item");
        x.leaf("reservationId", "r-0" + rng.hex(16));
        x.leaf("ownerId", kOwner);
        if (rng.chance(30)) x.leaf("requesterId", "940372691376");
        x.leaf("groupSet", "");
        x.open("instancesSet");
        // The serial counts on over pages. On page 1 with 100 per page, after 3 written instances,
        // i = 1 gives 100 + 3 + 1 = 104.
        for (int i = 0; i < inReservation; ++i) writeInstance(x, rng, pageIndex * instancesPerPage + written + i, fleet);
        x.close("instancesSet");
        x.close("item");
        written += inReservation;
    }
    x.close("reservationSet");
    // Only pages with a successor get a token, so a reader that follows tokens stops after the
    // last page.
    if (pageIndex + 1 < pages) x.leaf("nextToken", "eyJ2IjoiMiIsImMiOiJ" + rng.hex(64) + "In0=");
    out += "</DescribeInstancesResponse>";
    return out;
}

// --- DynamoDB -------------------------------------------------------------------------------

class JsonOut {
public:
    // Works on the caller's string by reference. No method writes commas between members; the
    // caller places them, and raw() lets it append braces and lists at the same spot.
    explicit JsonOut(std::string& out) : out_(out) {}
    void key(std::string_view k) {
        out_ += '"';
        out_ += escapeJson(k);
        out_ += "\":";
    }
    void s(std::string_view k, std::string_view v) {
        key(k);
        out_ += "{\"S\":\"";
        out_ += escapeJson(v);
        out_ += "\"}";
    }
    // DynamoDB sends numbers as quoted strings. The value is inserted without escaping, so it must
    // be plain number text.
    void n(std::string_view k, std::string_view v) {
        key(k);
        out_ += "{\"N\":\"";
        out_ += v;
        out_ += "\"}";
    }
    void b(std::string_view k, bool v) {
        key(k);
        out_ += v ? "{\"BOOL\":true}" : "{\"BOOL\":false}";
    }
    // The same string that the other methods append to, so raw writes and typed writes land in
    // call order.
    std::string& raw() { return out_; }

private:
    std::string& out_;
};

const std::array<const char*, 8> kCities = {"Helsinki", "Zürich", "São Paulo", "Tokyo",
                                           "Berlin",   "Québec", "Kraków",    "Austin"};
const std::array<const char*, 6> kProducts = {"Espresso beans 1 kg", "Pour-over kettle", "Grinder \"Pro\"",
                                             "Filter papers ×100", "Mug — 350 ml", "Cold brew kit"};
const std::array<const char*, 5> kStatuses = {"PENDING", "PAID", "SHIPPED", "DELIVERED", "REFUNDED"};

// Appends one order in DynamoDB's typed JSON, where each value is wrapped in an object named after
// its type. Members are separated by hand, so a new one has to bring its comma along. serial only
// decides the customer; everything else is drawn.
void writeDynamoItem(JsonOut& j, Rng& rng, int serial) {
    std::string& o = j.raw();
    o += '{';
    // Integer division gives three items in a row the same partition key: serials 3, 4 and 5 all
    // become CUSTOMER#100001.
    j.s("pk", "CUSTOMER#" + std::to_string(100000 + serial / 3));
    o += ',';
    // Months and days start at 10, so they have two digits without padding and the sort keys
    // compare as text in date order.
    j.s("sk", "ORDER#2024-" + std::to_string(rng.range(10, 12)) + "-" + std::to_string(rng.range(10, 28)) + "#" +
                  rng.hex(8));
    o += ',';
    j.s("status", rng.pick(kStatuses));
    o += ',';
    // The fraction is 10 to 99, always two digits, so joining the parts cannot lose a leading
    // zero.
    j.n("total", std::to_string(rng.range(1, 900)) + "." + std::to_string(rng.range(10, 99)));
    o += ',';
    j.n("itemCount", std::to_string(rng.range(1, 6)));
    o += ',';
    j.b("giftWrap", rng.chance(15));
    o += ',';
    j.s("createdAt", launchTime(rng));
    o += ',';
    j.key("tags");
    o += "{\"SS\":[\"web\",\"" + std::string(rng.chance(50) ? "promo" : "repeat") + "\"]}";
    o += ',';
    j.key("shippingAddress");
    o += "{\"M\":{";
    j.s("street", std::to_string(rng.range(1, 400)) + " Main Street");
    o += ',';
    j.s("city", rng.pick(kCities));
    o += ',';
    j.s("postalCode", std::to_string(rng.range(10000, 99999)));
    o += ',';
    j.key("geo");
    o += "{\"M\":{";
    // The whole part stops one short of the limit of 90 degrees, so adding a fraction stays within
    // range; longitude does the same with 179.
    j.n("lat", std::to_string(rng.range(-89, 89)) + "." + std::to_string(rng.range(100000, 999999)));
    o += ',';
    j.n("lon", std::to_string(rng.range(-179, 179)) + "." + std::to_string(rng.range(100000, 999999)));
    o += "}}";
    o += "}}";
    o += ',';
    j.key("lines");
    o += "{\"L\":[";
    const int lines = rng.range(1, 4);
    for (int l = 0; l < lines; ++l) {
        if (l) o += ',';
        o += "{\"M\":{";
        j.s("sku", "SKU-" + rng.alnumUpper(6));
        o += ',';
        j.s("title", rng.pick(kProducts));
        o += ',';
        j.n("qty", std::to_string(rng.range(1, 3)));
        o += ',';
        j.n("unitPrice", std::to_string(rng.range(3, 300)) + ".00");
        o += ',';
        j.b("backordered", rng.chance(5));
        o += "}}";
    }
    o += "]}";
    o += ',';
    j.key("history");
    // The optional third entry carries its own leading comma, so the list stays well formed with
    // or without it.
    o += "{\"L\":[{\"S\":\"created\"},{\"S\":\"paid\"}" + std::string(rng.chance(50) ? ",{\"S\":\"shipped\"}" : "") +
         "]}";
    o += ',';
    // This optional member ends with its comma instead of starting with one, since version always
    // follows it.
    if (rng.chance(30)) {
        j.key("couponCode");
        o += "{\"NULL\":true},";
    }
    j.n("version", std::to_string(rng.range(1, 12)));
    o += '}';
}

}  // namespace

// Hands each page to the callback as soon as it is built and drops it afterwards, so only one page
// is in memory at a time. The reference is valid during the call only; a callback that wants to
// keep the text must copy it.
void forEachDescribeInstancesPage(int pages, int instancesPerPage, const std::function<void(const std::string&)>& each) {
    Rng rng(0x5eed0ec2ull);
    for (int p = 0; p < pages; ++p) each(describeInstancesPage(rng, p, pages, instancesPerPage));
}

void forEachFleetDescribeInstancesPage(int pages, int instancesPerPage, int vpcs,
                                       const std::function<void(const std::string&)>& each) {
    // At least one VPC, because writeInstance divides by the number of VPCs. The fleet is built
    // once and shared, which is what makes ids repeat across pages.
    const Fleet fleet(std::max(1, vpcs), 0xf1ee7ull);
    // A separate seed, so these instances differ from those of the pages without a fleet.
    Rng rng(0x5eed0ec3ull);
    for (int p = 0; p < pages; ++p) each(describeInstancesPage(rng, p, pages, instancesPerPage, &fleet));
}

std::vector<std::string> describeInstancesPages(int pages, int instancesPerPage) {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(pages));
    // The callback copies each page, as the reference it gets ends with the call. pages must not
    // be negative because of the reserve above.
    forEachDescribeInstancesPage(pages, instancesPerPage, [&](const std::string& page) { out.push_back(page); });
    return out;
}

namespace {

// Each page starts its own generator, so it can be built without the ones before it. The item
// serials start at 0 every time, so different pages hold the same customers, but with other
// orders.
std::string dynamoScanPageWithSeed(int items, unsigned long long seed) {
    Rng rng(seed);
    std::string out;
    out.reserve(static_cast<size_t>(items) * 900);
    JsonOut j(out);
    out += "{\"Count\":" + std::to_string(items) + ",\"Items\":[";
    for (int i = 0; i < items; ++i) {
        if (i) out += ',';
        writeDynamoItem(j, rng, i);
    }
    out += "],\"LastEvaluatedKey\":{";
    // Repeats the partition key of the last item: with 10 items both use 9 / 3 = 3, so
    // CUSTOMER#100003. The sort key below is new; its date of 31 December sorts after the items'
    // dates, which end on the 28th. The key is written on every page, so its presence does not
    // tell whether more pages follow.
    j.s("pk", "CUSTOMER#" + std::to_string(100000 + (items - 1) / 3));
    out += ',';
    j.s("sk", "ORDER#2024-12-31#" + rng.hex(8));
    out += "},\"ScannedCount\":" + std::to_string(items) + "}";
    return out;
}

}  // namespace

std::string dynamoScanPage(int items) { return dynamoScanPageWithSeed(items, 0x5eedd1ddull); }

std::vector<std::string> dynamoScanPages(int pages, int itemsPerPage) {
    std::vector<std::string> out;
    // The seeds start one above that of dynamoScanPage, so page 0 here is not a second copy of
    // that single page.
    for (int p = 0; p < pages; ++p) out.push_back(dynamoScanPageWithSeed(itemsPerPage, 0x5eedd1ddull + 1 + static_cast<unsigned>(p)));
    return out;
}

// Parses the scan pages back and regroups their items. nlohmann::json sorts object keys, so
// attributes come out in alphabetical order and not in the order writeDynamoItem used.
std::vector<std::string> dynamoBrowserScanPages() {
    // Built once outside any timing: the three pages' items, cut into pages of the browser's size.
    std::vector<nlohmann::json> items;
    for (const std::string& page : dynamoScanPages()) {
        nlohmann::json answer = nlohmann::json::parse(page);
        // Items are moved out of the parsed answer, which is thrown away after this loop.
        for (nlohmann::json& item : answer["Items"]) items.push_back(std::move(item));
    }
    std::vector<std::string> out;
    for (size_t start = 0; start < items.size(); start += kDynamoBrowserPageSize) {
        // The last page may be shorter: 250 items cut by 100 would give 0 to 100, 100 to 200 and
        // 200 to 250. Without items the loop does not run and the result is empty.
        const size_t end = std::min(items.size(), start + kDynamoBrowserPageSize);
        // The explicit array makes Items an empty list from the start, so the type does not depend
        // on the first push_back.
        nlohmann::json page = {{"Items", nlohmann::json::array()}};
        // Copied, not moved, because the last item of the page is read again for LastEvaluatedKey.
        for (size_t i = start; i < end; ++i) page["Items"].push_back(items[i]);
        page["Count"] = end - start;
        page["ScannedCount"] = end - start;
        // Two pairs that each begin with a string become a JSON object. The key names the last
        // item on this page, and it is left out on the final page, so a reader following it comes
        // to an end.
        if (end < items.size()) page["LastEvaluatedKey"] = {{"pk", items[end - 1]["pk"]}, {"sk", items[end - 1]["sk"]}};
        out.push_back(page.dump());
    }
    return out;
}

std::string dynamoBrowserPageFileName(int index) {
    char buf[64];
    // index counts from 0 and file names from 01. The number is padded to two digits and simply
    // gets wider from the hundredth page on.
    std::snprintf(buf, sizeof buf, "dynamodb-browser-scan-page-%02d.json", index + 1);
    return buf;
}

std::string dynamoScanPageFileName(int index) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "dynamodb-scan-page-%02d.json", index + 1);
    return buf;
}

// Builds S3 listings without line breaks or indentation. Texts are inserted as they are, so every
// constant here has to be valid XML already.
std::vector<std::string> listObjectsV2Pages(int pages, int keysPerPage) {
    Rng rng(0x53b0c4e7ull);
    static constexpr std::array<std::string_view, 6> kFolders = {"logs/2024/", "logs/2025/", "images/raw/",
                                                                 "exports/daily/", "backups/db/", "site/assets/"};
    static constexpr std::array<std::string_view, 6> kNames = {"report", "photo", "events", "index", "dump", "résumé"};
    static constexpr std::array<std::string_view, 6> kExtensions = {".json", ".jpg", ".log", ".html", ".gz", ".txt"};
    // STANDARD stands twice and so takes half of the objects.
    static constexpr std::array<std::string_view, 4> kClasses = {"STANDARD", "STANDARD", "STANDARD_IA", "GLACIER_IR"};
    std::vector<std::string> out;
    int serial = 0;
    for (int p = 0; p < pages; ++p) {
        // Decides three things together: IsTruncated, the next token, and with them where a reader
        // stops.
        const bool last = p + 1 == pages;
        std::string page;
        page.reserve(static_cast<size_t>(keysPerPage) * 420);
        page += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ListBucketResult "
                "xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\"><Name>pelko-bench-bucket</Name><Prefix></Prefix>";
        if (p > 0) page += "<ContinuationToken>" + rng.alnumUpper(44) + "</ContinuationToken>";
        page += "<KeyCount>" + std::to_string(keysPerPage) + "</KeyCount><MaxKeys>1000</MaxKeys><IsTruncated>" +
                std::string(last ? "false" : "true") + "</IsTruncated>";
        // serial is not reset per page, so keys keep rising over the whole listing.
        for (int i = 0; i < keysPerPage; ++i, ++serial) {
            char number[16];
            // Six digits with leading zeros make text order equal number order up to 999999.
            // Object 42 starts with 000042/.
            std::snprintf(number, sizeof number, "%06d", serial);
            // Keys sorted as S3 sorts them: by the serial number that leads each one.
            std::string key = std::string(number) + "/" + std::string(rng.pick(kFolders)) + std::string(rng.pick(kNames));
            // The entity is written out because this generator has no escaping step; a parser
            // should give back a plain ampersand.
            if (rng.chance(10)) key += " &amp; more";
            key += std::string(rng.pick(kExtensions));
            // Adding 10 to each draw keeps every part at two digits without padding: months 10 to
            // 12, days 10 to 28, hours 10 to 23, minutes and seconds 10 to 59. The ETag has its
            // quotes as entities, and 15 percent end in a part count as multipart uploads do.
            page += "<Contents><Key>" + key + "</Key><LastModified>2025-" + std::to_string(10 + rng.range(0, 2)) + "-" +
                    std::to_string(10 + rng.range(0, 18)) + "T" + std::to_string(10 + rng.range(0, 13)) + ":" +
                    std::to_string(10 + rng.range(0, 49)) + ":" + std::to_string(10 + rng.range(0, 49)) +
                    ".000Z</LastModified><ETag>&quot;" + rng.hex(32) + (rng.chance(15) ? "-3" : "") + "&quot;</ETag>";
            if (rng.chance(30)) page += "<ChecksumAlgorithm>CRC32</ChecksumAlgorithm><ChecksumType>FULL_OBJECT</ChecksumType>";
            // The upper bound is chosen below the largest 32-bit int, because range works with
            // int.
            page += "<Size>" + std::to_string(rng.range(0, 2'000'000'000)) + "</Size>";
            if (rng.chance(20)) page += "<Owner><ID>" + rng.hex(64) + "</ID></Owner>";
            page += "<StorageClass>" + std::string(rng.pick(kClasses)) + "</StorageClass></Contents>";
        }
        if (!last) page += "<NextContinuationToken>" + rng.alnumUpper(44) + "</NextContinuationToken>";
        page += "</ListBucketResult>";
        out.push_back(std::move(page));
    }
    return out;
}

// Uses no random draws: each field follows from n, which counts policies over all pages. The same
// n therefore gives the same policy, however the list is cut into pages.
std::vector<std::string> listPoliciesPages(int pages, int policiesPerPage) {
    static const char* words[] = {"ReadOnly", "FullAccess", "Service", "Role", "Lambda", "S3", "EC2", "Billing",
                                  "Support", "Audit"};
    std::vector<std::string> out;
    int n = 0;
    for (int page = 0; page < pages; ++page) {
        std::string xml = "<ListPoliciesResponse xmlns=\"https://iam.amazonaws.com/doc/2010-05-08/\">\n"
                          "  <ListPoliciesResult>\n";
        // Truncated pages carry a marker with the number of the following page; the last one has
        // none. The explicit std::string gives both branches the same type.
        xml += page + 1 < pages ? "    <IsTruncated>true</IsTruncated>\n    <Marker>AAEAAWdLHQ" + std::to_string(page + 1) +
                                      "kU0VEQnRTa0tYbUFBRUFBV2RMSFEtZXhhbXBsZQ==</Marker>\n"
                                : std::string("    <IsTruncated>false</IsTruncated>\n");
        xml += "    <Policies>\n";
        for (int i = 0; i < policiesPerPage; ++i, ++n) {
            // One in five is the account's own; the rest are AWS's, under service-role/ now and then.
            const bool own = n % 5 == 0;
            // The two words change with the last and the second last digit, so they repeat after
            // 100 policies; the number at the end keeps names unique. n = 23 gives
            // RoleServicePolicy23.
            const std::string name = std::string(words[n % 10]) + words[(n / 10) % 10] + "Policy" + std::to_string(n);
            // The path begins and ends with a slash, or is a single slash, so policy, path and
            // name can be joined directly in the ARN. n = 7 gets the service-role path; n = 35 is
            // also divisible by 7 but belongs to the account and keeps the single slash.
            const std::string path = own ? "/" : (n % 7 == 0 ? "/service-role/" : "/");
            const std::string arn = own ? "arn:aws:iam::123456789012:policy" + path + name
                                        : "arn:aws:iam::aws:policy" + path + name;
            char id[32];
            // Padding makes each id 21 characters long, which fits the buffer with room to spare.
            std::snprintf(id, sizeof id, "ANPA%016dX", n);
            xml += "      <member>\n"
                   "        <PolicyName>" + name + "</PolicyName>\n"
                   "        <DefaultVersionId>v" + std::to_string(1 + n % 9) + "</DefaultVersionId>\n"
                   "        <PolicyId>" + id + "</PolicyId>\n"
                   "        <Path>" + path + "</Path>\n"
                   "        <Arn>" + arn + "</Arn>\n"
                   "        <AttachmentCount>" + std::to_string(n % 13) + "</AttachmentCount>\n"
                   "        <PermissionsBoundaryUsageCount>0</PermissionsBoundaryUsageCount>\n"
                   "        <IsAttachable>true</IsAttachable>\n"
                   "        <CreateDate>2015-02-06T18:39:4" + std::to_string(n % 10) + "Z</CreateDate>\n"
                   "        <UpdateDate>2023-0" + std::to_string(1 + n % 9) + "-1" + std::to_string(n % 10) +
                   "T12:00:00Z</UpdateDate>\n"
                   "      </member>\n";
        }
        xml += "    </Policies>\n  </ListPoliciesResult>\n  <ResponseMetadata>\n    <RequestId>" +
               std::to_string(7000 + page) + "a1b2-c3d4-e5f6-0123456789ab</RequestId>\n  </ResponseMetadata>\n"
               "</ListPoliciesResponse>\n";
        out.push_back(std::move(xml));
    }
    return out;
}

// "<stem>-01.xml" for the first page.
static std::string numberedPageName(const char* stem, int index, const char* extension = "xml") {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s-%02d.%s", stem, index + 1, extension);
    return buf;
}

std::string s3PageFileName(int index) { return numberedPageName("s3-list-objects-v2", index); }

std::string ec2PageFileName(int index) { return numberedPageName("ec2-describe-instances", index); }

std::string iamPageFileName(int index) { return numberedPageName("iam-list-policies", index); }

std::string route53PageFileName(int index) { return numberedPageName("route53-list-resource-record-sets", index); }

// Cycles through four shapes of record by n % 5, where n runs on over all pages: an alias, a
// weighted record, a long text, and for the remainders 3 and 4 a plain record with two values.
std::vector<std::string> listResourceRecordSetsPages(int pages, int recordsPerPage) {
    static const char* const types[] = {"A",   "AAAA", "CAA", "CNAME", "DS",    "HTTPS", "MX",   "NAPTR", "NS",
                                        "PTR", "SOA",  "SPF", "SRV",   "SSHFP", "SVCB",  "TLSA", "TXT"};
    // Starting at 10000 keeps the number at five digits for the first 90000 records, so names
    // ascend as text too.
    auto name = [](int n) { return "host-" + std::to_string(10000 + n) + ".bench.example.com."; };
    // 250 characters stay under the 255 that DNS allows for one character string.
    const std::string longText(250, 'x');
    std::vector<std::string> out;
    int n = 0;
    for (int page = 0; page < pages; ++page) {
        std::string xml = "<?xml version=\"1.0\"?>\n<ListResourceRecordSetsResponse "
                          "xmlns=\"https://route53.amazonaws.com/doc/2013-04-01/\"><ResourceRecordSets>";
        for (int i = 0; i < recordsPerPage; ++i, ++n) {
            xml += "<ResourceRecordSet><Name>" + name(n) + "</Name>";
            switch (n % 5) {
                case 0:  // an alias to a load balancer
                    xml += "<Type>A</Type><AliasTarget><HostedZoneId>Z35SXDOTRQ7X7K</HostedZoneId><DNSName>"
                           "dualstack.bench-lb-" + std::to_string(n) + ".us-east-1.elb.amazonaws.com.</DNSName>"
                           "<EvaluateTargetHealth>false</EvaluateTargetHealth></AliasTarget>";
                    break;
                case 1:  // a weighted set
                    // The remainder by 250 keeps the last octet valid, so addresses repeat after
                    // 250 numbers, while the set identifier stays unique.
                    xml += "<Type>A</Type><SetIdentifier>blue-" + std::to_string(n) + "</SetIdentifier><Weight>" +
                           std::to_string(n % 100) + "</Weight><TTL>60</TTL><ResourceRecords><ResourceRecord><Value>"
                           "192.0.2." + std::to_string(n % 250) + "</Value></ResourceRecord></ResourceRecords>";
                    break;
                case 2:  // a two-string TXT of 500 characters
                    xml += "<Type>TXT</Type><TTL>300</TTL><ResourceRecords><ResourceRecord><Value>\"" + longText +
                           "\" \"" + longText + "\"</Value></ResourceRecord></ResourceRecords>";
                    break;
                default: {  // every type in turn, with two values
                    // The table has 17 entries, which shares no factor with the cycle of 5, so
                    // each type comes up here in time. n = 3 gives CNAME, n = 4 gives DS and n = 8
                    // gives NS.
                    const std::string type = types[n % 17];
                    xml += "<Type>" + type + "</Type><TTL>" + std::to_string(300 + n) + "</TTL><ResourceRecords>";
                    for (int v = 0; v < 2; ++v)
                        xml += "<ResourceRecord><Value>" + type + "-value-" + std::to_string(n) + "-" + std::to_string(v) +
                               ".bench.example.com.</Value></ResourceRecord>";
                    xml += "</ResourceRecords>";
                }
            }
            xml += "</ResourceRecordSet>";
        }
        xml += "</ResourceRecordSets>";
        // n already points past this page, so the name is that of the first record on the next
        // one. With 300 per page, the first page ends at n = 300 and names host-10300. As 300 % 5
        // is 0, that record is an alias of type A, in line with the type given here.
        if (page + 1 < pages) {
            xml += "<IsTruncated>true</IsTruncated><NextRecordName>" + name(n) +
                   "</NextRecordName><NextRecordType>A</NextRecordType>";
        } else {
            xml += "<IsTruncated>false</IsTruncated>";
        }
        xml += "<MaxItems>" + std::to_string(recordsPerPage) + "</MaxItems></ListResourceRecordSetsResponse>";
        out.push_back(std::move(xml));
    }
    return out;
}

// Every value follows from n without random draws, and the different remainders vary the optional
// parts. Text is inserted unescaped, so constants with special characters are written as entities.
std::vector<std::string> describeDBInstancesPages(int pages, int instancesPerPage) {
    static const char* const engines[] = {"postgres", "mysql", "mariadb", "oracle-ee", "sqlserver-se"};
    static const char* const statuses[] = {"available", "stopped", "creating", "modifying", "backing-up"};
    static const char* const classes[] = {"db.t3.micro", "db.r6g.large", "db.m5d.2xlarge", "db.t4g.medium"};
    std::vector<std::string> out;
    int n = 0;
    for (int page = 0; page < pages; ++page) {
        std::string xml = "<DescribeDBInstancesResponse xmlns=\"http://rds.amazonaws.com/doc/2014-10-31/\">\n"
                          "  <DescribeDBInstancesResult>\n    <DBInstances>\n";
        for (int i = 0; i < instancesPerPage; ++i, ++n) {
            const std::string id = "db-" + std::to_string(100000 + n);
            // Engine and status below both use n % 5, so they move together: postgres is always
            // available and mariadb always creating.
            const std::string engine = engines[n % 5];
            const std::string zone = std::string("eu-west-1") + static_cast<char>('a' + n % 3);
            xml += "      <DBInstance>\n";
            xml += "        <DBInstanceIdentifier>" + id + "</DBInstanceIdentifier>\n";
            xml += "        <DBInstanceClass>" + std::string(classes[n % 4]) + "</DBInstanceClass>\n";
            xml += "        <Engine>" + engine + "</Engine>\n";
            xml += "        <DBInstanceStatus>" + std::string(statuses[n % 5]) + "</DBInstanceStatus>\n";
            xml += "        <MasterUsername>admin</MasterUsername>\n";
            // Every fourth instance has no database name, so readers meet the missing element.
            if (n % 4 != 0) xml += "        <DBName>app_" + std::to_string(n) + "</DBName>\n";
            // The remainder 2 is the status creating, and such an instance has no endpoint yet.
            // Reordering the statuses means changing this number as well.
            if (n % 5 != 2) {
                xml += "        <Endpoint>\n          <Address>" + id + ".c9akciq32.eu-west-1.rds.amazonaws.com</Address>\n"
                       "          <Port>" + std::string(engine == "postgres" ? "5432" : "3306") + "</Port>\n"
                       "          <HostedZoneId>Z29XKXDKYMONMX</HostedZoneId>\n        </Endpoint>\n";
            }
            xml += "        <AllocatedStorage>" + std::to_string(20 + n % 500) + "</AllocatedStorage>\n";
            // A fixed first digit joined to one computed digit keeps each part at two digits:
            // months 01 to 09, days 10 to 19, hours 00 to 09. n = 13 gives 2025-05-13 and hour 03.
            xml += "        <InstanceCreateTime>2025-0" + std::to_string(1 + n % 9) + "-1" + std::to_string(n % 10) +
                   "T0" + std::to_string(n % 10) + ":15:30.123Z</InstanceCreateTime>\n";
            xml += "        <PreferredBackupWindow>03:00-03:30</PreferredBackupWindow>\n"
                   "        <BackupRetentionPeriod>7</BackupRetentionPeriod>\n"
                   "        <DBSecurityGroups/>\n        <VpcSecurityGroups>\n"
                   "          <VpcSecurityGroupMembership><VpcSecurityGroupId>sg-0" + std::to_string(n % 97) +
                   "</VpcSecurityGroupId><Status>active</Status></VpcSecurityGroupMembership>\n        </VpcSecurityGroups>\n"
                   "        <DBParameterGroups>\n          <DBParameterGroup><DBParameterGroupName>default." + engine +
                   "</DBParameterGroupName><ParameterApplyStatus>in-sync</ParameterApplyStatus></DBParameterGroup>\n"
                   "        </DBParameterGroups>\n";
            xml += "        <AvailabilityZone>" + zone + "</AvailabilityZone>\n";
            xml += "        <DBSubnetGroup>\n          <DBSubnetGroupName>main</DBSubnetGroupName>\n"
                   "          <DBSubnetGroupDescription>Main &amp; only</DBSubnetGroupDescription>\n"
                   "          <VpcId>vpc-0" + std::to_string(n % 7) + "</VpcId>\n"
                   "          <SubnetGroupStatus>Complete</SubnetGroupStatus>\n          <Subnets>\n";
            for (int s = 0; s < 3; ++s) {
                xml += "            <Subnet><SubnetIdentifier>subnet-0" + std::to_string(s) +
                       "</SubnetIdentifier><SubnetAvailabilityZone><Name>eu-west-1" + static_cast<char>('a' + s) +
                       "</Name></SubnetAvailabilityZone><SubnetOutpost/><SubnetStatus>Active</SubnetStatus></Subnet>\n";
            }
            xml += "          </Subnets>\n        </DBSubnetGroup>\n";
            xml += "        <PreferredMaintenanceWindow>sun:05:00-sun:05:30</PreferredMaintenanceWindow>\n";
            xml += "        <PendingModifiedValues/>\n";
            xml += "        <MultiAZ>" + std::string(n % 3 == 0 ? "true" : "false") + "</MultiAZ>\n";
            xml += "        <EngineVersion>" + std::to_string(8 + n % 8) + "." + std::to_string(n % 40) + "</EngineVersion>\n";
            xml += "        <AutoMinorVersionUpgrade>true</AutoMinorVersionUpgrade>\n"
                   "        <ReadReplicaDBInstanceIdentifiers/>\n"
                   "        <LicenseModel>general-public-license</LicenseModel>\n"
                   "        <PubliclyAccessible>false</PubliclyAccessible>\n";
            xml += "        <StorageType>" + std::string(n % 2 ? "gp3" : "gp2") + "</StorageType>\n";
            xml += "        <DbInstancePort>0</DbInstancePort>\n        <StorageEncrypted>true</StorageEncrypted>\n";
            xml += "        <DbiResourceId>db-ABCDEFGHIJKLMNOP" + std::to_string(n) + "</DbiResourceId>\n";
            xml += "        <DBInstanceArn>arn:aws:rds:eu-west-1:123456789012:db:" + id + "</DBInstanceArn>\n";
            xml += "        <TagList>\n";
            // One to four tags. The one with an entity, quotes and a UTF-8 letter is the third, so
            // it appears only when n % 4 is 2 or 3.
            for (int t = 0; t < 1 + n % 4; ++t) {
                xml += "          <Tag><Key>" + std::string(t == 0 ? "Name" : "team-" + std::to_string(t)) +
                       "</Key><Value>" + (t == 2 ? std::string("R&amp;D \"db\" caf\xc3\xa9") : id) + "</Value></Tag>\n";
            }
            xml += "        </TagList>\n";
            xml += "        <CustomerOwnedIpEnabled>false</CustomerOwnedIpEnabled>\n"
                   "        <BackupTarget>region</BackupTarget>\n        <NetworkType>IPV4</NetworkType>\n"
                   "        <StorageThroughput>0</StorageThroughput>\n        <CertificateDetails><CAIdentifier>rds-ca-rsa2048-g1"
                   "</CAIdentifier><ValidTill>2026-05-01T12:00:00Z</ValidTill></CertificateDetails>\n";
            xml += "      </DBInstance>\n";
        }
        xml += "    </DBInstances>\n";
        // The marker names the following page and is missing on the last.
        if (page + 1 < pages) xml += "    <Marker>marker-" + std::to_string(page + 1) + "</Marker>\n";
        xml += "  </DescribeDBInstancesResult>\n  <ResponseMetadata>\n    <RequestId>5e6f7a8b-0000-4000-8000-" +
               std::to_string(100000000000 + page) + "</RequestId>\n  </ResponseMetadata>\n</DescribeDBInstancesResponse>\n";
        out.push_back(std::move(xml));
    }
    return out;
}

// Writes events in cycles of eight that imitate one Lambda invocation each. If events is not a
// multiple of eight, the last invocation simply breaks off without its END or REPORT.
std::string logEventsPage(int events) {
    Rng rng(0x5eed1095ull);
    static const std::array<std::string_view, 6> kPaths = {"/orders", "/orders/{id}", "/customers/{id}/cart",
                                                           "/health", "/payments/refund", "/search?q=caf\u00e9"};
    static const std::array<std::string_view, 4> kLevels = {"INFO", "INFO", "WARN", "ERROR"};
    std::string out;
    out.reserve(static_cast<size_t>(events) * 200);
    out += "{\"events\":[";
    // A Lambda function's stream: START, some application lines (plain, JSON with escaped quotes,
    // a stack trace with tabs and newlines, UTF-8), END and REPORT per invocation.
    long long timestamp = 1733000000000LL;
    std::string requestId;
    for (int i = 0; i < events; ++i) {
        if (i) out += ',';
        // A step may be 0, so neighbouring events can share a timestamp, but time never runs
        // backwards.
        timestamp += rng.range(0, 40);
        const int phase = i % 8;
        // The id is drawn only at the start of a cycle and lives outside the loop, so all eight
        // events of an invocation name the same request.
        if (phase == 0) {
            requestId = rng.hex(8) + "-" + rng.hex(4) + "-" + rng.hex(4) + "-" + rng.hex(4) + "-" + rng.hex(12);
        }
        std::string message;
        switch (phase) {
        case 0: message = "START RequestId: " + requestId + " Version: $LATEST\n"; break;
        case 6: message = "END RequestId: " + requestId + "\n"; break;
        case 7:
            message = "REPORT RequestId: " + requestId + "\tDuration: " + std::to_string(rng.range(1, 900)) + "." +
                      std::to_string(rng.range(10, 99)) + " ms\tBilled Duration: " + std::to_string(rng.range(1, 900)) +
                      " ms\tMemory Size: 512 MB\tMax Memory Used: " + std::to_string(rng.range(60, 500)) + " MB\t\n";
            break;
        case 3:
            // Here the message is itself JSON. Its quotes are escaped later together with the
            // rest, so a reader must decode twice to reach the fields.
            message = "{\"level\":\"" + std::string(rng.pick(kLevels)) + "\",\"requestId\":\"" + requestId +
                      "\",\"path\":\"" + std::string(rng.pick(kPaths)) + "\",\"status\":" +
                      std::to_string(rng.chance(90) ? 200 : 502) + ",\"latencyMs\":" + std::to_string(rng.range(1, 900)) +
                      ",\"user\":\"Zo\u00eb M\u00fcller\"}\n";
            break;
        case 5:
            // One in five shows a stack trace and leaves the switch inside the if. The others fall
            // through to the ordinary application line.
            if (rng.chance(20)) {
                message = "[ERROR] KeyError: 'customerId'\nTraceback (most recent call last):\n\tFile \"/var/task/app.py\", "
                          "line " + std::to_string(rng.range(10, 400)) + ", in handler\n\t\treturn orders[event[\"id\"]]\n";
                break;
            }
            [[fallthrough]];
        default:
            message = "[" + std::string(rng.pick(kLevels)) + "]\t2024-12-01T" + std::to_string(10 + rng.range(0, 9)) + ":" +
                      std::to_string(10 + rng.range(0, 49)) + ":" + std::to_string(10 + rng.range(0, 49)) + "." +
                      std::to_string(rng.range(100, 999)) + "Z\t" + requestId + "\tprocessed order " + rng.alnumUpper(10) +
                      " for customer " + std::to_string(rng.range(1000, 99999)) + " in " + std::to_string(rng.range(1, 90)) +
                      " ms\n";
        }
        // The single place where messages are escaped; the cases above build them as plain text.
        // Escaping there too would double the backslashes. Ingestion is always at least 50 ms
        // after the event.
        out += "{\"timestamp\":" + std::to_string(timestamp) + ",\"message\":\"" + escapeJson(message) +
               "\",\"ingestionTime\":" + std::to_string(timestamp + rng.range(50, 2000)) + "}";
    }
    out += "],\"nextForwardToken\":\"f/3864" + rng.hex(40) + "/s\",\"nextBackwardToken\":\"b/3864" + rng.hex(40) +
           "/s\"}";
    return out;
}
std::string rdsPageFileName(int index) { return numberedPageName("rds-describe-db-instances", index); }

std::string ssmPageFileName(int index) { return numberedPageName("ssm-describe-parameters", index, "json"); }
std::string ecrImagesPageFileName(int index) { return numberedPageName("ecr-describe-images", index, "json"); }

// Derives each image from its number over all pages, without random draws. The raw string literals
// keep the JSON readable, as its quotes need no backslashes.
std::vector<std::string> describeImagesPages(int pages, int imagesPerPage) {
    static const char* const statuses[] = {"COMPLETE", "IN_PROGRESS", "FAILED", "ACTIVE", "SCAN_ELIGIBILITY_EXPIRED"};
    std::vector<std::string> answers;
    for (int page = 0; page < pages; ++page) {
        std::string body = R"({"imageDetails":[)";
        for (int i = 0; i < imagesPerPage; ++i) {
            const int n = page * imagesPerPage + i;
            char digest[80];
            // The products with unsigned factors wrap at 32 bits, and each is padded to 16 digits,
            // which makes the 64 hex digits of a SHA-256 digest. The last part alone already
            // differs for every n, so no two images share a digest.
            std::snprintf(digest, sizeof digest, "sha256:%016x%016x%016x%016x", n * 2654435761u, n * 40503u + 7,
                          n * 2246822519u, n ^ 0x5bd1e995);
            if (i) body += ',';
            body += R"({"registryId":"123456789012","repositoryName":"services/checkout-api","imageDigest":")" +
                    std::string(digest) + R"(","imageTags":[)";
            // Zero to three tags, so every fourth image is untagged with an empty list. n = 7 gets
            // v1.7.0, sha-55433 and latest-2.
            for (int t = 0; t < n % 4; ++t) {
                if (t) body += ',';
                body += t == 0 ? "\"v1." + std::to_string(n) + ".0\"" : t == 1 ? "\"sha-" + std::to_string(n * 7919) + "\"" : "\"latest-" + std::to_string(t) + "\"";
            }
            // The size is computed as long long, since it passes the int range at around 300
            // images. The two times are int sums, and the pull time is the first to reach the
            // limit: n may go up to 70418. Pulls are missing for every third image and otherwise
            // fall after the push, as 5400 seconds per image outgrow 3600.
            body += R"(],"imageSizeInBytes":)" + std::to_string(20000000LL + static_cast<long long>(n) * 7340033LL) +
                    R"(,"imagePushedAt":)" + std::to_string(1767225600 + n * 3600) + ".123" +
                    (n % 3 ? R"(,"lastRecordedPullTime":)" + std::to_string(1767225600 + n * 5400) + ".5" : std::string()) +
                    R"(,"imageScanStatus":{"status":")" + statuses[n % 5] + R"(","description":"The scan was completed successfully."})";
            // The remainder 0 is the status COMPLETE, so only images with a finished scan have a
            // summary.
            if (n % 5 == 0)
                body += R"(,"imageScanFindingsSummary":{"imageScanCompletedAt":1767229200.0,"findingSeverityCounts":{"CRITICAL":)" +
                        std::to_string(n % 3) + R"(,"HIGH":)" + std::to_string(n % 7) + R"(,"MEDIUM":12,"LOW":31,"INFORMATIONAL":4}})";
            body += std::string(R"(,"imageManifestMediaType":")") +
                    (n % 2 ? "application/vnd.oci.image.manifest.v1+json" : "application/vnd.docker.distribution.manifest.v2+json") +
                    R"(","artifactMediaType":"application/vnd.docker.container.image.v1+json"})";
        }
        body += "]";
        if (page + 1 < pages) body += R"(,"nextToken":"ukD72mdD/mC8b5xV3susmJzzaTgp3hKwR9nRUW1yZZ6dmHWiL5cp3U4Cc2bfcHbxHkPzoVj0qhNkdZFq)" + std::to_string(page) + "\"";
        body += "}";
        answers.push_back(std::move(body));
    }
    return answers;
}

std::string costAndUsageFileName(int index) { return numberedPageName("ce-get-cost-and-usage", index, "json"); }

namespace {

// Builds one entry of ResultsByTime. total and groups must be finished JSON, because they are
// inserted as they are; leaving groups out gives an empty list. As Cost Explorer does it, the end
// date is the first day no longer counted.
std::string costPeriod(const std::string& start, const std::string& end, const std::string& total, bool estimated,
                       const std::string& groups = {}) {
    return R"({"TimePeriod":{"Start":")" + start + R"(","End":")" + end + R"("},"Total":)" + total +
           R"(,"Groups":[)" + groups + R"(],"Estimated":)" + (estimated ? "true" : "false") + "}";
}

// The amount stays a string, as in the real service, so all its decimals survive.
std::string unblended(const std::string& amount) {
    return R"({"UnblendedCost":{"Amount":")" + amount + R"(","Unit":"USD"}})";
}

// grouped only fills in the group definition. The caller has to pass periods with groups to match,
// as nothing here compares the two.
std::string costAnswer(const std::string& periods, bool grouped = false) {
    return std::string(R"({"GroupDefinitions":[)") + (grouped ? R"({"Type":"DIMENSION","Key":"SERVICE"})" : "") +
           R"(],"ResultsByTime":[)" + periods + R"(],"DimensionValueAttributes":[]})";
}

}  // namespace

// Returns five answers whose order sets their file numbers: the month so far, the same days of the
// month before, that whole month, the costs by service, and 31 single days.
std::vector<std::string> costAndUsageAnswers(int serviceGroups) {
    std::vector<std::string> answers;
    answers.push_back(costAnswer(costPeriod("2026-03-01", "2026-03-16", unblended("48213.4471930275"), true)));
    answers.push_back(costAnswer(costPeriod("2026-02-01", "2026-02-16", unblended("45120.0083211"), false)));
    answers.push_back(costAnswer(costPeriod("2026-02-01", "2026-03-01", unblended("90377.9120441187"), false)));
    static const char* const families[] = {"Amazon Elastic Compute Cloud - Compute", "Amazon Simple Storage Service",
                                           "AWS Lambda", "Amazon Relational Database Service", "Amazon CloudFront",
                                           "Amazon DynamoDB", "AmazonCloudWatch", "Amazon Route 53",
                                           "AWS Key Management Service", "Amazon Elastic Load Balancing"};
    std::string groups;
    for (int i = 0; i < serviceGroups; ++i) {
        if (i) groups += ',';
        // Mostly real costs, some tiny amounts and credits that the dashboard leaves out.
        const std::string amount = i % 17 == 0   ? "-" + std::to_string(i) + ".25"
                                   : i % 11 == 0 ? "0.0000004521"
                                                 : std::to_string((i * 7919) % 50000) + "." + std::to_string(1000 + i);
        // The delimiter x is needed because the text holds a closing parenthesis followed by a
        // quote, which would end a plain raw string. The number in the name keeps the keys
        // distinct, as there are only ten families.
        groups += R"({"Keys":[")" + std::string(families[i % 10]) + " (" + std::to_string(i) + R"x()"],"Metrics":)x" +
                  unblended(amount) + "}";
    }
    // Total is an empty object here, because the amounts are in the groups.
    answers.push_back(costAnswer(costPeriod("2026-03-01", "2026-03-16", "{}", true, groups), true));
    std::string days;
    for (int i = 0; i < 31; ++i) {
        char start[16];
        char end[16];
        // i = 15 gives 13 + 15 = 28 February, and i = 16 gives 16 - 15 = 1 March.
        const int day = i < 16 ? 13 + i : i - 15;  // 13 February to 15 March 2026
        const int month = i < 16 ? 2 : 3;
        std::snprintf(start, sizeof start, "2026-%02d-%02d", month, day);
        // The end is the following day. Only i = 15 crosses the month, because February 2026 has
        // 28 days, so its end is set to 1 March by hand.
        std::snprintf(end, sizeof end, "2026-%02d-%02d", i == 15 ? 3 : month, i == 15 ? 1 : day + 1);
        if (i) days += ',';
        // Only the last two days, i = 29 and 30, are marked as estimated. Amounts move between
        // 2900 and 3299.
        days += costPeriod(start, end, unblended(std::to_string(2900 + (i * 37) % 400) + ".1734921"), i > 28);
    }
    answers.push_back(costAnswer(days));
    return answers;
}

std::vector<std::string> describeParametersPages(int pages, int parametersPerPage) {
    Rng rng(0x55a9a3e7ull);
    static constexpr std::array<std::string_view, 3> kTypes = {"String", "StringList", "SecureString"};
    static constexpr std::array<std::string_view, 4> kTiers = {"Standard", "Standard", "Advanced", "Intelligent-Tiering"};
    static constexpr std::array<std::string_view, 5> kApps = {"orders", "billing", "search", "caf\u00e9", "edge"};
    static constexpr std::array<std::string_view, 4> kDescriptions = {
        "Connection string for the \"primary\" database", "Feature flags, comma separated",
        "API key rotated every 90 days \u2014 do not share", "Path C:\\deploy\\config\tprod"};
    std::vector<std::string> out;
    int n = 0;
    for (int page = 0; page < pages; ++page) {
        std::string json = "{\"Parameters\":[";
        for (int i = 0; i < parametersPerPage; ++i, ++n) {
            // The type goes round by number and is not drawn, so every third parameter is a
            // SecureString, the only type that gets a KeyId below.
            const std::string_view type = kTypes[static_cast<size_t>(n) % kTypes.size()];
            // The name goes into the JSON twice without escaping, so the words in kApps must not
            // contain quotes or backslashes. The number counts over all pages and keeps names
            // unique.
            const std::string name = "/" + std::string(rng.pick(kApps)) + "/prod/setting-" + std::to_string(1000 + n);
            if (i > 0) json += ',';
            json += "{\"ARN\":\"arn:aws:ssm:eu-west-1:123456789012:parameter" + name + "\"";
            json += ",\"Name\":\"" + name + "\",\"Type\":\"" + std::string(type) + "\"";
            if (type == "SecureString") json += ",\"KeyId\":\"alias/aws/ssm\"";
            json += ",\"LastModifiedDate\":" + std::to_string(1733000000 + rng.range(0, 9000000)) + "." +
                    std::to_string(rng.range(100, 999));
            json += ",\"LastModifiedUser\":\"arn:aws:iam::123456789012:user/deploy-" + rng.hex(6) + "\"";
            // Missing for about 30 percent. The texts hold quotes, backslashes and a tab, so they
            // need the escaping.
            if (rng.chance(70)) json += ",\"Description\":\"" + escapeJson(rng.pick(kDescriptions)) + "\"";
            if (rng.chance(20)) json += ",\"AllowedPattern\":\"" + escapeJson("^[a-zA-Z0-9_.\\-]+$") + "\"";
            json += ",\"Version\":" + std::to_string(rng.range(1, 40));
            json += ",\"Tier\":\"" + std::string(rng.pick(kTiers)) + "\",\"Policies\":[],\"DataType\":\"text\"}";
        }
        json += "]";
        if (page + 1 < pages) json += ",\"NextToken\":\"AAEAA" + rng.alnumUpper(120) + "\"";
        json += "}";
        out.push_back(std::move(json));
    }
    return out;
}

std::string sqsReceiveFileName(int index) {
    char name[64];
    std::snprintf(name, sizeof name, "sqs-receive-message-%02d.json", index + 1);
    return name;
}

// Produces three related sets in one pass: the queue list, one attributes answer per queue in the
// same order as the URLs, and the receive answers. Position i in attributes therefore belongs to
// URL i in listQueues.
SqsAnswers sqsAnswers(int queues, int receives, int messagesPerReceive) {
    Rng rng(0x5a5a1e2bull);
    static constexpr std::array<std::string_view, 5> kQueueApps = {"orders", "billing", "search", "cafe", "edge"};
    SqsAnswers out;
    out.listQueues = "{\"QueueUrls\":[";
    for (int i = 0; i < queues; ++i) {
        // Every seventh queue, beginning with the first, is a FIFO queue. The suffix is kept out
        // of name, since the dead-letter queue is named after the bare name.
        const bool fifo = i % 7 == 0;
        const std::string name = std::string(rng.pick(kQueueApps)) + "-" + std::to_string(i);
        const std::string queue = name + (fifo ? ".fifo" : "");
        if (i > 0) out.listQueues += ',';
        out.listQueues += "\"https://sqs.eu-west-1.amazonaws.com/123456789012/" + queue + "\"";
        const long created = 1733000000L + rng.range(0, 9000000);
        std::string a = "{\"Attributes\":{";
        a += "\"QueueArn\":\"arn:aws:sqs:eu-west-1:123456789012:" + queue + "\"";
        // SQS returns attribute values as strings, numbers and booleans included, hence the quotes
        // around each of them.
        a += ",\"ApproximateNumberOfMessages\":\"" + std::to_string(rng.range(0, 250000)) + "\"";
        a += ",\"ApproximateNumberOfMessagesNotVisible\":\"" + std::to_string(rng.range(0, 500)) + "\"";
        a += ",\"ApproximateNumberOfMessagesDelayed\":\"" + std::to_string(rng.range(0, 20)) + "\"";
        a += ",\"CreatedTimestamp\":\"" + std::to_string(created) + "\"";
        // Counted from the creation time, so a queue is never modified before it exists.
        a += ",\"LastModifiedTimestamp\":\"" + std::to_string(created + rng.range(0, 100000)) + "\"";
        a += ",\"VisibilityTimeout\":\"" + std::to_string(rng.range(0, 43200)) + "\"";
        a += ",\"MaximumMessageSize\":\"" + std::to_string(1024 * rng.range(1, 256)) + "\"";
        a += ",\"MessageRetentionPeriod\":\"" + std::to_string(rng.range(60, 1209600)) + "\"";
        a += ",\"DelaySeconds\":\"" + std::to_string(rng.range(0, 900)) + "\"";
        a += ",\"ReceiveMessageWaitTimeSeconds\":\"" + std::to_string(rng.range(0, 20)) + "\"";
        a += ",\"SqsManagedSseEnabled\":\"true\"";
        if (rng.chance(30))
            a += ",\"RedrivePolicy\":\"" +
                 escapeJson("{\"deadLetterTargetArn\":\"arn:aws:sqs:eu-west-1:123456789012:" + name +
                            "-dlq\",\"maxReceiveCount\":" + std::to_string(rng.range(1, 10)) + "}") +
                 "\"";
        if (rng.chance(20))
            a += ",\"Policy\":\"" +
                 escapeJson("{\"Version\":\"2012-10-17\",\"Statement\":[{\"Effect\":\"Allow\",\"Principal\":\"*\","
                            "\"Action\":\"sqs:SendMessage\",\"Resource\":\"arn:aws:sqs:eu-west-1:123456789012:" +
                            queue + "\"}]}") +
                 "\"";
        if (fifo) {
            a += ",\"FifoQueue\":\"true\",\"ContentBasedDeduplication\":\"" +
                 std::string(rng.chance(50) ? "true" : "false") +
                 "\",\"DeduplicationScope\":\"queue\",\"FifoThroughputLimit\":\"perQueue\"";
        }
        a += "}}";
        out.attributes.push_back(std::move(a));
    }
    out.listQueues += "]}";

    static constexpr std::array<std::string_view, 4> kNotes = {
        "Deliver to \"dock 4\"", "caf\u00e9 cr\u00e8me \u2014 \U0001F600", "C:\\exports\\daily\tfile", "plain"};
    for (int r = 0; r < receives; ++r) {
        std::string page = "{\"Messages\":[";
        for (int m = 0; m < messagesPerReceive; ++m) {
            // Bodies from a few bytes to SQS's largest, 256 KB: the first of each answer at the
            // largest, the others spread evenly over the orders of magnitude between (most messages
            // are small, a few are large).
            const double spread = static_cast<double>(rng.range(0, 1000000)) / 1e6;
            // The exponent spreads sizes evenly over a logarithmic scale: a spread of 0 gives 16
            // bytes, 0.5 gives 2047 and 1 gives 262080. The first message skips the formula, but
            // its draw has already been made.
            const int target = m == 0 ? 262144 - 64 : static_cast<int>(16.0 * std::pow((262144.0 - 64.0) / 16.0, spread));
            std::string body = "{\"orderId\":" + std::to_string(r * 100 + m) + ",\"lines\":[";
            // Adds whole lines, so the body ends a little above target. A line takes at most 52
            // bytes in UTF-8 and the closing text 4, so the excess is at most 55 and fits the 64
            // bytes held back above. A longer entry in kNotes would use up that margin.
            while (static_cast<int>(body.size()) < target) {
                body += "{\"sku\":\"" + rng.alnumUpper(10) + "\",\"note\":\"" + std::string(rng.pick(kNotes)) + "\"},";
            }
            // Every line ends in a comma, so an empty object closes the list.
            body += "{}]}";
            const long sent = 1733000000000L + rng.range(0, 900000000);
            if (m > 0) page += ',';
            page += "{\"MessageId\":\"" + rng.hex(8) + "-" + rng.hex(4) + "-" + rng.hex(4) + "-" + rng.hex(4) + "-" +
                    rng.hex(12) + "\"";
            page += ",\"ReceiptHandle\":\"AQEB" + rng.alnumUpper(300) + "\"";
            // Drawn like the ids and not computed from the body.
            page += ",\"MD5OfBody\":\"" + rng.hex(32) + "\"";
            // The size limit applies to the body before this step; escaping makes the text in the
            // answer longer.
            page += ",\"Body\":\"" + escapeJson(body) + "\"";
            page += ",\"Attributes\":{\"SenderId\":\"AIDA" + rng.alnumUpper(17) + "\",\"ApproximateFirstReceiveTimestamp\":\"" +
                    std::to_string(sent + 1500) + "\",\"ApproximateReceiveCount\":\"" + std::to_string(rng.range(1, 9)) +
                    "\",\"SentTimestamp\":\"" + std::to_string(sent) + "\"}}";
        }
        page += "]}";
        out.receives.push_back(std::move(page));
    }
    return out;
}

// Builds every answer with the default arguments and writes one file each. Files of the same name
// are replaced and others are left alone, so after a change to fewer pages the old higher numbers
// remain in the directory.
void writeRecordedPages(const std::string& dir) {
    // Creates missing parent directories too and accepts an existing one. It has to come first,
    // since opening a file does not create its directory.
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& name, const std::string& bytes) {
        const std::string path = dir + "/" + name;
        // Binary mode keeps the bytes as built; text mode would turn newlines into two characters
        // on Windows.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Covers a failed open as well, because a stream that did not open stays in the failed
        // state through the write. The exception ends the run and leaves the files written so far.
        if (!out) throw std::runtime_error("cannot write " + path);
    };
    const std::vector<std::string> pages = describeInstancesPages();
    for (size_t i = 0; i < pages.size(); ++i) write(ec2PageFileName(static_cast<int>(i)), pages[i]);
    write(kDynamoScanFileName, dynamoScanPage());
    const std::vector<std::string> scanPages = dynamoScanPages();
    for (size_t i = 0; i < scanPages.size(); ++i) write(dynamoScanPageFileName(static_cast<int>(i)), scanPages[i]);
    const std::vector<std::string> browserPages = dynamoBrowserScanPages();
    for (size_t i = 0; i < browserPages.size(); ++i)
        write(dynamoBrowserPageFileName(static_cast<int>(i)), browserPages[i]);
    write(kLogEventsFileName, logEventsPage());
    const std::vector<std::string> s3Pages = listObjectsV2Pages();
    for (size_t i = 0; i < s3Pages.size(); ++i) write(s3PageFileName(static_cast<int>(i)), s3Pages[i]);
    const std::vector<std::string> rdsPages = describeDBInstancesPages();
    for (size_t i = 0; i < rdsPages.size(); ++i) write(rdsPageFileName(static_cast<int>(i)), rdsPages[i]);
    const std::vector<std::string> iamPages = listPoliciesPages();
    for (size_t i = 0; i < iamPages.size(); ++i) write(iamPageFileName(static_cast<int>(i)), iamPages[i]);
    const std::vector<std::string> route53Pages = listResourceRecordSetsPages();
    for (size_t i = 0; i < route53Pages.size(); ++i)
        write(route53PageFileName(static_cast<int>(i)), route53Pages[i]);
    const std::vector<std::string> ssmPages = describeParametersPages();
    for (size_t i = 0; i < ssmPages.size(); ++i) write(ssmPageFileName(static_cast<int>(i)), ssmPages[i]);
    const std::vector<std::string> ecrPages = describeImagesPages();
    for (size_t i = 0; i < ecrPages.size(); ++i) write(ecrImagesPageFileName(static_cast<int>(i)), ecrPages[i]);
    const std::vector<std::string> costAnswers = costAndUsageAnswers();
    for (size_t i = 0; i < costAnswers.size(); ++i) write(costAndUsageFileName(static_cast<int>(i)), costAnswers[i]);
    // Takes the directory and not a list of pages, so it is called after the directory has been
    // created.
    writeSNSPages(dir);
    const SqsAnswers sqs = sqsAnswers();
    write(kSqsListQueuesFileName, sqs.listQueues);
    std::string lines;
    // One answer per line in a single file. This works because the attribute answers contain no
    // newline of their own, and line i belongs to queue i of the list.
    for (const std::string& answer : sqs.attributes) lines += answer + "\n";
    write(kSqsAttributesFileName, lines);
    for (size_t i = 0; i < sqs.receives.size(); ++i) write(sqsReceiveFileName(static_cast<int>(i)), sqs.receives[i]);
}

}  // namespace pelko::bench
