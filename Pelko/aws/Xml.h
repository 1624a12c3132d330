#pragma once
// A small, strict XML 1.0 reader that builds a compact tree of AWS answers; the writer for REST-XML
// request bodies, which most users of the reader use too, comes with it (XmlWriter.h). XmlNode is a
// non-owning handle (like string_view): it is valid while its XmlDocument (or a copy of it) lives.

#include "Pelko/aws/XmlWriter.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko::aws {

namespace detail {
struct XmlTree;

struct XmlAttr {
    const char* name;  // qualified name
    const char* value;
    std::uint32_t nameLength;
    std::uint32_t localOffset;  // the local name starts here (after "prefix:")
    std::uint32_t valueLength;
    bool namespaceDeclaration;  // xmlns or xmlns:p: kept for serialize(), never an attribute
};

enum class XmlKind : std::uint8_t { element, text };

// One node of the tree. Nodes are allocated in document order from blocks that never move, so an
// XmlNode is a plain pointer. Not default-initialised on purpose: a block of nodes reserved for a
// large page costs nothing until it is written. Here, not in Xml.cpp, so that the steps a mapping
// takes on every field (a child by name, the next element, a text) are inlined where it takes them.
struct XmlTreeNode {
    const char* data;  // element: qualified name; text: the decoded text
    XmlTreeNode* firstChild;
    XmlTreeNode* next;
    const XmlAttr* attributes;
    std::uint32_t length;  // of the qualified name or of the text
    std::uint32_t localOffset;
    std::uint32_t attributeCount;
    XmlKind kind;

    bool isElement() const { return kind == XmlKind::element; }
    std::string_view localName() const { return {data + localOffset, length - localOffset}; }
    std::string_view qualifiedName() const { return {data, length}; }
    std::string_view text() const { return {data, length}; }
    bool localNameIs(std::string_view name) const {
        return length - localOffset == name.size() && std::memcmp(data + localOffset, name.data(), name.size()) == 0;
    }
};
}  // namespace detail

class XmlNode {
public:
    XmlNode() = default;

    bool valid() const { return node_ != nullptr; }
    explicit operator bool() const { return valid(); }

    // Local name of the element (namespace prefix dropped).
    std::string_view name() const { return node_ ? node_->localName() : std::string_view(); }
    // Concatenated text content of the element and its descendants; empty for an invalid node.
    std::string text() const;
    // The same text without a copy when the element holds one text node (as almost every value of
    // an answer does): a view into the document. Otherwise the text is built in `scratch` and the
    // view is of it. Valid while the document and `scratch` are.
    std::string_view textView(std::string& scratch) const {
        if (!node_ || !node_->firstChild) return {};
        const detail::XmlTreeNode* c = node_->firstChild;
        if (!c->next && !c->isElement()) return c->text();
        return builtText(scratch);
    }
    std::optional<std::string> attribute(std::string_view name) const;

    // First child element with this local name; invalid when there is none.
    XmlNode child(std::string_view name) const {
        if (!node_) return {};
        for (const detail::XmlTreeNode* c = node_->firstChild; c; c = c->next) {
            if (c->isElement() && c->localNameIs(name)) return XmlNode(c);
        }
        return {};
    }
    // Child elements, all of them or those with this local name, in document order.
    std::vector<XmlNode> children(std::string_view name = {}) const;
    XmlNode firstChildElement() const { return node_ ? firstElementFrom(node_->firstChild) : XmlNode(); }
    XmlNode nextSiblingElement() const { return node_ ? firstElementFrom(node_->next) : XmlNode(); }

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

    static XmlNode firstElementFrom(const detail::XmlTreeNode* c) {
        while (c && !c->isElement()) c = c->next;
        return XmlNode(c);
    }
    // The element's whole text built in `scratch` (several text nodes or elements).
    std::string_view builtText(std::string& scratch) const;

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

}  // namespace pelko::aws
