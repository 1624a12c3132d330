#pragma once
// A small, strict XML 1.0 reader that builds a compact tree of AWS answers, and a small writer for
// REST-XML request bodies. XmlNode is a non-owning handle (like string_view): it is valid while its
// XmlDocument (or a copy of it) lives.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko::aws {

namespace detail {
struct XmlTree;
struct XmlTreeNode;
}  // namespace detail

class XmlNode {
public:
    XmlNode() = default;

    bool valid() const { return node_ != nullptr; }
    explicit operator bool() const { return valid(); }

    // Local name of the element (namespace prefix dropped).
    std::string_view name() const;
    // Concatenated text content of the element and its descendants; empty for an invalid node.
    std::string text() const;
    // The same text without a copy when the element holds one text node (as almost every value of
    // an answer does): a view into the document. Otherwise the text is built in `scratch` and the
    // view is of it. Valid while the document and `scratch` are.
    std::string_view textView(std::string& scratch) const;
    std::optional<std::string> attribute(std::string_view name) const;

    // First child element with this local name; invalid when there is none.
    XmlNode child(std::string_view name) const;
    // Child elements, all of them or those with this local name, in document order.
    std::vector<XmlNode> children(std::string_view name = {}) const;
    XmlNode firstChildElement() const;
    XmlNode nextSiblingElement() const;

    // Text of the named child; empty / absent when the child is missing.
    std::string childText(std::string_view name) const;
    std::optional<std::string> optionalChildText(std::string_view name) const;

    // The members of a wrapped list: child(listName)'s children named memberName
    // (EC2 "instancesSet"/"item", query "Users"/"member").
    std::vector<XmlNode> list(std::string_view listName, std::string_view memberName) const;

    // Depth-first search for the first descendant element with this local name (self excluded).
    XmlNode find(std::string_view name) const;

private:
    friend class XmlDocument;
    explicit XmlNode(const detail::XmlTreeNode* node) : node_(node) {}

    const detail::XmlTreeNode* node_ = nullptr;
};

class XmlDocument {
public:
    XmlDocument() = default;
    // Throws AwsClientError(Kind::parse) when the bytes are not well-formed XML. A document with a
    // DOCTYPE is refused too (AWS never sends one): nothing is ever loaded from outside the bytes and
    // no declared entity is expanded. XmlNodes of the document stay valid while it (or a copy) lives.
    static XmlDocument parse(std::string_view bytes);
    // Like parse, but returns an empty document instead of throwing.
    static XmlDocument tryParse(std::string_view bytes);

    bool empty() const { return !tree_; }
    XmlNode root() const;

    // Replaces the content of `element`, an element of this document, with `text` (written as
    // text, never read as markup): for sending back a document as received with one value changed
    // (CloudFront's DistributionConfig). Every copy of the document sees the change. Throws
    // std::invalid_argument for an invalid node or a text XML cannot carry.
    void setText(const XmlNode& element, std::string_view text);
    // The document as UTF-8 bytes with an XML declaration: elements, order, namespaces and texts as
    // held (blank-only text between elements was dropped when it was parsed).
    std::string serialize() const;

private:
    std::shared_ptr<detail::XmlTree> tree_;
};

// Writes an XML document element by element; text is escaped.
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

std::string xmlEscape(std::string_view text);
// Whether XML 1.0 can carry the text at all: no C0 control character but tab, line feed and carriage
// return, and neither U+FFFE nor U+FFFF nor a UTF-16 surrogate (not even as character references).
bool xmlCanCarry(std::string_view text);

}  // namespace pelko::aws
