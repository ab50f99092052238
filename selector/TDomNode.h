// A node of a results document as a host sees it (IDispatch by name), and
// the helpers that the document, node, node list and attribute map objects
// share. The node members, named as the original platform's DOM named them
// (compared without regard to case; the document object has them too):
//
//   nodeName, nodeType (1 element, 2 attribute, 3 text, 4 CDATA, 7
//   processing instruction, 8 comment, 9 document), nodeValue (the text of
//   an attribute, text, comment or instruction; Null otherwise), text (get:
//   the concatenated text below the node, an attribute's value; put:
//   replaces the content by that text), xml, attributes (the attribute map
//   of an element, Nothing for other nodes), getAttribute(name) (Null when
//   missing), setAttribute(name, value), removeAttribute(name), childNodes
//   (live: it shows later changes), firstChild, lastChild, parentNode,
//   nextSibling, previousSibling (Nothing when there is none; the root
//   element's parent is the document), ownerDocument, appendChild(node)
//   and removeChild(node) (both give the node), selectNodes(expr),
//   selectSingleNode(expr) (Nothing when none), getElementsByTagName(name)
//   ("*" all elements; a fixed list in document order).
//
// A node argument (appendChild, removeChild, transformNode) must be a node
// or document object of this server; anything else is refused. Node objects
// hold handles that become empty when the document's content is replaced
// (their members then fail with "No node"), never dangling. Texts are exact
// (UTF-16 from the document's UTF-8). Every call takes the owner's lock.
#pragma once

#include <string>
#include <vector>

#include "platform/com/DispatchTable.h"
#include "platform/xml/XmlNode.h"
#include "selector/TDomContext.h"

namespace zrv {

// Implemented by the node and document objects: the node a host passes
// back as an argument. Found through QueryInterface with kDomNodeSourceIid
// (which adds a reference to the object, not to this part of it).
class TDomNodeSource {
public:
    virtual xml::XmlNode DomNode() = 0;

protected:
    ~TDomNodeSource() = default;
};

inline constexpr com::IID kDomNodeSourceIid =
    com::MakeGuid("{5B8D0C61-2E47-4C1A-9F3B-7A0E6D21C4F8}");

class TDomNode : public com::DispatchObject<TDomNode, com::IDispatch>, public TDomNodeSource {
public:
    TDomNode(xml::XmlNode node, TDomContextPtr context);
    static const com::DispatchTable<TDomNode>& Members();
    xml::XmlNode DomNode() override { return node_; }
    const TDomContextPtr& Context() const { return context_; }

protected:
    com::ObjectLock* CallLock() override { return context_->Lock.get(); }
    void* QueryExtra(const com::IID& iid) override;

private:
    xml::XmlNode node_;       // the viewed node (empty once the content is replaced)
    TDomContextPtr context_;  // lock and save folder of the document
};

namespace dom {

// Dispids of the DOM members, shared by the classes where they mean the same.
enum : com::DISPID {
    kItem = 0,
    kXml = 1,
    kText = 2,
    kNodeName = 3,
    kSelectNodes = 4,
    kSelectSingleNode = 5,
    kDocumentElement = 6,
    kGetAttribute = 7,
    kAttributes = 8,
    kChildNodes = 9,
    kLength = 10,
    kNodeType = 11,
    kNodeValue = 12,
    kSetAttribute = 13,
    kRemoveAttribute = 14,
    kFirstChild = 15,
    kLastChild = 16,
    kParentNode = 17,
    kNextSibling = 18,
    kPreviousSibling = 19,
    kAppendChild = 20,
    kRemoveChild = 21,
    kGetElementsByTagName = 22,
    kOwnerDocument = 23,
    kNextNode = 24,
    kReset = 25,
    kGetNamedItem = 26,
    kTransformNode = 27,
    kSave = 28,
    kLoadXml = 29,
    kCreateElement = 30,
    kParseError = 31,
    kErrorCode = kItem,  // the parse error's default member
    kReason = 32,
    kLine = 33,
    kLinePos = 34,
    kSrcText = 35,
    kUrl = 36,
};

// Source of the error info of a failed DOM call.
inline constexpr char16_t kSource[] = u"ZRVProductSelector.ResultsDocument";

com::Variant Wide(const std::string& utf8);
// The argument as UTF-8 text.
std::string Utf8Arg(const com::DispatchArg& arg);
// A node as the host sees it: Nothing for an empty node, a document object
// for the document node, else a node object.
com::Variant NodeVariant(const xml::XmlNode& node, const TDomContextPtr& context);
// A fixed node list.
com::Variant ListVariant(std::vector<xml::XmlNode> nodes, const TDomContextPtr& context);
// The node of a node or document object passed as an argument; raises for
// anything else.
xml::XmlNode NodeArgument(const com::DispatchArg& arg);

// Adds the node members to the table of Self, which has DomNode() (the
// node its members work on) and Context().
template <class Self>
void AddNodeMembers(com::DispatchTable<Self>& t);

}  // namespace dom
}  // namespace zrv
