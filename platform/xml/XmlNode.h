// A handle to one node of an XmlDocument: an element, an attribute, a text,
// a comment, a processing instruction or the document node itself.
//
// Handles are small values; copying one copies the handle, not the node. A
// handle keeps its document object alive. It stays valid while the content
// of its document is the content it was taken from: a Load, LoadXml, Clear
// or a transformation into that document replaces the content, and every
// handle taken before then becomes empty (IsEmpty() true, NodeType() None)
// instead of dangling. A node removed with RemoveChild or RemoveAttribute is
// not freed: its handle stays valid (the node simply has no parent) until
// the content is replaced, and it may be appended again.
//
// Every member except IsEmpty, NodeType and comparison raises EXmlError
// "No node" on an empty handle.
//
// Text: the plain members take and give ANSI text (the process's code page,
// converted through platform/rtl); the ...Utf8 members take and give UTF-8,
// byte-exact, for callers that hold Unicode text (the COM boundary). Text
// set into a document is held as XML 1.0 can hold it: each character that
// XML cannot hold (controls other than tab, line feed and carriage return;
// U+FFFE, U+FFFF; bytes that are no valid UTF-8) becomes '?' (see README).
//
// Threads: a document and its nodes are used by one thread at a time (the
// owner's lock); different documents may be used in different threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;

namespace zrv::xml {

class XmlDocument;

class XmlNode {
public:
    enum class Type { None, Element, Attribute, Text, CData, ProcessingInstruction,
                      Comment, Document, Other };

    XmlNode() = default;  // an empty handle

    bool IsEmpty() const;
    explicit operator bool() const { return !IsEmpty(); }
    Type NodeType() const;  // None for an empty handle
    // The node type in the DOM's numbering: 1 element, 2 attribute, 3 text,
    // 4 CDATA section, 5 entity reference, 6 entity, 7 processing
    // instruction, 8 comment, 9 document, 10 document type, 11 document
    // fragment, 12 notation; 0 for an empty handle.
    int DomNodeType() const;

    // The node's name: the element's or attribute's qualified name, "#text",
    // "#cdata-section", "#comment", the target of a processing instruction,
    // "#document".
    std::string Name() const;
    std::string NameUtf8() const;

    // The text: an element's (or the document's) text is the concatenation
    // of all text below it; an attribute's is its value; a text, comment or
    // processing instruction gives its content.
    std::string Text() const;
    std::string TextUtf8() const;
    // Replaces the content by one text node holding `text` as data (no
    // markup or entity is interpreted). For an attribute, sets its value.
    // Children replaced this way are detached, not freed (see above).
    void SetText(std::string_view text);
    void SetTextUtf8(std::string_view text);

    // The node as XML text without XML declaration; an attribute gives
    // name="value". Empty elements are written "<name/>".
    std::string Xml() const;
    std::string XmlUtf8() const;

    // --- Attributes (element nodes; other node types raise EXmlError). ---
    // The value of the attribute named `name`; empty when there is none.
    std::string GetAttribute(std::string_view name) const;
    std::string GetAttributeUtf8(std::string_view name) const;
    bool HasAttribute(std::string_view name) const;
    bool HasAttributeUtf8(std::string_view name) const;
    // HasAttribute and, when it has, GetAttribute into `value`, in one search.
    bool FindAttributeText(std::string_view name, std::string& value) const;
    // Sets the attribute: an existing attribute of that name keeps its place
    // and gets the new value; otherwise a new one is added last. The name
    // must be a valid XML name, else EXmlError. The value is data.
    void SetAttribute(std::string_view name, std::string_view value);
    void SetAttributeUtf8(std::string_view name, std::string_view value);
    // Removes the attribute; false when there was none.
    bool RemoveAttribute(std::string_view name);
    bool RemoveAttributeUtf8(std::string_view name);
    void RemoveAllAttributes();
    // The attribute nodes in document order.
    std::vector<XmlNode> Attributes() const;
    size_t AttributeCount() const;

    // --- Tree. ---
    size_t ChildCount() const;             // child nodes of every type
    // Child elements named `name` without a namespace: as many as the path
    // `name` selects from this node, counted without making handles.
    size_t ChildElementCount(std::string_view name) const;
    std::vector<XmlNode> Children() const;
    XmlNode FirstChild() const;            // empty when none
    XmlNode LastChild() const;             // empty when none
    // The node after / before this one below the same parent; empty for
    // the last / first child, the document, attributes and detached nodes.
    XmlNode NextSibling() const;
    XmlNode PreviousSibling() const;
    XmlNode Parent() const;                // empty for the document, attributes and detached nodes
    // The elements below this node (not the node itself) whose qualified
    // name is `name` exactly, in document order; "*" gives every element.
    std::vector<XmlNode> ElementsByTagName(std::string_view name) const;
    std::vector<XmlNode> ElementsByTagNameUtf8(std::string_view name) const;
    // Appends `child` as the last child of this node and returns it. The
    // child must belong to the same document (created by its CreateElement
    // or taken from its tree); a node that is already in the tree is moved.
    // Raises EXmlError for an attribute or document child, for a child that
    // is this node or one of its ancestors, for a node of another document,
    // or for a second element below the document node.
    XmlNode AppendChild(const XmlNode& child);
    // Detaches `child` (which must be a child of this node) and returns it.
    XmlNode RemoveChild(const XmlNode& child);

    // XPath 1.0 selection with this node as the context node, in document
    // order. Raises EXmlError when the expression does not compile or does
    // not give a node set.
    std::vector<XmlNode> SelectNodes(std::string_view xpath) const;
    std::vector<XmlNode> SelectNodesUtf8(std::string_view xpath) const;
    XmlNode SelectSingleNode(std::string_view xpath) const;  // empty when none
    XmlNode SelectSingleNodeUtf8(std::string_view xpath) const;

    // The document this node belongs to (null for an empty handle).
    std::shared_ptr<XmlDocument> OwnerDocument() const;

    // Same node of the same document content (two empty handles are equal).
    bool operator==(const XmlNode& other) const;
    bool operator!=(const XmlNode& other) const { return !(*this == other); }

private:
    friend class XmlDocument;
    friend class XslTemplate;
    XmlNode(std::shared_ptr<XmlDocument> doc, uint64_t generation, _xmlNode* node);

    // The live node, or nullptr when the handle is empty or out of date.
    _xmlNode* Live() const;
    // The live node; raises "No node" when there is none.
    _xmlNode* Need() const;
    // The live node, which must be an element.
    _xmlNode* NeedElement() const;

    std::shared_ptr<XmlDocument> doc_;  // the document (keeps it alive)
    uint64_t generation_ = 0;           // content generation the node belongs to
    _xmlNode* node_ = nullptr;          // the node inside that content
};

}  // namespace zrv::xml
