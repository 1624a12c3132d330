#pragma once
// The columns of a page of record sets, the same on both Route 53 screens: "Name", "Type", "TTL"
// ("-" in the secondary colour when the set has none) and "Values" (joined with ", ", on one
// line). No column sorts: the rows keep the order of the page AWS returned.

#include "Pelko/models/route53/DNSRecord.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/TableModel.h"

#include <vector>

namespace pelko {

inline QString ttlText(const DNSRecord& record) {
    return record.ttl ? QString::number(*record.ttl) : QStringLiteral("-");
}

inline QString valuesText(const DNSRecord& record) {
    QStringList values;
    for (const std::string& value : record.values) values << qs(value);
    return values.join(QStringLiteral(", "));
}

// An alias set's target: "dualstack.lb.example. (zone Z35SXDOTRQ7X7K)", with ", health checked"
// when AWS evaluates the target's health; "" for a set without alias target.
inline QString aliasTargetText(const DNSRecord& record) {
    if (!record.aliasTarget) return {};
    QString text = qs(record.aliasTarget->dnsName) + QStringLiteral(" (zone ") + qs(record.aliasTarget->hostedZoneId) +
                   QStringLiteral(")");
    if (record.aliasTarget->evaluateTargetHealth) text += QStringLiteral(", health checked");
    return text;
}

// The routing of a set, one line: its policy, its set identifier and the policy's own member, then
// the health check (Weighted, set "blue", weight 70, health check hc-1); "" for a simple set.
inline QString routingText(const DNSRecord& record) {
    const DNSRouting& r = record.routing;
    if (r.isSimple()) return {};
    QStringList parts{qs(r.policyName())};
    if (r.setIdentifier) parts << QStringLiteral("set \"%1\"").arg(qs(*r.setIdentifier));
    if (r.weight) parts << QStringLiteral("weight %1").arg(*r.weight);
    if (r.region) parts << qs(*r.region);
    if (r.failover) parts << qs(*r.failover);
    if (r.geoLocation) {
        const DNSGeoLocation& g = *r.geoLocation;
        QStringList where;
        for (const auto& code : {g.continentCode, g.countryCode, g.subdivisionCode})
            if (code) where << qs(*code);
        parts << QStringLiteral("location ") + where.join(QStringLiteral("/"));
    }
    if (r.cidrRouting) parts << QStringLiteral("CIDR location ") + qs(r.cidrRouting->locationName);
    if (r.geoProximity && r.geoProximity->awsRegion) parts << qs(*r.geoProximity->awsRegion);
    if (r.healthCheckId) parts << QStringLiteral("health check ") + qs(*r.healthCheckId);
    if (r.trafficPolicyInstanceId) parts << QStringLiteral("traffic policy ") + qs(*r.trafficPolicyInstanceId);
    return parts.join(QStringLiteral(", "));
}

inline std::vector<TableColumn<DNSRecord>> dnsRecordColumns() {
    using Column = TableColumn<DNSRecord>;
    return {
        Column::text(QStringLiteral("Name"), [](const DNSRecord& r) { return qs(r.name); }).mono().widths(150, 250),
        Column::text(QStringLiteral("Type"), [](const DNSRecord& r) { return qs(r.type); }).medium().widths(60, 80),
        Column::text(QStringLiteral("TTL"), ttlText)
            .mono()
            .toned([](const DNSRecord& r) { return r.ttl ? CellTone::primary : CellTone::secondary; })
            .widths(60, 80),
        Column::text(QStringLiteral("Values"), valuesText).mono().oneLine().widths(200, 400),
    };
}

}  // namespace pelko
