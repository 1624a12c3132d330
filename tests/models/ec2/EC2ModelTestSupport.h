#pragma once
// Helpers for the EC2 and VPC model tests: recorded responses from tests/fixtures/ec2 and single
// records written inline.

#include "Pelko/aws/Xml.h"
#include "support/FakeTransport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace pelko::test {

// A recorded EC2 answer together with the records of one of its lists.
struct EC2Page {
    aws::XmlDocument document;
    std::vector<aws::XmlNode> records;
};

// The items of the top-level list `listName` (such as "vpcSet") of tests/fixtures/ec2/<file>.
inline EC2Page ec2Page(const std::string& file, std::string_view listName) {
    EC2Page page;
    page.document = aws::XmlDocument::parse(fixture("ec2/" + file));
    page.records = page.document.root().list(listName, "item");
    return page;
}

// One record written inline: `body` is the content of an <item> element.
struct EC2Record {
    aws::XmlDocument document;
    aws::XmlNode item() const { return document.root(); }
};

inline EC2Record ec2Record(std::string_view body) {
    return {aws::XmlDocument::parse("<item xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\">" + std::string(body) +
                                    "</item>")};
}

// A tagSet element from (key, value) pairs; an empty optional text leaves the member out.
inline std::string tagSetXml(std::initializer_list<std::pair<const char*, const char*>> tags) {
    std::string xml = "<tagSet>";
    for (const auto& [key, value] : tags) {
        xml += "<item>";
        if (key) xml += std::string("<key>") + key + "</key>";
        if (value) xml += std::string("<value>") + value + "</value>";
        xml += "</item>";
    }
    return xml + "</tagSet>";
}

}  // namespace pelko::test
