// The XML reader and what reads AWS's XML answers: error answers of every XML protocol, EC2
// instances and CloudWatch alarms. Any bytes either read or are refused with our own error.

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ProtocolErrors.h"
#include "Pelko/aws/Xml.h"
#include "Pelko/models/cloudwatch/CloudWatchAlarm.h"
#include "Pelko/models/ec2/EC2Instance.h"
#include "fuzz/FuzzInput.h"

using namespace pelko::aws;

namespace {

void walk(const XmlNode& node, int depth) {
    if (!node || depth > 64) return;
    node.name();
    node.text();
    node.attribute("xmlns");
    for (XmlNode child = node.firstChildElement(); child; child = child.nextSiblingElement()) walk(child, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const XmlDocument doc = XmlDocument::tryParse(body);
    if (!doc.empty()) {
        walk(doc.root(), 0);
        doc.root().find("Error");
        for (const XmlNode& item : doc.root().find("instancesSet").children("item")) pelko::EC2Instance::from(item);
        for (const XmlNode& alarm : doc.root().find("MetricAlarms").children("member")) {
            pelko::CloudWatchAlarm::fromMetricAlarm(alarm);
        }
    }
    for (const ServiceInfo* service : {&services::ec2(), &services::cloudwatch(), &services::s3()}) {
        HttpResponse response{400, {}, std::string(body)};
        const AwsServiceError error = parseErrorResponse(*service, response, "POST", "Fuzz Call");
        pelko::fuzz::require(!error.code().empty(), "an error answer without a code");
    }
    return 0;
}
