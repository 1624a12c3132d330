// The shared-file readers (SharedConfig, used for credentials, and AWSCredentialsParser, used for
// the profile list) and the writer's line operations. Both readers take any text; a key the writer
// saved into a section is what the profile reader then reads there, a removed key or section is
// gone, and removing a section leaves every other section as it was. (SharedConfig reads continued
// values and upper-case keys differently from the writer's line rules, so the round trip is checked
// against the writer's own reader.)

#include "Pelko/aws/SharedConfig.h"
#include "Pelko/aws/Text.h"
#include "Pelko/services/AWSCredentialsParser.h"
#include "fuzz/FuzzInput.h"

#include <array>
#include <string>

using pelko::AWSCredentialsParser;
using pelko::aws::SharedConfig;

namespace {

std::string joined(const AWSCredentialsParser::Lines& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

AWSCredentialsParser::Lines split(std::string_view text) {
    AWSCredentialsParser::Lines lines;
    for (;;) {
        const std::size_t lf = text.find('\n');
        lines.emplace_back(text.substr(0, lf));
        if (lf == std::string_view::npos) return lines;
        text.remove_prefix(lf + 1);
    }
}

// Plain lines: no control character but a tab (and a carriage return before a line feed), and no
// Unicode line separator. What lone carriage returns, NULs and other breaks inside a line mean is
// not settled between the readers and the writer, so the round trip is checked on plain lines only.
bool plainLines(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7f) return false;
    }
    for (std::string_view separator : {"\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
        if (text.find(separator) != std::string_view::npos) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pelko::fuzz::FuzzInput input(data, size);
    static const std::array<const char*, 4> kSections{"default", "dev", "profile dev", "prod-eu"};
    const std::string section = kSections[input.byte() % kSections.size()];
    const std::string_view file = input.rest();

    // Both readers take any text.
    SharedConfig::parse(file, file);
    pelko::aws::parseIniSections(file);
    AWSCredentialsParser::parseIniText(file);

    // The writer edits only files that are valid UTF-8 (it refuses the others unchanged).
    if (!pelko::aws::isValidUtf8(file) || !plainLines(file)) return 0;

    // Deleting a profile takes every part of its section and not one key of any other section.
    AWSCredentialsParser::SectionTable others = AWSCredentialsParser::parseIniText(file);
    others.erase(section);
    pelko::fuzz::require(
        AWSCredentialsParser::parseIniText(joined(AWSCredentialsParser::removeSection(section, split(file)))) == others,
        "removing a section changed what another section holds");

    const AWSCredentialsParser::KeyValueList pairs{{"aws_access_key_id", "AKIDFUZZ"}, {"region", "eu-west-1"}};
    AWSCredentialsParser::Lines lines = AWSCredentialsParser::upsertSection(section, pairs, split(file));
    const std::string saved = joined(lines);
    const auto table = AWSCredentialsParser::parseIniText(saved);
    const auto it = table.find(section);
    pelko::fuzz::require(it != table.end(), "the saved section is not read");
    for (const auto& [key, value] : pairs) {
        const auto found = it->second.find(key);
        pelko::fuzz::require(found != it->second.end() && found->second == value,
                             "the profile reader does not read the saved key");
    }
    lines = AWSCredentialsParser::removeKey("region", section, std::move(lines));
    const auto afterRemoval = AWSCredentialsParser::parseIniText(joined(lines));
    const auto again = afterRemoval.find(section);
    pelko::fuzz::require(again == afterRemoval.end() || again->second.count("region") == 0,
                         "a removed key is still read");
    lines = AWSCredentialsParser::removeSection(section, std::move(lines));
    pelko::fuzz::require(AWSCredentialsParser::parseIniText(joined(lines)).count(section) == 0,
                         "a removed section is still read");
    return 0;
}
