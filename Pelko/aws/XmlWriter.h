#pragma once
// Writing XML: a text escaped for element content or an attribute value, and a small writer of
// REST-XML request bodies on it. The reader's serialize() (Xml.h) escapes with the same function,
// in the form libxml2 writes.
//
//   xmlEscape("R&D \"a\"\r")                                    // R&amp;D &quot;a&quot;&#xD;
//   xmlEscape("R&D \"a\"\r", {.escapeQuotes = false})           // R&amp;D "a"&#xD;
//   xmlEscape("a\tb", {.attribute = true})                      // a&#x9;b
//   xmlEscape("a\tb", {.attribute = true, .decimalReferences = true})  // a&#9;b

#include <string>
#include <string_view>
#include <vector>

namespace pelko::aws {

// What a writer may choose in an escaped text. "&", "<" and ">" are written as references in every
// form, and so is a carriage return, which every reader would otherwise read as a line feed.
struct XmlTextForm {
    // An attribute value in double quotes: a line feed and a tab as references too (a reader reads
    // them as spaces there), and the double quote always. Otherwise element content.
    bool attribute = false;
    // Both quotes as &quot; and &apos; wherever they stand; otherwise only the double quote, and
    // only in an attribute value, which it delimits.
    bool escapeQuotes = true;
    // Character references in decimal (&#13;), as libxml2 writes them; otherwise in hex (&#xD;).
    bool decimalReferences = false;
    // A text XML cannot carry (xmlCanCarry) refused with AwsClientError (Kind::configuration);
    // otherwise written as it is, for texts a reader already checked.
    bool refuseWhatXmlCannotCarry = true;
};

// `text` escaped in `form`, appended to `out` (nothing appended when it is refused).
void xmlEscapeInto(std::string& out, std::string_view text, XmlTextForm form = {});
std::string xmlEscape(std::string_view text, XmlTextForm form = {});

// Whether XML 1.0 can carry the text at all: no C0 control character but tab, line feed and carriage
// return, and neither U+FFFE nor U+FFFF nor a UTF-16 surrogate (not even as character references).
bool xmlCanCarry(std::string_view text);

// Writes an XML document element by element; texts and attribute values are escaped in the default
// form, and one XML cannot carry is refused.
class XmlWriter {
public:
    // Starts the document with its root element, optionally with a default namespace.
    explicit XmlWriter(std::string_view rootName, std::string_view xmlns = {});
    XmlWriter& start(std::string_view name);
    XmlWriter& end();
    XmlWriter& element(std::string_view name, std::string_view text);
    XmlWriter& attribute(std::string_view name, std::string_view value);
    // Closes open elements and returns the document with an XML declaration.
    std::string finish();

private:
    std::string out_;
    std::vector<std::string> open_;
    bool tagOpen_ = false;
};

}  // namespace pelko::aws
