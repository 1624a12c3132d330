#include "Pelko/models/route53/DNSRecord.h"

#include "Pelko/aws/XmlRecord.h"

namespace pelko {

DNSRecord DNSRecord::from(const aws::XmlNode& recordSet) {
    DNSRecord out;
    out.name = aws::textOr(recordSet, "Name", "unknown");
    out.type = aws::textOr(recordSet, "Type", "unknown");
    out.ttl = aws::optionalInt(recordSet, "TTL");
    for (const aws::XmlNode& record : aws::members(recordSet, "ResourceRecords")) {
        if (auto value = aws::optionalText(record, "Value")) out.values.push_back(std::move(*value));
    }
    return out;
}

}  // namespace pelko
