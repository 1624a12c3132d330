/*
 * Escapes text for XML and builds a document in one growing string. A start tag is left without
 * its ">" so that attributes can still be added; tagOpen_ records this, and the next child or the
 * end of the element completes the tag. open_ holds the names of the unclosed elements, innermost
 * last, and supplies the closing tags. For example, root A, start B, attribute c="d", end, element
 * E with text f, then finish gives <A><B c="d"/><E>f</E></A> after the declaration.
 */
#include "Pelko/aws/XmlWriter.h"

#include "Pelko/aws/AwsError.h"

#include <stdexcept>
#include <utility>

namespace pelko::aws {

bool xmlCanCarry(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        // UTF-8 would encode U+D800 to U+DFFF as ED followed by A0 to BF; ED 9F BF is U+D7FF and
        // passes.
        if (c == 0xED && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0xA0) return false;  // surrogate
        // The two characters are EF BF BE and EF BF BF; masking the lowest bit of the last byte
        // matches both.
        if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
            return false;  // U+FFFE, U+FFFF
        }
    }
    return true;
}

void xmlEscapeInto(std::string& out, std::string_view text, XmlTextForm form) {
    // Checked before the first append, so a refusal leaves out as it was.
    if (form.refuseWhatXmlCannotCarry && !xmlCanCarry(text)) {
        throw AwsClientError(AwsClientError::Kind::configuration, "The text holds a character that XML cannot carry");
    }
    const bool decimal = form.decimalReferences;
    // Runs of plain bytes are appended whole, between the references.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* ref = nullptr;
        switch (text[i]) {
        case '&': ref = "&amp;"; break;
        case '<': ref = "&lt;"; break;
        case '>': ref = "&gt;"; break;
        case '"': if (form.escapeQuotes || form.attribute) ref = "&quot;"; break;
        case '\'': if (form.escapeQuotes) ref = "&apos;"; break;
        case '\r': ref = decimal ? "&#13;" : "&#xD;"; break;
        case '\n': if (form.attribute) ref = decimal ? "&#10;" : "&#xA;"; break;
        case '\t': if (form.attribute) ref = decimal ? "&#9;" : "&#x9;"; break;
        default: break;
        }
        if (!ref) continue;
        // With "a&b" the reference is found at i = 1: "a" is appended, then "&amp;", and plain
        // moves to 2, leaving "b" for the append after the loop.
        out.append(text.data() + plain, i - plain);
        out += ref;
        plain = i + 1;
    }
    out.append(text.data() + plain, text.size() - plain);
}

std::string xmlEscape(std::string_view text, XmlTextForm form) {
    std::string out;
    out.reserve(text.size() + 8);
    xmlEscapeInto(out, text, form);
    return out;
}

XmlWriter::XmlWriter(std::string_view rootName, std::string_view xmlns) {
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    out_ += '<';
    out_ += rootName;
    if (!xmlns.empty()) {
        out_ += " xmlns=\"";
        xmlEscapeInto(out_, xmlns, {.attribute = true});
        out_ += '"';
    }
    tagOpen_ = true;
    open_.emplace_back(rootName);
}

XmlWriter& XmlWriter::start(std::string_view name) {
    if (tagOpen_) out_ += '>';
    out_ += '<';
    out_ += name;
    tagOpen_ = true;
    open_.emplace_back(name);
    return *this;
}

XmlWriter& XmlWriter::end() {
    if (open_.empty()) throw std::logic_error("XmlWriter::end without an open element");
    if (tagOpen_) {
        out_ += "/>";
        // Cleared so that the parent, whose own tag was completed when this child started, gets a
        // full closing tag and not "/>".
        tagOpen_ = false;
    } else {
        out_ += "</";
        out_ += open_.back();
        out_ += '>';
    }
    open_.pop_back();
    return *this;
}

XmlWriter& XmlWriter::element(std::string_view name, std::string_view text) {
    if (open_.empty()) throw std::logic_error("XmlWriter::element after the document was closed");
    if (tagOpen_) {
        out_ += '>';
        tagOpen_ = false;
    }
    out_ += '<';
    out_ += name;
    out_ += '>';
    xmlEscapeInto(out_, text);
    out_ += "</";
    out_ += name;
    out_ += '>';
    return *this;
}

XmlWriter& XmlWriter::attribute(std::string_view name, std::string_view value) {
    // Attributes must directly follow the constructor or start(); once a child has been written,
    // the parent's tag is complete.
    if (!tagOpen_) throw std::logic_error("XmlWriter::attribute outside a start tag");
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    xmlEscapeInto(out_, value, {.attribute = true});
    out_ += '"';
    return *this;
}

std::string XmlWriter::finish() {
    while (!open_.empty()) end();
    // Moves the text out, so the writer is used up after this call.
    return std::move(out_);
}

}  // namespace pelko::aws
