/*
 * Reads a record's tag list either into a map, where a repeated key keeps its last value, or
 * straight from the XML, where the first "Name" wins.
 */
#include "Pelko/models/ec2/EC2Mapping.h"

namespace pelko::ec2 {

TagMap tagMap(const aws::XmlNode& record, std::string_view listName) {
    const std::vector<aws::XmlNode> items = aws::members(record, listName);
    TagMap tags;
    tags.reserve(items.size());  // held by every row of a list: no spare room
    for (const aws::XmlNode& tag : items) {
        auto key = aws::optionalText(tag, "key");
        auto value = aws::optionalText(tag, "value");
        // Both optionals must hold a value before the moves below; a tag present with an empty
        // value still counts.
        if (!key || !value) continue;
        tags.insert_or_assign(std::move(*key), std::move(*value));
    }
    return tags;
}

std::string nameTag(const TagMap& tags) {
    const auto it = tags.find("Name");
    return it == tags.end() ? std::string() : it->second;
}

std::string displayName(const TagMap& tags, std::string_view id) {
    std::string name = nameTag(tags);
    return name.empty() ? std::string(id) : name;
}

std::string firstNameTag(const aws::XmlNode& record, std::string_view listName) {
    // Reads the XML because a TagMap has lost the order: for Name=a then Name=b this returns "a",
    // while nameTag returns "b".
    for (const aws::XmlNode& tag : aws::members(record, listName)) {
        const auto key = aws::optionalText(tag, "key");
        if (key && *key == "Name") return tag.childText("value");
    }
    return {};
}

}  // namespace pelko::ec2
