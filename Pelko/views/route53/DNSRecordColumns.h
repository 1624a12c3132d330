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
