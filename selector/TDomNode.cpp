/*
 * Wraps XML nodes as dispatch objects and defines the members that nodes and documents have in
 * common. AddNodeMembers fills the table of either class, and its entries use only DomNode and
 * Context of the object called. Results leave through the Variant helpers, which hand the context
 * on to every object they make, while node arguments come back in through NodeArgument. Text is
 * UTF-8 on the XML side and UTF-16 on the host side, converted by Wide and Utf8Arg.
 */
#include "selector/TDomNode.h"

#include "platform/rtl/Text.h"
#include "platform/xml/XmlError.h"
#include "selector/TDomDocument.h"
#include "selector/TDomNodeList.h"

namespace zrv {

using namespace dom;

TDomNode::TDomNode(xml::XmlNode node, TDomContextPtr context)
    : node_(std::move(node)), context_(std::move(context)) {}

void* TDomNode::QueryExtra(const com::IID& iid) {
    // The pointer must be exactly a TDomNodeSource*, since NodeArgument casts the void* back to
    // that type without a check.
    return iid == kDomNodeSourceIid ? static_cast<TDomNodeSource*>(this) : nullptr;
}

const com::DispatchTable<TDomNode>& TDomNode::Members() {
    // Initialized once on first use and then shared by all nodes; the object of a call arrives as
    // self.
    static const com::DispatchTable<TDomNode> table = [] {
        com::DispatchTable<TDomNode> t(kSource);
        AddNodeMembers(t);
        return t;
    }();
    return table;
}

namespace dom {

com::Variant Wide(const std::string& utf8) { return com::Variant(rtl::Utf8ToWide(utf8)); }

std::string Utf8Arg(const com::DispatchArg& arg) { return rtl::WideToUtf8(arg.Wide()); }

// Makes a new wrapper on every call, so reading the same member twice gives two objects over one
// node. Hosts should not tell nodes apart by object identity.
com::Variant NodeVariant(const xml::XmlNode& node, const TDomContextPtr& context) {
    // An empty handle becomes a null object reference, which a Basic host sees as Nothing. Getters
    // can therefore pass on a result without testing it.
    if (!node) return com::Variant(static_cast<com::IDispatch*>(nullptr));
    // A document node gets the richer class, so a host that reaches it through parentNode or
    // ownerDocument can still call members such as loadXML and save.
    if (node.NodeType() == xml::XmlNode::Type::Document) {
        auto object = com::MakeObject<TDomDocument>(node.OwnerDocument(), context);
        return com::Variant(static_cast<com::IDispatch*>(object.Get()));
    }
    auto object = com::MakeObject<TDomNode>(node, context);
    return com::Variant(static_cast<com::IDispatch*>(object.Get()));
}

// Takes the vector by value and moves it on, so a caller's temporary result is not copied here. An
// empty vector still gives a list object, not Nothing.
com::Variant ListVariant(std::vector<xml::XmlNode> nodes, const TDomContextPtr& context) {
    auto object = com::MakeObject<TDomNodeList>(std::move(nodes), context);
    return com::Variant(static_cast<com::IDispatch*>(object.Get()));
}

// Recovers the XML node behind an object the host passes in. The private interface id separates
// this server's node and document objects from other objects, whose memory must not be cast to
// TDomNodeSource.
xml::XmlNode NodeArgument(const com::DispatchArg& arg) {
    com::ComPtr<com::IDispatch> object;
    // Dispatch is asked only for the two object types. A string, a number or a missing argument
    // leaves object null and ends at the exception below.
    if (!arg.IsMissing() && (arg.Type() == com::VT_DISPATCH || arg.Type() == com::VT_UNKNOWN))
        object = arg.Dispatch();
    void* found = nullptr;
    if (object && object->QueryInterface(kDomNodeSourceIid, &found) == com::S_OK && found) {
        // The node is taken while the reference is still held. QueryInterface handed out a raw
        // pointer that no smart pointer owns, so without the Release that follows the object would
        // never be freed.
        xml::XmlNode node = static_cast<TDomNodeSource*>(found)->DomNode();
        object->Release();  // the reference QueryInterface added
        return node;
    }
    throw xml::EXmlError("The argument is no node of a results document");
}

// The text of nodes that have a value of their own; Null for the others.
com::Variant NodeValue(const xml::XmlNode& node) {
    // An element has no value of its own and gives Null, whereas an attribute or comment gives its
    // text. An empty handle raises, so it cannot be mistaken for a node without a value.
    switch (node.NodeType()) {
        case xml::XmlNode::Type::Attribute:
        case xml::XmlNode::Type::Text:
        case xml::XmlNode::Type::CData:
        case xml::XmlNode::Type::Comment:
        case xml::XmlNode::Type::ProcessingInstruction:
            return Wide(node.TextUtf8());
        case xml::XmlNode::Type::None:
            throw xml::EXmlError("No node");
        default:
            return com::Variant::Null();
    }
}

// Self must offer DomNode() and Context(). Each entry asks for the node at call time, so the table
// holds no node and suits every object of the class.
template <class Self>
void AddNodeMembers(com::DispatchTable<Self>& t) {
    // A getter that hands out a related node.
    auto node = [&t](std::u16string_view name, com::DISPID id, xml::XmlNode (*pick)(const xml::XmlNode&)) {
        // The pick pointer is captured by value because the entry outlives this function, while t
        // is used only during registration. Since pick is a plain function pointer, the lambdas
        // passed to it must not capture anything.
        t.Get(name, id, [pick](Self& self, com::DispatchCall& call) {
            call.Return(NodeVariant(pick(self.DomNode()), self.Context()));
        });
    };
    t.Get(u"xml", kXml,
          [](Self& self, com::DispatchCall& call) { call.Return(Wide(self.DomNode().XmlUtf8())); })
        .Get(u"text", kText,
             [](Self& self, com::DispatchCall& call) { call.Return(Wide(self.DomNode().TextUtf8())); })
        .Put(u"text", kText,
             [](Self& self, com::DispatchCall& call) {
                 // The setter shares the id kText with the getter; the kind of call selects
                 // between them. DomNode returns a handle, so the write reaches the shared
                 // document.
                 self.DomNode().SetTextUtf8(Utf8Arg(call.Value()));
             })
        .Get(u"nodeName", kNodeName,
             [](Self& self, com::DispatchCall& call) { call.Return(Wide(self.DomNode().NameUtf8())); })
        .Get(u"nodeType", kNodeType,
             [](Self& self, com::DispatchCall& call) {
                 const xml::XmlNode n = self.DomNode();
                 // Without this test an empty handle would be reported to the host as a type
                 // number instead of an error.
                 if (n.IsEmpty()) throw xml::EXmlError("No node");
                 call.Return(com::Variant(static_cast<int32_t>(n.DomNodeType())));
             })
        .Get(u"nodeValue", kNodeValue,
             [](Self& self, com::DispatchCall& call) { call.Return(NodeValue(self.DomNode())); })
        .Method(u"getAttribute", kGetAttribute, com::Arity{1, 1},
                [](Self& self, com::DispatchCall& call) {
                    const xml::XmlNode n = self.DomNode();
                    const std::string name = Utf8Arg(call.Arg(0));
                    // Keeps a missing attribute apart from an empty one: the first gives Null, the
                    // second an empty string.
                    if (!n.HasAttributeUtf8(name)) {
                        call.Return(com::Variant::Null());
                        return;
                    }
                    call.Return(Wide(n.GetAttributeUtf8(name)));
                })
        .Method(u"setAttribute", kSetAttribute, com::Arity{2, 2},
                [](Self& self, com::DispatchCall& call) {
                    // Argument 0 is the name and argument 1 the value, both converted to UTF-8
                    // before the call.
                    self.DomNode().SetAttributeUtf8(Utf8Arg(call.Arg(0)), Utf8Arg(call.Arg(1)));
                })
        .Method(u"removeAttribute", kRemoveAttribute, com::Arity{1, 1},
                [](Self& self, com::DispatchCall& call) {
                    self.DomNode().RemoveAttributeUtf8(Utf8Arg(call.Arg(0)));
                })
        .Get(u"attributes", kAttributes,
             [](Self& self, com::DispatchCall& call) {
                 call.Return(AttributeMapVariant(self.DomNode(), self.Context()));
             })
        .Get(u"childNodes", kChildNodes,
             [](Self& self, com::DispatchCall& call) {
                 const xml::XmlNode n = self.DomNode();
                 // Raises at once, so the host does not get a child list that belongs to no node.
                 if (n.IsEmpty()) throw xml::EXmlError("No node");
                 call.Return(ChildListVariant(n, self.Context()));
             })
        .Method(u"appendChild", kAppendChild, com::Arity{1, 1},
                [](Self& self, com::DispatchCall& call) {
                    // NodeArgument runs first and raises for a foreign object, so the tree is
                    // unchanged in that case. The host gets a wrapper for the node that
                    // AppendChild returns.
                    call.Return(NodeVariant(self.DomNode().AppendChild(NodeArgument(call.Arg(0))),
                                            self.Context()));
                })
        .Method(u"removeChild", kRemoveChild, com::Arity{1, 1},
                [](Self& self, com::DispatchCall& call) {
                    // The argument is resolved to its XML node, so any wrapper of the child will
                    // do; it need not be the object the host got first.
                    call.Return(NodeVariant(self.DomNode().RemoveChild(NodeArgument(call.Arg(0))),
                                            self.Context()));
                })
        .Method(u"selectNodes", kSelectNodes, com::Arity{1, 1},
                [](Self& self, com::DispatchCall& call) {
                    // The matches are gathered during this call and moved into the list.
                    call.Return(ListVariant(self.DomNode().SelectNodesUtf8(Utf8Arg(call.Arg(0))),
                                            self.Context()));
                })
        .Method(u"selectSingleNode", kSelectSingleNode, com::Arity{1, 1},
                [](Self& self, com::DispatchCall& call) {
                    // An empty handle from the search turns into Nothing in NodeVariant, so the
                    // host has to test the result before using it.
                    call.Return(NodeVariant(
                        self.DomNode().SelectSingleNodeUtf8(Utf8Arg(call.Arg(0))), self.Context()));
                })
        .Method(u"getElementsByTagName", kGetElementsByTagName, com::Arity{1, 1},
                [](Self& self, com::DispatchCall& call) {
                    // On a document object the search starts at the document node, on a node
                    // object at that node.
                    call.Return(ListVariant(
                        self.DomNode().ElementsByTagNameUtf8(Utf8Arg(call.Arg(0))), self.Context()));
                });
    // These getters differ only in the step they take; wrapping and the empty case are left to
    // NodeVariant, so a step that yields an empty handle reads as Nothing.
    node(u"firstChild", kFirstChild, [](const xml::XmlNode& n) { return n.FirstChild(); });
    node(u"lastChild", kLastChild, [](const xml::XmlNode& n) { return n.LastChild(); });
    node(u"parentNode", kParentNode, [](const xml::XmlNode& n) { return n.Parent(); });
    node(u"nextSibling", kNextSibling, [](const xml::XmlNode& n) { return n.NextSibling(); });
    node(u"previousSibling", kPreviousSibling,
         [](const xml::XmlNode& n) { return n.PreviousSibling(); });
    node(u"ownerDocument", kOwnerDocument, [](const xml::XmlNode& n) {
        // The document of a node; Nothing for the document itself.
        if (n.NodeType() == xml::XmlNode::Type::Document) return xml::XmlNode();
        auto document = n.OwnerDocument();
        // A handle without a document raises, which keeps Nothing reserved for the case where the
        // node is itself the document.
        if (!document) throw xml::EXmlError("No node");
        return document->AsNode();
    });
}

// The template's body is visible only in this source file, so both uses are instantiated here. A
// further class that calls AddNodeMembers needs its own line, or linking fails.
template void AddNodeMembers<TDomNode>(com::DispatchTable<TDomNode>&);
template void AddNodeMembers<TDomDocument>(com::DispatchTable<TDomDocument>&);

}  // namespace dom
}  // namespace zrv
