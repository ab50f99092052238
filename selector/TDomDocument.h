// The results document as a host sees it: an IDispatch object over the
// selector's XML document, with the node members (TDomNode.h) and these,
// named as the original platform's DOM named them (compared without regard
// to case):
//
//   documentElement           the root element (Nothing without one)
//   loadXML(text)             replaces the content by the parsed text; True
//                             when it parsed (else the document has no root
//                             and parseError says why)
//   parseError                errorCode (0: the last load succeeded), reason,
//                             line, linepos, srcText, url
//   createElement(name)       a new element of the document, not yet in it
//   getElementsByTagName(n)   the elements named n ("*" all), document order
//   transformNode(stylesheet) the output of the stylesheet applied to the
//                             document, as text written as its xsl:output
//                             says; the stylesheet is a node or document
//                             object of this server, or its XML text.
//                             Stylesheets may read but never write files,
//                             folders or to the network.
//   save(destination)         writes the document's XML text to a file in
//                             the selector's cache folder: destination is a
//                             file name, or a path whose folder is that
//                             folder; any other path (another folder, "..",
//                             a separator in the name) is refused.
//
// The document object is live: it views the selector's document, so later
// requests change what it shows, and what the host writes through it
// (attributes, elements, removed nodes, loadXML) is what the selector's next
// `Results` hands out, in every format, while the selector holds these
// results in memory; the next save to the cache (sorting, a selection)
// writes it there. Every call takes the owning ProductSelector's lock.
#pragma once

#include <memory>

#include "platform/com/DispatchTable.h"
#include "platform/xml/XmlDocument.h"
#include "selector/TDomContext.h"
#include "selector/TDomNode.h"

namespace zrv {

class TDomDocument : public com::DispatchObject<TDomDocument, com::IDispatch>,
                     public TDomNodeSource {
public:
    TDomDocument(std::shared_ptr<xml::XmlDocument> document, TDomContextPtr context);
    static const com::DispatchTable<TDomDocument>& Members();
    // The document viewed.
    const std::shared_ptr<xml::XmlDocument>& Document() const { return document_; }
    xml::XmlNode DomNode() override { return document_->AsNode(); }
    const TDomContextPtr& Context() const { return context_; }

protected:
    com::ObjectLock* CallLock() override { return context_->Lock.get(); }
    void* QueryExtra(const com::IID& iid) override;

private:
    // The file `save` writes for `destination`; raises when it is outside
    // the save folder.
    std::string SavePath(const std::string& destination) const;

    std::shared_ptr<xml::XmlDocument> document_;  // the viewed document (shared)
    TDomContextPtr context_;                      // lock and save folder
};

// The parse error of a document's last load, as it was when asked for.
class TDomParseError : public com::DispatchObject<TDomParseError, com::IDispatch> {
public:
    TDomParseError(xml::XmlParseError error, TDomContextPtr context);
    static const com::DispatchTable<TDomParseError>& Members();

protected:
    com::ObjectLock* CallLock() override { return context_->Lock.get(); }

private:
    xml::XmlParseError error_;  // the error (ANSI texts)
    TDomContextPtr context_;    // lock of the document
};

}  // namespace zrv
