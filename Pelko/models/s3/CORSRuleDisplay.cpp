/*
 * Turns a CORS rule into display fields, with texts gathering each repeated element into its list.
 */
#include "Pelko/models/s3/CORSRuleDisplay.h"

#include "Pelko/aws/XmlRecord.h"
#include "Pelko/models/UUID.h"

namespace pelko {

namespace {

// The lists of a CORS rule are flattened: one element per entry.
std::vector<std::string> texts(const aws::XmlNode& rule, std::string_view member) {
    std::vector<std::string> out;
    for (const aws::XmlNode& entry : aws::flattenedMembers(rule, member)) out.push_back(entry.text());
    return out;
}

}  // namespace

CORSRuleDisplay CORSRuleDisplay::from(const aws::XmlNode& rule) {
    CORSRuleDisplay display;
    // The fallback is random, so a rule without an ID gets a different id at each reading;
    // value_or builds that UUID even when the ID exists.
    display.id = aws::optionalText(rule, "ID").value_or(UUID::random().uuidString());
    display.allowedOrigins = texts(rule, "AllowedOrigin");
    display.allowedMethods = texts(rule, "AllowedMethod");
    display.allowedHeaders = texts(rule, "AllowedHeader");
    display.exposeHeaders = texts(rule, "ExposeHeader");
    // Stays optional, so that an age of 0 differs from no age.
    display.maxAgeSeconds = aws::optionalInt(rule, "MaxAgeSeconds");
    return display;
}

}  // namespace pelko
