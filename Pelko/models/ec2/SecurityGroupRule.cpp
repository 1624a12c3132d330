/*
 * Turns one security group rule record into the texts a rule table shows: type, protocol, port
 * range and source. SecurityGroupRule::from reads the raw members first, then picks the source,
 * and derives the labels last because they depend on the protocol and ports. TCP and UDP rules are
 * named by port, while ICMP rules reuse the two port fields as message type and code and are named
 * from the constant tables here. The tables are searched by value, so a number they lack falls
 * back to a text that shows the number or to a "Custom" name.
 */
#include "Pelko/models/ec2/SecurityGroupRule.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace pelko {

namespace {

// Used for TCP rules that cover exactly one port. The array size is part of the type, so adding an
// entry means raising the 13 as well.
constexpr std::array<std::pair<std::int64_t, std::string_view>, 13> kTcpPortNames{{
    {22, "SSH"},
    {25, "SMTP"},
    {53, "DNS (TCP)"},
    {80, "HTTP"},
    {110, "POP3"},
    {143, "IMAP"},
    {443, "HTTPS"},
    {993, "IMAPS"},
    {995, "POP3S"},
    {1433, "MSSQL"},
    {3306, "MYSQL/Aurora"},
    {3389, "RDP"},
    {5432, "PostgreSQL"},
}};

// ICMP and ICMPv6 message types and codes in words (IANA's names). A rule's from port is the ICMP
// type and its to port the code, each -1 for all of them.
struct IcmpCodeName {
    std::int64_t code;
    std::string_view name;
};

// One row of a type table. The span only points at a code table, so that table must have static
// storage, as the constexpr arrays below do.
struct IcmpTypeName {
    std::int64_t type;
    std::string_view name;
    // The codes a type defines beyond a single code 0; empty when 0 is its only code.
    std::span<const IcmpCodeName> codes;
};

constexpr IcmpCodeName kIcmpUnreachableCodes[] = {
    {0, "net unreachable"},
    {1, "host unreachable"},
    {2, "protocol unreachable"},
    {3, "port unreachable"},
    {4, "fragmentation needed and DF set"},
    {5, "source route failed"},
    {6, "destination network unknown"},
    {7, "destination host unknown"},
    {8, "source host isolated"},
    {9, "network administratively prohibited"},
    {10, "host administratively prohibited"},
    {11, "network unreachable for TOS"},
    {12, "host unreachable for TOS"},
    {13, "communication administratively prohibited"},
    {14, "host precedence violation"},
    {15, "precedence cutoff in effect"},
};
constexpr IcmpCodeName kIcmpRedirectCodes[] = {
    {0, "redirect for the network"},
    {1, "redirect for the host"},
    {2, "redirect for the TOS and network"},
    {3, "redirect for the TOS and host"},
};
// Codes need not be consecutive, as 0 and 16 show here, which is why lookups compare the code
// field and never use it as an index.
constexpr IcmpCodeName kIcmpRouterAdvertisementCodes[] = {
    {0, "normal router advertisement"},
    {16, "does not route common traffic"},
};
constexpr IcmpCodeName kIcmpTimeExceededCodes[] = {
    {0, "TTL exceeded in transit"},
    {1, "fragment reassembly time exceeded"},
};
constexpr IcmpCodeName kIcmpParameterProblemCodes[] = {
    {0, "pointer indicates the error"},
    {1, "missing a required option"},
    {2, "bad length"},
};

// The type numbers have gaps too (there is no 1, 2 or 7), so rows are found by their type field.
// An empty span makes code 0 add nothing to the name.
constexpr IcmpTypeName kIcmpTypes[] = {
    {0, "Echo Reply", {}},
    {3, "Destination Unreachable", kIcmpUnreachableCodes},
    {4, "Source Quench", {}},
    {5, "Redirect", kIcmpRedirectCodes},
    {6, "Alternate Host Address", {}},
    {8, "Echo Request", {}},
    {9, "Router Advertisement", kIcmpRouterAdvertisementCodes},
    {10, "Router Solicitation", {}},
    {11, "Time Exceeded", kIcmpTimeExceededCodes},
    {12, "Parameter Problem", kIcmpParameterProblemCodes},
    {13, "Timestamp", {}},
    {14, "Timestamp Reply", {}},
    {15, "Information Request", {}},
    {16, "Information Reply", {}},
    {17, "Address Mask Request", {}},
    {18, "Address Mask Reply", {}},
    {30, "Traceroute", {}},
    {31, "Datagram Conversion Error", {}},
    {32, "Mobile Host Redirect", {}},
    {33, "IPv6 Where-Are-You", {}},
    {34, "IPv6 I-Am-Here", {}},
    {35, "Mobile Registration Request", {}},
    {36, "Mobile Registration Reply", {}},
    {37, "Domain Name Request", {}},
    {38, "Domain Name Reply", {}},
    {39, "SKIP", {}},
    {40, "Photuris", {}},
    {42, "Extended Echo Request", {}},
    {43, "Extended Echo Reply", {}},
};

constexpr IcmpCodeName kIcmpv6UnreachableCodes[] = {
    {0, "no route to destination"},
    {1, "administratively prohibited"},
    {2, "beyond scope of source address"},
    {3, "address unreachable"},
    {4, "port unreachable"},
    {5, "source address failed ingress/egress policy"},
    {6, "reject route to destination"},
    {7, "error in source routing header"},
    {8, "headers too long"},
};
constexpr IcmpCodeName kIcmpv6TimeExceededCodes[] = {
    {0, "hop limit exceeded in transit"},
    {1, "fragment reassembly time exceeded"},
};
constexpr IcmpCodeName kIcmpv6ParameterProblemCodes[] = {
    {0, "erroneous header field"},
    {1, "unrecognized Next Header type"},
    {2, "unrecognized IPv6 option"},
    {3, "first fragment has incomplete header chain"},
};
constexpr IcmpCodeName kIcmpv6RouterRenumberingCodes[] = {
    {0, "router renumbering command"},
    {1, "router renumbering result"},
    {255, "sequence number reset"},
};

// ICMPv6 numbers its messages differently from ICMP: an echo request is 128 here and 8 in the
// table above. The two tables therefore can't be merged.
constexpr IcmpTypeName kIcmpv6Types[] = {
    {1, "Destination Unreachable", kIcmpv6UnreachableCodes},
    {2, "Packet Too Big", {}},
    {3, "Time Exceeded", kIcmpv6TimeExceededCodes},
    {4, "Parameter Problem", kIcmpv6ParameterProblemCodes},
    {128, "Echo Request", {}},
    {129, "Echo Reply", {}},
    {130, "Multicast Listener Query", {}},
    {131, "Multicast Listener Report", {}},
    {132, "Multicast Listener Done", {}},
    {133, "Router Solicitation", {}},
    {134, "Router Advertisement", {}},
    {135, "Neighbor Solicitation", {}},
    {136, "Neighbor Advertisement", {}},
    {137, "Redirect", {}},
    {138, "Router Renumbering", kIcmpv6RouterRenumberingCodes},
    {139, "Node Information Query", {}},
    {140, "Node Information Response", {}},
    {141, "Inverse Neighbor Discovery Solicitation", {}},
    {142, "Inverse Neighbor Discovery Advertisement", {}},
    {143, "Multicast Listener Report v2", {}},
    {144, "Home Agent Address Discovery Request", {}},
    {145, "Home Agent Address Discovery Reply", {}},
    {146, "Mobile Prefix Solicitation", {}},
    {147, "Mobile Prefix Advertisement", {}},
    {148, "Certification Path Solicitation", {}},
    {149, "Certification Path Advertisement", {}},
    {151, "Multicast Router Advertisement", {}},
    {152, "Multicast Router Solicitation", {}},
    {153, "Multicast Router Termination", {}},
    {155, "RPL Control Message", {}},
    {160, "Extended Echo Request", {}},
    {161, "Extended Echo Reply", {}},
};

// -1 and a missing port both stand for every type or code.
bool isAll(std::optional<std::int64_t> port) { return !port || *port == -1; }

// Builds the name from a concrete type and an optional code. For ICMP, type 3 with code 1 gives
// "Destination Unreachable: host unreachable", type 8 with code 0 gives "Echo Request", and type
// 200 with code 2 gives "ICMP type 200, code 2".
std::string icmpTypeName(bool v6, std::int64_t type, std::optional<std::int64_t> code) {
    // The two arrays differ in length and so in type; the explicit spans give both branches of the
    // conditional one common type.
    const std::span<const IcmpTypeName> types = v6 ? std::span<const IcmpTypeName>(kIcmpv6Types)
                                                   : std::span<const IcmpTypeName>(kIcmpTypes);
    const auto known = std::find_if(types.begin(), types.end(), [&](const IcmpTypeName& t) { return t.type == type; });
    if (known == types.end()) {
        std::string name = std::string(v6 ? "ICMPv6" : "ICMP") + " type " + std::to_string(type);
        // isAll is true for a missing code, so the dereference is reached only when a value
        // exists.
        if (!isAll(code)) name += ", code " + std::to_string(*code);
        return name;
    }
    std::string name(known->name);
    // The isAll test must come first, as it protects *code. Code 0 is dropped only for types
    // without a code table; for type 5 it carries meaning and gives "Redirect: redirect for the
    // network".
    if (isAll(code) || (known->codes.empty() && *code == 0)) return name;
    const auto codeName = std::find_if(known->codes.begin(), known->codes.end(),
                                       [&](const IcmpCodeName& c) { return c.code == *code; });
    if (codeName != known->codes.end()) return name + ": " + std::string(codeName->name);
    // Reached when the code is not in the type's table, for example type 8 with code 5, which
    // gives "Echo Request: code 5".
    return name + ": code " + std::to_string(*code);
}

// The fallback name when no well-known port applies. Protocols given by number end up as "Custom
// Protocol".
std::string customTypeName(std::string_view ipProtocol) {
    if (ipProtocol == "tcp") return "Custom TCP";
    if (ipProtocol == "udp") return "Custom UDP";
    return "Custom Protocol";
}

}  // namespace

// Expects the caller to have dealt with "-1" already, as from does; passed here it would come out
// as "Custom Protocol".
std::string SecurityGroupRule::ruleTypeName(std::string_view ipProtocol, std::optional<std::int64_t> fromPort,
                                            std::optional<std::int64_t> toPort) {
    // ICMP has to be split off before the port comparison, because its two values are a type and a
    // code: type 3 with code 3 is not a single port.
    if (isIcmpProtocol(ipProtocol)) {
        const bool v6 = isIcmpv6Protocol(ipProtocol);
        // With every type allowed the code says nothing more, so toPort is ignored.
        if (isAll(fromPort)) return v6 ? "All ICMP - IPv6" : "All ICMP - IPv4";
        return icmpTypeName(v6, *fromPort, toPort);
    }
    // Only a single-port rule can carry a service name: TCP 22 to 22 is "SSH", while 22 to 23 is
    // "Custom TCP". Both optionals are tested before they are read.
    if (fromPort && toPort && *fromPort == *toPort) {
        const std::int64_t port = *fromPort;
        if (ipProtocol == "tcp") {
            for (const auto& [knownPort, name] : kTcpPortNames) {
                if (knownPort == port) return std::string(name);
            }
        } else if (ipProtocol == "udp" && port == 53) {
            return "DNS (UDP)";
        }
    }
    return customTypeName(ipProtocol);
}

// Protocols without a label here are returned as received, so a rule for protocol "50" shows "50".
std::string SecurityGroupRule::protocolLabel(std::string_view ipProtocol) {
    if (ipProtocol == "-1") return "All";
    if (ipProtocol == "tcp") return "TCP";
    if (ipProtocol == "udp") return "UDP";
    if (ipProtocol == "icmp") return "ICMP";
    if (isIcmpv6Protocol(ipProtocol)) return "ICMPv6";
    return std::string(ipProtocol);
}

// Covers both ICMP families; callers that need to tell them apart ask isIcmpv6Protocol as well.
bool SecurityGroupRule::isIcmpProtocol(std::string_view ipProtocol) {
    return ipProtocol == "icmp" || isIcmpv6Protocol(ipProtocol);
}

// EC2 gives back ICMPv6 by the name a rule was made with: its number, or "icmpv6".
bool SecurityGroupRule::isIcmpv6Protocol(std::string_view ipProtocol) {
    return ipProtocol == "58" || ipProtocol == "icmpv6";
}

// For ICMP fromPort is a message type, so no port number is shown. A specific type gives "N/A",
// and the type name carries the detail instead.
std::string SecurityGroupRule::icmpPortRangeText(std::optional<std::int64_t> fromPort) {
    return isAll(fromPort) ? "All" : "N/A";
}

// Equal ends collapse to one number: 443 and 443 give "443", 1024 and 2048 give "1024 - 2048". One
// missing end is enough to give "All".
std::string SecurityGroupRule::portRangeText(std::optional<std::int64_t> fromPort, std::optional<std::int64_t> toPort) {
    if (!fromPort || !toPort) return "All";
    if (*fromPort == *toPort) return std::to_string(*fromPort);
    return std::to_string(*fromPort) + " - " + std::to_string(*toPort);
}

SecurityGroupRule SecurityGroupRule::from(const aws::XmlNode& item) {
    SecurityGroupRule rule;
    rule.ruleId = aws::textOr(item, "securityGroupRuleId", "");
    // Takes the first "Name" tag, unlike the models that go through a TagMap, where the last one
    // wins.
    rule.name = ec2::firstNameTag(item);
    rule.groupId = aws::textOr(item, "groupId", "");
    // A rule without a readable flag counts as inbound.
    rule.isEgress = aws::optionalBool(item, "isEgress").value_or(false);
    rule.ruleDescription = aws::textOr(item, "description", "");
    rule.fromPort = aws::optionalInt(item, "fromPort");
    rule.toPort = aws::optionalInt(item, "toPort");

    // The first member present decides the source, in the order IPv4 range, IPv6 range, referenced
    // group, prefix list. With none of them, source keeps its default.
    if (auto cidr = aws::optionalText(item, "cidrIpv4")) {
        rule.ipVersion = "IPv4";
        rule.source = std::move(*cidr);
    } else if (auto cidr6 = aws::optionalText(item, "cidrIpv6")) {
        rule.ipVersion = "IPv6";
        rule.source = std::move(*cidr6);
    } else if (auto group = aws::optionalText(item.child("referencedGroupInfo"), "groupId")) {
        // Group and prefix list sources leave ipVersion at its default, since neither is an
        // address range of one version.
        rule.source = std::move(*group);
    } else if (auto prefixList = aws::optionalText(item, "prefixListId")) {
        rule.source = std::move(*prefixList);
    }

    rule.ipProtocol = aws::textOr(item, "ipProtocol", "-1");
    // All traffic is settled here and returns early, so ports that came with the record can't show
    // up in the range or the type name.
    if (rule.ipProtocol == "-1") {
        rule.typeName = "All traffic";
        rule.protocolName = "All";
        rule.portRange = "All";
        return rule;
    }
    rule.protocolName = protocolLabel(rule.ipProtocol);
    // The choice of formatter matters: an echo request with type 8 and code 0 would otherwise read
    // as the port range "8 - 0".
    rule.portRange = isIcmpProtocol(rule.ipProtocol) ? icmpPortRangeText(rule.fromPort)
                                                     : portRangeText(rule.fromPort, rule.toPort);
    // Uses the raw protocol rather than protocolName, because ruleTypeName compares with the
    // lower-case API values.
    rule.typeName = ruleTypeName(rule.ipProtocol, rule.fromPort, rule.toPort);
    return rule;
}

// Returns copies in their original order. Calling it once with true and once with false splits the
// input completely, with no rule in both results.
std::vector<SecurityGroupRule> rulesOfDirection(const std::vector<SecurityGroupRule>& rules, bool egress) {
    std::vector<SecurityGroupRule> result;
    for (const SecurityGroupRule& rule : rules) {
        if (rule.isEgress == egress) result.push_back(rule);
    }
    return result;
}

}  // namespace pelko
