/*
 * Wraps XML nodes in objects that a host can index or step through. A call reaches its handler
 * through the dispatch table, takes a fresh vector of nodes from the object, and At or Next picks
 * one node from it and turns it into a variant. Between calls the object keeps its cursor and
 * either the fixed nodes or the handle to read again. The two functions at the end make the live
 * objects, each with a cursor of its own.
 */
#include "selector/TDomNodeList.h"

#include "platform/xml/XmlError.h"
#include "selector/TDomNode.h"

namespace zrv {

using namespace dom;

namespace {

// The node at a 0-based index of the call's first argument; Nothing
// outside the list.
com::Variant At(const std::vector<xml::XmlNode>& nodes, const com::DispatchCall& call,
                const TDomContextPtr& context) {
    // With three nodes the indexes 0 to 2 give a node, while -1 and 3 give Nothing rather than an
    // error.
    const int32_t index = call.Arg(0).Int();
    if (index < 0 || static_cast<size_t>(index) >= nodes.size()) return NodeVariant({}, context);
    return NodeVariant(nodes[static_cast<size_t>(index)], context);
}

// nextNode: the node at the cursor, which then moves on; Nothing past the end.
com::Variant Next(const std::vector<xml::XmlNode>& nodes, size_t& cursor,
                  const TDomContextPtr& context) {
    // The cursor stays where it is at the end, so a live list can go on later: after three nodes
    // it is 3, and once a fourth is appended the next call gives that one.
    if (cursor >= nodes.size()) return NodeVariant({}, context);
    return NodeVariant(nodes[cursor++], context);
}

}  // namespace

TDomNodeList::TDomNodeList(std::vector<xml::XmlNode> nodes, TDomContextPtr context)
    : nodes_(std::move(nodes)), context_(std::move(context)) {}

TDomNodeList::TDomNodeList(xml::XmlNode parent, TDomContextPtr context)
    : parent_(std::move(parent)), live_(true), context_(std::move(context)) {}

// Gives a new vector at each call, so a live list is read again while the cursor remains a plain
// index. With children A, B and C, nextNode gives A; if A is then removed, the next call gives C,
// because the cursor is already 1.
std::vector<xml::XmlNode> TDomNodeList::Nodes() const {
    return live_ ? parent_.Children() : nodes_;
}

void TDomNodeList::Item(TDomNodeList& self, com::DispatchCall& call) {
    call.Return(At(self.Nodes(), call, self.context_));
}

const com::DispatchTable<TDomNodeList>& TDomNodeList::Members() {
    using Self = TDomNodeList;
    // Built once at the first call and shared by all objects of the class, so the handlers capture
    // nothing and reach an object's state through self.
    static const com::DispatchTable<Self> table = [] {
        com::DispatchTable<Self> t(kSource);
        t.Get(u"length", kLength,
              [](Self& self, com::DispatchCall& call) {
                  call.Return(com::Variant(static_cast<int32_t>(self.Nodes().size())));
              })
            .Get(u"item", kItem, com::Arity{1, 1}, &Self::Item)
            .Method(u"item", kItem, com::Arity{1, 1}, &Self::Item)
            .Method(u"nextNode", kNextNode,
                    [](Self& self, com::DispatchCall& call) {
                        call.Return(Next(self.Nodes(), self.cursor_, self.context_));
                    })
            .Method(u"reset", kReset,
                    [](Self& self, com::DispatchCall&) { self.cursor_ = 0; });
        return t;
    }();
    return table;
}

TDomNamedNodeMap::TDomNamedNodeMap(xml::XmlNode element, TDomContextPtr context)
    : element_(std::move(element)), context_(std::move(context)) {}

void TDomNamedNodeMap::Item(TDomNamedNodeMap& self, com::DispatchCall& call) {
    call.Return(At(self.element_.Attributes(), call, self.context_));
}

const com::DispatchTable<TDomNamedNodeMap>& TDomNamedNodeMap::Members() {
    using Self = TDomNamedNodeMap;
    static const com::DispatchTable<Self> table = [] {
        com::DispatchTable<Self> t(kSource);
        t.Get(u"length", kLength,
              [](Self& self, com::DispatchCall& call) {
                  call.Return(com::Variant(static_cast<int32_t>(self.element_.AttributeCount())));
              })
            .Get(u"item", kItem, com::Arity{1, 1}, &Self::Item)
            .Method(u"item", kItem, com::Arity{1, 1}, &Self::Item)
            .Method(u"getNamedItem", kGetNamedItem, com::Arity{1, 1},
                    [](Self& self, com::DispatchCall& call) {
                        // The name is compared exactly, unlike the member names, so "Model" does
                        // not find an attribute "model".
                        const std::string name = Utf8Arg(call.Arg(0));
                        for (const xml::XmlNode& a : self.element_.Attributes())
                            if (a.NameUtf8() == name) {
                                call.Return(NodeVariant(a, self.context_));
                                return;
                            }
                        call.Return(NodeVariant({}, self.context_));
                    })
            .Method(u"nextNode", kNextNode,
                    [](Self& self, com::DispatchCall& call) {
                        call.Return(Next(self.element_.Attributes(), self.cursor_, self.context_));
                    })
            .Method(u"reset", kReset,
                    [](Self& self, com::DispatchCall&) { self.cursor_ = 0; });
        return t;
    }();
    return table;
}

namespace dom {

com::Variant ChildListVariant(const xml::XmlNode& parent, const TDomContextPtr& context) {
    auto object = com::MakeObject<TDomNodeList>(parent, context);
    return com::Variant(static_cast<com::IDispatch*>(object.Get()));
}

com::Variant AttributeMapVariant(const xml::XmlNode& node, const TDomContextPtr& context) {
    // An empty handle raises, whereas a text or comment node gives Nothing, so the host can tell
    // replaced content from a node that has no attributes.
    if (node.IsEmpty()) throw xml::EXmlError("No node");
    if (node.NodeType() != xml::XmlNode::Type::Element)
        return com::Variant(static_cast<com::IDispatch*>(nullptr));
    auto object = com::MakeObject<TDomNamedNodeMap>(node, context);
    return com::Variant(static_cast<com::IDispatch*>(object.Get()));
}

}  // namespace dom
}  // namespace zrv
