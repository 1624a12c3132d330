/*
 * Teaches the routed fake to recognise Route 53 requests and builds the XML bodies it sends back.
 * A test first installs the classifier, then registers bodies under the names the classifier
 * returns. The fake uses those same names to pick an answer and to list the recorded requests.
 * Bodies are plain string concatenation with no escaping, so text put into a zone or record must
 * already be valid inside XML.
 */
#pragma once
// Route 53 answers for RoutedFakeAws: requests named by their operation (rest-xml names them by
// method and path), and the XML of zone lists and record pages.
//
//   test::RoutedFakeAws aws;
//   test::routeRoute53(aws);
//   aws.answer("ListHostedZones", 200, test::zonesXml({{"/hostedzone/Z1", "a.example.", 3, "", false}}));

#include "Pelko/models/route53/DNSRecord.h"
#include "Pelko/models/route53/HostedZone.h"
#include "support/ui/RoutedFakeAws.h"

#include <optional>
#include <string>
#include <vector>

namespace pelko::test {

inline void routeRoute53(RoutedFakeAws& aws) {
    aws.setClassifier([](const RecordedRequest& request) -> std::string {
        const std::string path = request.path();
        // The trailing slash alone tells a list from a change: a path ending in "/rrset" is the
        // list and one ending in "/rrset/" is the change, so the method needs no check here.
        if (path.ends_with("/rrset")) return "ListResourceRecordSets";
        if (path.ends_with("/rrset/")) return "ChangeResourceRecordSets";
        // Creating and listing zones share one path, so the method decides.
        if (path.ends_with("/hostedzone")) return request.method == "POST" ? "CreateHostedZone" : "ListHostedZones";
        // Other requests are named by method and path, such as "GET /x/hostedzone/Z1". Unless a
        // test routes that exact name, the fake answers 500 and quotes it.
        return request.method + " " + path;
    });
}

inline std::string zonesXml(const std::vector<HostedZone>& zones) {
    std::string xml = "<ListHostedZonesResponse><HostedZones>";
    for (const HostedZone& z : zones) {
        xml += "<HostedZone><Id>" + z.id + "</Id><Name>" + z.name + "</Name><Config><Comment>" + z.comment +
               "</Comment><PrivateZone>" + (z.isPrivate ? "true" : "false") +
               "</PrivateZone></Config><ResourceRecordSetCount>" + std::to_string(z.recordCount) +
               "</ResourceRecordSetCount></HostedZone>";
    }
    // The list is marked complete, so a reader has no reason to ask for a second page of zones.
    return xml + "</HostedZones><IsTruncated>false</IsTruncated></ListHostedZonesResponse>";
}

// A page of record sets (their set identifier, weight and alias target too); `next` (name, type)
// marks a truncated page, `nextIdentifier` the set it goes on at.
inline std::string recordsXml(const std::vector<DNSRecord>& records,
                              const std::optional<std::pair<std::string, std::string>>& next = std::nullopt,
                              const std::optional<std::string>& nextIdentifier = std::nullopt) {
    std::string xml = "<ListResourceRecordSetsResponse><ResourceRecordSets>";
    for (const DNSRecord& r : records) {
        xml += "<ResourceRecordSet><Name>" + r.name + "</Name><Type>" + r.type + "</Type>";
        if (r.routing.setIdentifier) xml += "<SetIdentifier>" + *r.routing.setIdentifier + "</SetIdentifier>";
        if (r.routing.weight) xml += "<Weight>" + std::to_string(*r.routing.weight) + "</Weight>";
        if (r.ttl) xml += "<TTL>" + std::to_string(*r.ttl) + "</TTL>";
        // An alias record without values gets no ResourceRecords element at all, rather than an
        // empty one.
        if (!r.values.empty()) {
            xml += "<ResourceRecords>";
            for (const std::string& v : r.values) xml += "<ResourceRecord><Value>" + v + "</Value></ResourceRecord>";
            xml += "</ResourceRecords>";
        }
        if (r.aliasTarget) {
            xml += "<AliasTarget><HostedZoneId>" + r.aliasTarget->hostedZoneId + "</HostedZoneId><DNSName>" +
                   r.aliasTarget->dnsName + "</DNSName><EvaluateTargetHealth>" +
                   (r.aliasTarget->evaluateTargetHealth ? "true" : "false") + "</EvaluateTargetHealth></AliasTarget>";
        }
        xml += "</ResourceRecordSet>";
    }
    xml += "</ResourceRecordSets>";
    // `nextIdentifier` counts only together with `next`; without `next` the page is the last and
    // the identifier is ignored.
    if (next) {
        xml += "<IsTruncated>true</IsTruncated><NextRecordName>" + next->first + "</NextRecordName><NextRecordType>" +
               next->second + "</NextRecordType>";
        if (nextIdentifier) xml += "<NextRecordIdentifier>" + *nextIdentifier + "</NextRecordIdentifier>";
    } else {
        xml += "<IsTruncated>false</IsTruncated>";
    }
    return xml + "<MaxItems>300</MaxItems></ListResourceRecordSetsResponse>";
}

inline const char* changeXml() {
    return "<ChangeResourceRecordSetsResponse><ChangeInfo><Id>/change/C1</Id><Status>PENDING</Status>"
           "</ChangeInfo></ChangeResourceRecordSetsResponse>";
}

}  // namespace pelko::test
