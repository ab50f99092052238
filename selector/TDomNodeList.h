// The node lists and attribute maps of a results document as a host sees
// them (IDispatch by name, names compared without regard to case):
//
//   node list      length, item(index) (the default member), nextNode,
//                  reset
//   attribute map  length, item(index) (the default member),
//                  getNamedItem(name), nextNode, reset
//
// Indexes count from 0; an index outside the list gives Nothing. nextNode
// gives the node at the list's cursor and moves the cursor on; past the
// last node it gives Nothing (and keeps giving Nothing); reset moves the
// cursor back to the first node. The lists of selectNodes and
// getElementsByTagName are fixed when made; childNodes and attributes are
// live: they show the nodes the parent has at each call. Every call takes
// the owner's lock.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/com/DispatchTable.h"
#include "platform/xml/XmlNode.h"
#include "selector/TDomContext.h"

namespace zrv {

class TDomNodeList : public com::DispatchObject<TDomNodeList, com::IDispatch> {
public:
    // A fixed list.
    TDomNodeList(std::vector<xml::XmlNode> nodes, TDomContextPtr context);
    // The live list of the children of `parent`.
    TDomNodeList(xml::XmlNode parent, TDomContextPtr context);
    static const com::DispatchTable<TDomNodeList>& Members();

protected:
    com::ObjectLock* CallLock() override { return context_->Lock.get(); }

private:
    // The nodes now in the list.
    std::vector<xml::XmlNode> Nodes() const;
    // item(index): the member by both call kinds.
    static void Item(TDomNodeList& self, com::DispatchCall& call);

    std::vector<xml::XmlNode> nodes_;  // a fixed list's nodes, in document order
    xml::XmlNode parent_;              // a live list's parent (empty for a fixed list)
    bool live_ = false;                // the list shows parent_'s children
    size_t cursor_ = 0;                // index of the node nextNode gives
    TDomContextPtr context_;           // lock and save folder of the document
};

class TDomNamedNodeMap : public com::DispatchObject<TDomNamedNodeMap, com::IDispatch> {
public:
    // The attributes of `element`, live.
    TDomNamedNodeMap(xml::XmlNode element, TDomContextPtr context);
    static const com::DispatchTable<TDomNamedNodeMap>& Members();

protected:
    com::ObjectLock* CallLock() override { return context_->Lock.get(); }

private:
    static void Item(TDomNamedNodeMap& self, com::DispatchCall& call);

    xml::XmlNode element_;    // the element whose attributes are shown
    size_t cursor_ = 0;       // index of the attribute nextNode gives
    TDomContextPtr context_;  // lock and save folder of the document
};

namespace dom {
// The live child list of a node (children of every type).
com::Variant ChildListVariant(const xml::XmlNode& parent, const TDomContextPtr& context);
// The live attribute map of an element; Nothing for other nodes.
com::Variant AttributeMapVariant(const xml::XmlNode& node, const TDomContextPtr& context);
}  // namespace dom

}  // namespace zrv
