#include "Pelko/aws/Xml.h"

#include "Pelko/aws/AwsError.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace pelko::aws {

namespace {

bool nameIs(const xmlNode* node, std::string_view name) {
    const auto* n = reinterpret_cast<const char*>(node->name);
    if (!n) return false;
    // Compare without strlen first: most misses differ in the first byte.
    if (name.empty()) return n[0] == '\0';
    if (n[0] != name[0]) return false;
    return std::strncmp(n, name.data(), name.size()) == 0 && n[name.size()] == '\0';
}

bool isElement(const xmlNode* node) { return node->type == XML_ELEMENT_NODE; }

void appendText(const xmlNode* node, std::string& out) {
    for (const xmlNode* c = node->children; c; c = c->next) {
        switch (c->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            if (c->content) out += reinterpret_cast<const char*>(c->content);
            break;
        case XML_ELEMENT_NODE:
            appendText(c, out);
            break;
        default:
            // Comments, processing instructions and entity references carry no data of ours.
            break;
        }
    }
}

XmlNode findDescendant(const xmlNode* node, std::string_view name) {
    for (xmlNode* c = node->children; c; c = c->next) {
        if (!isElement(c)) continue;
        if (nameIs(c, name)) return XmlNode(c);
        if (XmlNode found = findDescendant(c, name)) return found;
    }
    return {};
}

void initLibxml() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

// AWS never sends a document type declaration. Refusing any DOCTYPE at the moment it is seen means no
// external entity, external DTD or entity expansion (billion laughs) can ever be reached.
struct ParseState {
    bool sawDoctype = false;
};

void refuseSubset(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    if (auto* state = static_cast<ParseState*>(ctxt->_private)) state->sawDoctype = true;
    xmlStopParser(ctxt);
}

xmlParserInputPtr refuseEntity(void* ctx, const xmlChar*, const xmlChar*) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    if (auto* state = static_cast<ParseState*>(ctxt->_private)) state->sawDoctype = true;
    xmlStopParser(ctxt);
    return nullptr;
}

}  // namespace

// ---- XmlNode

std::string_view XmlNode::name() const {
    if (!node_ || !node_->name) return {};
    return reinterpret_cast<const char*>(node_->name);
}

std::string XmlNode::text() const {
    if (!node_) return {};
    // The common case, an element holding one text node, without any recursion.
    const xmlNode* c = node_->children;
    if (c && !c->next && (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE)) {
        return c->content ? std::string(reinterpret_cast<const char*>(c->content)) : std::string();
    }
    std::string out;
    appendText(node_, out);
    return out;
}

std::optional<std::string> XmlNode::attribute(std::string_view name) const {
    if (!node_ || node_->type != XML_ELEMENT_NODE) return std::nullopt;
    for (xmlAttr* a = node_->properties; a; a = a->next) {
        if (!nameIs(reinterpret_cast<xmlNode*>(a), name)) continue;
        std::string value;
        for (xmlNode* c = a->children; c; c = c->next) {
            if (c->type == XML_TEXT_NODE && c->content) value += reinterpret_cast<const char*>(c->content);
        }
        return value;
    }
    return std::nullopt;
}

XmlNode XmlNode::child(std::string_view name) const {
    if (!node_) return {};
    for (xmlNode* c = node_->children; c; c = c->next) {
        if (isElement(c) && nameIs(c, name)) return XmlNode(c);
    }
    return {};
}

std::vector<XmlNode> XmlNode::children(std::string_view name) const {
    std::vector<XmlNode> out;
    if (!node_) return out;
    for (xmlNode* c = node_->children; c; c = c->next) {
        if (isElement(c) && (name.empty() || nameIs(c, name))) out.emplace_back(c);
    }
    return out;
}

XmlNode XmlNode::firstChildElement() const {
    if (!node_) return {};
    for (xmlNode* c = node_->children; c; c = c->next) {
        if (isElement(c)) return XmlNode(c);
    }
    return {};
}

XmlNode XmlNode::nextSiblingElement() const {
    if (!node_) return {};
    for (xmlNode* c = node_->next; c; c = c->next) {
        if (isElement(c)) return XmlNode(c);
    }
    return {};
}

std::string XmlNode::childText(std::string_view name) const { return child(name).text(); }

std::optional<std::string> XmlNode::optionalChildText(std::string_view name) const {
    XmlNode c = child(name);
    if (!c) return std::nullopt;
    return c.text();
}

std::vector<XmlNode> XmlNode::list(std::string_view listName, std::string_view memberName) const {
    return child(listName).children(memberName);
}

XmlNode XmlNode::find(std::string_view name) const {
    if (!node_) return {};
    return findDescendant(node_, name);
}

// ---- XmlDocument

XmlDocument XmlDocument::parse(std::string_view bytes) {
    initLibxml();
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        throw AwsClientError(AwsClientError::Kind::parse, "The XML response is too large");
    }
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) throw std::bad_alloc();
    ParseState state;
    ctxt->_private = &state;
    ctxt->sax->internalSubset = refuseSubset;
    ctxt->sax->externalSubset = refuseSubset;
    ctxt->sax->resolveEntity = refuseEntity;

    // No network, no entity substitution, no DTD loading; blank-only text between elements dropped
    // and small text nodes stored inline, which keeps large pages quick to build.
    const int options = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOCDATA | XML_PARSE_COMPACT |
                        XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options);
    const bool wellFormed = ctxt->wellFormed != 0;
    xmlFreeParserCtxt(ctxt);

    if (doc && (state.sawDoctype || !wellFormed || !xmlDocGetRootElement(doc))) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    if (!doc) {
        throw AwsClientError(AwsClientError::Kind::parse,
                             state.sawDoctype ? "The XML response contains a document type declaration"
                                              : "The response is not well-formed XML");
    }
    XmlDocument result;
    result.doc_ = std::shared_ptr<_xmlDoc>(doc, [](xmlDocPtr d) { xmlFreeDoc(d); });
    return result;
}

XmlDocument XmlDocument::tryParse(std::string_view bytes) {
    try {
        return parse(bytes);
    } catch (const AwsClientError&) {
        return {};
    }
}

XmlNode XmlDocument::root() const {
    if (!doc_) return {};
    return XmlNode(xmlDocGetRootElement(doc_.get()));
}

void XmlDocument::setText(const XmlNode& element, std::string_view text) {
    xmlNodePtr node = element.raw();
    if (!doc_ || !node || node->doc != doc_.get() || node->type != XML_ELEMENT_NODE) {
        throw std::invalid_argument("setText needs an element of this document");
    }
    if (!xmlCanCarry(text) || text.size() > static_cast<size_t>(INT_MAX)) {
        throw std::invalid_argument("setText: XML cannot carry the text");
    }
    // Setting no content drops the children; adding content adds one text node taken literally.
    xmlNodeSetContent(node, nullptr);
    xmlNodeAddContentLen(node, reinterpret_cast<const xmlChar*>(text.data()), static_cast<int>(text.size()));
}

std::string XmlDocument::serialize() const {
    if (!doc_) return {};
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc_.get(), &bytes, &size, "UTF-8");
    if (!bytes) throw std::bad_alloc();
    std::string out(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    xmlFree(bytes);
    return out;
}

// ---- XmlWriter

bool xmlCanCarry(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        if (c == 0xED && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0xA0) return false;  // surrogate
        if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
            return false;  // U+FFFE, U+FFFF
        }
    }
    return true;
}

namespace {

void escapeInto(std::string& out, std::string_view text, bool attribute) {
    if (!xmlCanCarry(text)) {
        throw AwsClientError(AwsClientError::Kind::configuration, "The text holds a character that XML cannot carry");
    }
    for (char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        // A literal CR would be turned into LF by every reader; a reference keeps it.
        case '\r': out += "&#xD;"; break;
        case '\n':
            if (attribute) out += "&#xA;"; else out += '\n';
            break;
        case '\t':
            if (attribute) out += "&#x9;"; else out += '\t';
            break;
        default:
            out += ch;
        }
    }
}

}  // namespace

std::string xmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    escapeInto(out, text, false);
    return out;
}

XmlWriter::XmlWriter(std::string_view rootName, std::string_view xmlns) {
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    out_ += '<';
    out_ += rootName;
    if (!xmlns.empty()) {
        out_ += " xmlns=\"";
        escapeInto(out_, xmlns, true);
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
    escapeInto(out_, text, false);
    out_ += "</";
    out_ += name;
    out_ += '>';
    return *this;
}

XmlWriter& XmlWriter::attribute(std::string_view name, std::string_view value) {
    if (!tagOpen_) throw std::logic_error("XmlWriter::attribute outside a start tag");
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    escapeInto(out_, value, true);
    out_ += '"';
    return *this;
}

std::string XmlWriter::finish() {
    while (!open_.empty()) end();
    return std::move(out_);
}

}  // namespace pelko::aws
