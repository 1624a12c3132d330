#pragma once
// Answers of the fake EC2 for the machine-image tests: DescribeImages from a list of image specs,
// the empty answers of DeregisterImage, CreateTags and DeleteTags, and failing actions.

#include "support/ui/RoutedFakeAws.h"
#include "viewmodels/ec2/EC2FakeWorld.h"
#include "viewmodels/ec2/ResourceViewModelTestSupport.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pelko::test {

struct ImageSpec {
    ImageSpec(std::string id, std::string name = {}, std::string state = "available",
              std::string architecture = "x86_64", std::string platform = "Linux/UNIX",
              std::map<std::string, std::string> tags = {}, std::string description = {},
              std::string creationDate = "2024-03-01T10:00:00.000Z")
        : id(std::move(id)),
          name(std::move(name)),
          state(std::move(state)),
          architecture(std::move(architecture)),
          platform(std::move(platform)),
          tags(std::move(tags)),
          description(std::move(description)),
          creationDate(std::move(creationDate)) {}

    std::string id;
    std::string name;  // empty: no name element
    std::string state;
    std::string architecture;
    std::string platform;
    std::map<std::string, std::string> tags;
    std::string description;
    std::string creationDate;
};

inline std::string imagesXml(const std::vector<ImageSpec>& images) {
    std::string xml = "<DescribeImagesResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\">"
                      "<requestId>r</requestId><imagesSet>";
    for (const ImageSpec& i : images) {
        xml += "<item><imageId>" + xmlEscape(i.id) + "</imageId><imageState>" + xmlEscape(i.state) +
               "</imageState><architecture>" + xmlEscape(i.architecture) + "</architecture><platformDetails>" +
               xmlEscape(i.platform) + "</platformDetails><imageType>machine</imageType><creationDate>" +
               xmlEscape(i.creationDate) + "</creationDate><imageOwnerId>111122223333</imageOwnerId>"
               "<isPublic>false</isPublic>";
        if (!i.name.empty()) xml += "<name>" + xmlEscape(i.name) + "</name>";
        if (!i.description.empty()) xml += "<description>" + xmlEscape(i.description) + "</description>";
        xml += "<tagSet>";
        for (const auto& [key, value] : i.tags)
            xml += "<item><key>" + xmlEscape(key) + "</key><value>" + xmlEscape(value) + "</value></item>";
        xml += "</tagSet></item>";
    }
    return xml + "</imagesSet></DescribeImagesResponse>";
}

// The answer of an EC2 action that returns nothing but its success.
inline std::string ec2Ok(const std::string& action) {
    return "<" + action + "Response xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><requestId>r</requestId>"
           "<return>true</return></" + action + "Response>";
}

// `action` fails with this EC2 error from now on.
inline void failAction(RoutedFakeAws& aws, const std::string& action, int status, const std::string& code,
                       const std::string& message) {
    aws.route(action, [=](const RecordedRequest&) { return ec2Error(status, code, message); });
}

// A fake EC2 that answers the machine-image actions: `images` for DescribeImages, success for the
// others.
inline void answerImageActions(RoutedFakeAws& aws, const std::vector<ImageSpec>& images) {
    aws.answer("DescribeImages", 200, imagesXml(images));
    for (const char* action : {"DeregisterImage", "CreateTags", "DeleteTags"}) aws.answer(action, 200, ec2Ok(action));
}

}  // namespace pelko::test
