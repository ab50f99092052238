// The results document as a host sees it: IDispatch objects over a shared
// XML document, with the members of a DOM that a host reads, named as the
// original platform's DOM named them (compared without regard to case):
//
//   document  xml, documentElement, selectNodes(expr), selectSingleNode(expr)
//   node      nodeName, text, xml, getAttribute(name), attributes,
//             childNodes, selectNodes(expr), selectSingleNode(expr)
//   node list length, item(index) (the default member)
//
// selectSingleNode and documentElement give Nothing (a null dispatch) when
// there is no such node; getAttribute gives Null for a missing attribute.
// Texts are exact (UTF-16 from the document's UTF-8).
//
// The document object is live: it views the selector's document, so later
// requests change what it shows. Node objects hold handles that become
// empty when the document's content is replaced (their members then fail
// with "No node"), never dangling. Every call takes the owning
// ProductSelector's lock.
#pragma once

#include <memory>
#include <vector>

#include "platform/com/DispatchTable.h"
#include "platform/com/ObjectLock.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNode.h"

namespace zrv {

class TDomDocument : public com::DispatchObject<TDomDocument, com::IDispatch> {
public:
    TDomDocument(std::shared_ptr<xml::XmlDocument> document, com::ObjectLockPtr lock);
    static const com::DispatchTable<TDomDocument>& Members();
    // The document viewed.
    const std::shared_ptr<xml::XmlDocument>& Document() const { return document_; }

protected:
    com::ObjectLock* CallLock() override { return lock_.get(); }

private:
    std::shared_ptr<xml::XmlDocument> document_;  // the viewed document (shared)
    com::ObjectLockPtr lock_;                     // the owning ProductSelector's lock
};

class TDomNode : public com::DispatchObject<TDomNode, com::IDispatch> {
public:
    TDomNode(xml::XmlNode node, com::ObjectLockPtr lock);
    static const com::DispatchTable<TDomNode>& Members();

protected:
    com::ObjectLock* CallLock() override { return lock_.get(); }

private:
    xml::XmlNode node_;        // the viewed node (empty once the content is replaced)
    com::ObjectLockPtr lock_;  // the owning ProductSelector's lock
};

class TDomNodeList : public com::DispatchObject<TDomNodeList, com::IDispatch> {
public:
    TDomNodeList(std::vector<xml::XmlNode> nodes, com::ObjectLockPtr lock);
    static const com::DispatchTable<TDomNodeList>& Members();

protected:
    com::ObjectLock* CallLock() override { return lock_.get(); }

private:
    // item(index): the member by both call kinds.
    static void Item(TDomNodeList& self, com::DispatchCall& call);

    std::vector<xml::XmlNode> nodes_;  // the nodes, in document order
    com::ObjectLockPtr lock_;          // the owning ProductSelector's lock
};

}  // namespace zrv
