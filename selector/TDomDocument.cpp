/*
 * Exposes the results document and its parse error to a host through dispatch tables. A call
 * reaches a table entry, which works on the shared XML document and wraps nodes with NodeVariant,
 * so that results carry the same context and lock. Stylesheet arguments are first brought into
 * compiled form, and save destinations are checked against the context's folder before anything is
 * written. Both tables are built once and serve all objects of their class.
 */
#include "selector/TDomDocument.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/xml/XmlError.h"
#include "platform/xml/XslTemplate.h"

namespace zrv {

using namespace dom;

namespace {

// The parse error holds ANSI texts, so they need this conversion; Wide expects UTF-8.
com::Variant AnsiWide(const std::string& ansi) { return com::Variant(rtl::AnsiToWide(ansi)); }

// The stylesheet transformNode was given: a node or document object of this
// server, or the stylesheet's XML text.
std::shared_ptr<xml::XslTemplate> StylesheetArgument(const com::DispatchArg& arg) {
    // Only a string is taken as XML text. Everything else, a missing argument included, goes on to
    // NodeArgument, which raises when it finds no node.
    if (!arg.IsMissing() && arg.Type() == com::VT_BSTR) {
        auto sheet = xml::XmlDocument::Create();
        if (!sheet->LoadXmlUtf8(Utf8Arg(arg))) {
            // The host has no access to this temporary document's parseError, so position and
            // reason must travel in the exception text.
            const xml::XmlParseError& e = sheet->ParseError();
            throw xml::EXmlError(rtl::Format("The stylesheet does not parse at line %d, column %d: %s",
                                             e.Line, e.LinePos, e.Reason));
        }
        return xml::XslTemplate::Compile(*sheet);
    }
    const xml::XmlNode node = NodeArgument(arg);
    auto owner = node.OwnerDocument();
    if (!owner) throw xml::EXmlError("No node");
    // A document node stands for the whole stylesheet and is compiled directly, without being
    // written out and parsed again.
    if (node.NodeType() == xml::XmlNode::Type::Document) return xml::XslTemplate::Compile(*owner);
    // A node of a document: the stylesheet is that node and what is below it.
    auto sheet = xml::XmlDocument::Create();
    // Compile takes a document, so the node's subtree is written out as XML and parsed into one of
    // its own. The owner's URL is passed along, converted from ANSI to UTF-8.
    if (!sheet->LoadXmlUtf8(node.XmlUtf8(), rtl::AnsiToUtf8(owner->Url())))
        throw xml::EXmlError("The node '" + node.Name() + "' is no stylesheet");
    return xml::XslTemplate::Compile(*sheet);
}

}  // namespace

TDomDocument::TDomDocument(std::shared_ptr<xml::XmlDocument> document, TDomContextPtr context)
    : document_(std::move(document)), context_(std::move(context)) {}

void* TDomDocument::QueryExtra(const com::IID& iid) {
    // The cast to TDomNodeSource* must come before the pointer turns into void*. With two base
    // classes the addresses may differ, and NodeArgument casts the void* straight back to
    // TDomNodeSource*.
    return iid == kDomNodeSourceIid ? static_cast<TDomNodeSource*>(this) : nullptr;
}

std::string TDomDocument::SavePath(const std::string& destination) const {
    // The reference is read without a copy, which relies on the caller holding the context's lock,
    // as the dispatch entries do.
    const std::string& folder = context_->SaveFolder;
    if (folder.empty()) throw rtl::Exception("The document has no folder to be saved into");
    const std::string name = rtl::ExtractFileName(destination);
    // A destination equal to its own file name has no folder part and needs no path comparison.
    const bool plainName = name == destination;
    // Both sides are expanded and end in a separator, so they compare as whole folders. With the
    // folder "/c/", the destination "/c/a.xml" yields "/c/" and passes, while "/c/d/a.xml" yields
    // "/c/d/" and is refused.
    const bool inFolder =
        plainName || rtl::ExtractFilePath(rtl::ExpandFileName(destination)) ==
                         rtl::IncludeTrailingPathDelimiter(rtl::ExpandFileName(folder));
    // The name must pass IsSafeName even when the folder is right or the destination is a bare
    // name.
    if (!inFolder || !rtl::IsSafeName(name))
        throw rtl::Exception(rtl::Format(
            "The document may be saved only into the folder %s; '%s' is not allowed", folder,
            destination));
    // Built from the folder, not from the destination, so a bare name does not depend on the
    // process's current directory. The folder has to end in a separator for this to join
    // correctly.
    return folder + name;
}

const com::DispatchTable<TDomDocument>& TDomDocument::Members() {
    using Self = TDomDocument;
    // The language runs this initializer once, on first use, even with several threads. The
    // entries capture nothing and get their object as self, so one table can serve every document
    // object.
    static const com::DispatchTable<Self> table = [] {
        com::DispatchTable<Self> t(kSource);
        // Gives the document the same node members as TDomNode; they reach it through DomNode and
        // Context.
        AddNodeMembers(t);
        t.Get(u"documentElement", kDocumentElement,
              [](Self& self, com::DispatchCall& call) {
                  call.Return(NodeVariant(self.document_->DocumentElement(), self.context_));
              })
            .Method(u"loadXML", kLoadXml, com::Arity{1, 1},
                    [](Self& self, com::DispatchCall& call) {
                        // Loads into the existing document object, so everything that shares it
                        // sees the new content.
                        call.Return(com::Variant(self.document_->LoadXmlUtf8(Utf8Arg(call.Arg(0)))));
                    })
            .Get(u"parseError", kParseError,
                 [](Self& self, com::DispatchCall& call) {
                     // The new object gets the error as it stands now and holds the context for
                     // its lock, so it does not refer back to this document object.
                     auto error =
                         com::MakeObject<TDomParseError>(self.document_->ParseError(), self.context_);
                     call.Return(com::Variant(static_cast<com::IDispatch*>(error.Get())));
                 })
            .Method(u"createElement", kCreateElement, com::Arity{1, 1},
                    [](Self& self, com::DispatchCall& call) {
                        call.Return(NodeVariant(
                            self.document_->CreateElementUtf8(Utf8Arg(call.Arg(0))), self.context_));
                    })
            .Method(u"transformNode", kTransformNode, com::Arity{1, 1},
                    [](Self& self, com::DispatchCall& call) {
                        // The stylesheet is compiled anew on each call and runs with an empty
                        // parameter set.
                        auto stylesheet = StylesheetArgument(call.Arg(0));
                        call.Return(
                            Wide(stylesheet->TransformToTextUtf8(*self.document_, xml::XslParams())));
                    })
            .Method(u"save", kSave, com::Arity{1, 1},
                    [](Self& self, com::DispatchCall& call) {
                        // SavePath raises for a refused destination before Save is reached, so no
                        // file is touched then.
                        self.document_->Save(self.SavePath(call.Arg(0).Text()));
                    });
        return t;
    }();
    return table;
}

TDomParseError::TDomParseError(xml::XmlParseError error, TDomContextPtr context)
    : error_(std::move(error)), context_(std::move(context)) {}

const com::DispatchTable<TDomParseError>& TDomParseError::Members() {
    using Self = TDomParseError;
    // AddNodeMembers is left out because an error has no node behind it. The entries are all
    // getters that read the stored error_, so the host cannot alter it.
    static const com::DispatchTable<Self> table = [] {
        com::DispatchTable<Self> t(kSource);
        t.Get(u"errorCode", kErrorCode,
              [](Self& self, com::DispatchCall& call) { call.Return(com::Variant(self.error_.ErrorCode)); })
            .Get(u"reason", kReason,
                 [](Self& self, com::DispatchCall& call) { call.Return(AnsiWide(self.error_.Reason)); })
            .Get(u"line", kLine,
                 [](Self& self, com::DispatchCall& call) { call.Return(com::Variant(self.error_.Line)); })
            .Get(u"linepos", kLinePos,
                 [](Self& self, com::DispatchCall& call) {
                     call.Return(com::Variant(self.error_.LinePos));
                 })
            .Get(u"srcText", kSrcText,
                 [](Self& self, com::DispatchCall& call) { call.Return(AnsiWide(self.error_.SrcText)); })
            .Get(u"url", kUrl,
                 [](Self& self, com::DispatchCall& call) { call.Return(AnsiWide(self.error_.Url)); });
        return t;
    }();
    return table;
}

}  // namespace zrv
