/*
 * Renders instances as CSV or JSON text, built up in memory in the order given. The CSV path
 * collects each row's values in column order and quotes them one by one. The JSON path first
 * gathers an instance's present members as key and writer pairs, then runs the writers, so that
 * commas can be placed knowing which member is last. A text that cannot be written as JSON sets a
 * flag in the shared writer, and the whole JSON export then yields nothing.
 */
#include "Pelko/viewmodels/ec2/EC2InstanceExport.h"

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonString.h"

#include <functional>

namespace pelko {

namespace {

std::string optionalText(const std::optional<std::string>& value) { return value.value_or(std::string()); }
std::string optionalText(const InternedText& value) { return value.value_or(std::string_view()); }

// A value such as a "b" comes out as "a ""b""", while a plain t3.micro is returned unchanged.
std::string csvField(const std::string& value) {
    if (value.find_first_of(",\"\n") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += "\"\"";
        else quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string groupNames(const EC2Instance& instance) {
    std::string joined;
    for (size_t i = 0; i < instance.securityGroups.size(); ++i) {
        // The separator holds no comma, so joining two groups does not by itself force the field
        // into quotes.
        if (i > 0) joined += "; ";
        joined += *instance.securityGroups[i].groupName;
    }
    return joined;
}

// A minimal pretty printer over the three value kinds the export needs, with members written in
// the order given (callers give them sorted).
struct JsonWriter {
    std::string out;
    // Turns false at the first text that cannot be written and is not set back; `out` is then
    // incomplete and must not be used.
    bool valid = true;

    void indent(int level) { out.append(static_cast<size_t>(level) * 2, ' '); }

    void string(const std::string& text) {
        // The quotes around the text come with the converted string, as nothing here adds them.
        if (const auto written = aws::jsonString(text, {.escapeSlashes = true})) out += *written;
        else valid = false;
    }

    void key(const std::string& name, int level) {
        indent(level);
        string(name);
        out += " : ";
    }
};

std::string iso8601(const aws::TimePoint& time) { return aws::formatRfc3339(time); }

}  // namespace

const std::vector<std::string>& ec2InstanceCSVColumns() {
    // The order has to match the `fields` array in ec2InstancesCSV(); nothing ties the two
    // together, so a column is added in both at the same place.
    static const std::vector<std::string> columns = {
        "Name",     "Instance ID",  "Instance Type", "State",    "Public IP",   "Private IP",
        "VPC ID",   "Subnet ID",    "Availability Zone", "Platform", "Architecture", "Image ID",
        "Key Name", "IAM Profile",  "Security Groups",   "Launch Time",
    };
    return columns;
}

std::string ec2InstancesCSV(const std::vector<EC2Instance>& instances) {
    std::string text;
    const auto& columns = ec2InstanceCSVColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) text += ',';
        text += columns[i];
    }
    for (const EC2Instance& instance : instances) {
        const std::string fields[] = {
            instance.name,
            instance.instanceId,
            instance.instanceType,
            std::string(displayName(instance.state)),
            optionalText(instance.publicIP),
            optionalText(instance.privateIP),
            optionalText(instance.vpcId),
            optionalText(instance.subnetId),
            optionalText(instance.availabilityZone),
            optionalText(instance.platform),
            optionalText(instance.architecture),
            optionalText(instance.imageId),
            optionalText(instance.keyName),
            optionalText(instance.iamInstanceProfile),
            groupNames(instance),
            instance.launchTime ? iso8601(*instance.launchTime) : std::string(),
        };
        // The line feed goes before each row, not after it, so the text ends without one and an
        // empty list gives the header line alone.
        text += '\n';
        bool first = true;
        for (const std::string& field : fields) {
            if (!first) text += ',';
            first = false;
            text += csvField(field);
        }
    }
    return text;
}

std::optional<std::string> ec2InstancesJSON(const std::vector<EC2Instance>& instances) {
    JsonWriter w;
    // Without this, an empty list would come out as a bracket pair split over two lines.
    if (instances.empty()) return std::string("[]");
    w.out += "[\n";
    for (size_t n = 0; n < instances.size(); ++n) {
        const EC2Instance& instance = instances[n];
        // Members in key order. Each entry: key, and either a text or a writer of a nested value.
        std::vector<std::pair<std::string, std::function<void(int)>>> members;
        // The writer runs only after all members are gathered, so it owns its text; a reference to
        // a temporary such as the formatted launch time would dangle by then.
        auto text = [&w](std::string value) { return [&w, value = std::move(value)](int) { w.string(value); }; };
        // Generic over the value's type, as long as it tests as a condition and dereferences to a
        // text. An absent value adds no member, so no comma is written for it either.
        auto optional = [&](const char* key, const auto& value) {
            if (value) members.emplace_back(key, text(*value));
        };
        // Nothing sorts the members later: the order of these calls is the order in the output, so
        // a new one has to be put at its alphabetical place.
        optional("architecture", instance.architecture);
        optional("availabilityZone", instance.availabilityZone);
        optional("iamInstanceProfile", instance.iamInstanceProfile);
        optional("imageId", instance.imageId);
        members.emplace_back("instanceId", text(instance.instanceId));
        members.emplace_back("instanceType", text(instance.instanceType));
        optional("keyName", instance.keyName);
        if (instance.launchTime) members.emplace_back("launchTime", text(iso8601(*instance.launchTime)));
        members.emplace_back("name", text(instance.name));
        optional("platform", instance.platform);
        optional("privateIP", instance.privateIP);
        optional("publicIP", instance.publicIP);
        // `level` is the level of the member's own key. Called with 2, the braces of a group stand
        // at 6 spaces, its keys at 8 and the closing bracket at 4. The reference to `instance`
        // holds because the writers run within the same loop pass.
        members.emplace_back("securityGroups", [&w, &instance](int level) {
            if (instance.securityGroups.empty()) {
                w.out += "[]";
                return;
            }
            w.out += "[\n";
            for (size_t g = 0; g < instance.securityGroups.size(); ++g) {
                const auto& group = instance.securityGroups[g];
                w.indent(level + 1);
                w.out += "{\n";
                w.key("groupId", level + 2);
                w.string(*group.groupId);
                w.out += ",\n";
                w.key("groupName", level + 2);
                w.string(*group.groupName);
                w.out += '\n';
                w.indent(level + 1);
                w.out += '}';
                if (g + 1 < instance.securityGroups.size()) w.out += ',';
                w.out += '\n';
            }
            w.indent(level);
            w.out += ']';
        });
        members.emplace_back("state", text(std::string(displayName(instance.state))));
        optional("subnetId", instance.subnetId);
        members.emplace_back("tags", [&w, &instance](int level) {
            if (instance.tags.empty()) {
                w.out += "{}";
                return;
            }
            w.out += "{\n";
            size_t t = 0;
            // Tags come in the order in which the container iterates, and their keys go through
            // the same check as the values, so a bad key also fails the export.
            for (const auto& [key, value] : instance.tags) {
                w.key(key, level + 1);
                w.string(value);
                if (++t < instance.tags.size()) w.out += ',';
                w.out += '\n';
            }
            w.indent(level);
            w.out += '}';
        });
        optional("vpcId", instance.vpcId);

        w.indent(1);
        w.out += "{\n";
        // The comma depends on the members actually gathered, so the last one has none, whichever
        // optional values are absent.
        for (size_t m = 0; m < members.size(); ++m) {
            w.key(members[m].first, 2);
            members[m].second(2);
            if (m + 1 < members.size()) w.out += ',';
            w.out += '\n';
        }
        w.indent(1);
        w.out += '}';
        if (n + 1 < instances.size()) w.out += ',';
        w.out += '\n';
        // Checked after each instance, so a bad text ends the export there instead of formatting
        // the remaining rows for nothing.
        if (!w.valid) return std::nullopt;
    }
    w.out += ']';
    if (!w.valid) return std::nullopt;
    return w.out;
}

}  // namespace pelko
