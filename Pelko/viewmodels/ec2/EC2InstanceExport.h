#pragma once
// The instance table as a file: CSV text or a pretty-printed JSON array, of the rows given (the
// table passes the rows that search and filters leave, in the order it shows them).
//
// CSV: UTF-8 without byte-order mark, a header line of 16 titles, one line per instance, lines
// joined by a line feed with none after the last. A field is quoted only when it holds a comma,
// a double quote or a line feed (quotes doubled inside); a lone carriage return is not quoted.
//
// JSON: an array of objects with their members sorted by key, two spaces of indent per level,
// "key" : value; absent optional values leave their key out (never null); "/" is written "\/".
// Launch times in both: ISO 8601 in UTC with whole seconds, "2024-03-05T14:07:09Z".

#include "Pelko/models/ec2/EC2Instance.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace pelko {

// The 16 CSV column titles, in order.
const std::vector<std::string>& ec2InstanceCSVColumns();

std::string ec2InstancesCSV(const std::vector<EC2Instance>& instances);
// None when a text of an instance is not valid UTF-8 (it cannot become a JSON string).
std::optional<std::string> ec2InstancesJSON(const std::vector<EC2Instance>& instances);

}  // namespace pelko
