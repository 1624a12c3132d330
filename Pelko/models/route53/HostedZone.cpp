/*
 * Turns one zone record into plain fields, with a fallback for each value.
 */
#include "Pelko/models/route53/HostedZone.h"

#include "Pelko/aws/XmlRecord.h"

namespace pelko {

HostedZone HostedZone::from(const aws::XmlNode& zone) {
    HostedZone out;
    out.id = aws::textOr(zone, "Id", "unknown");
    out.name = aws::textOr(zone, "Name", "unknown");
    out.recordCount = aws::optionalInt(zone, "ResourceRecordSetCount").value_or(0);
    // A record without Config still gives a zone: comment stays empty and isPrivate false.
    const aws::XmlNode config = zone.child("Config");
    out.comment = aws::textOr(config, "Comment", "");
    out.isPrivate = aws::optionalBool(config, "PrivateZone").value_or(false);
    return out;
}

}  // namespace pelko
