/*
 * Loads, holds, writes out and transforms one libxml2 document. The load routes for files, URLs
 * and text end in ReplaceContent, which frees the old tree, installs the new one and raises the
 * generation that handles are stamped with. A failed load goes the same way with an empty document
 * and then records its error. Nodes created but not yet linked into the tree are kept in a
 * detached set and freed with the content. Queries and appends are forwarded to the document node,
 * transformations to the stylesheet.
 */
#include "platform/xml/XmlDocument.h"

#include <climits>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/uri.h>
#include <libxslt/xslt.h>

#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "platform/xml/UrlFetch.h"
#include "platform/xml/XmlRuntime.h"
#include "platform/xml/XslTemplate.h"

namespace zrv::xml {

using namespace detail;

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\"?>\n";

// True when the source begins with an XML declaration (after a byte order
// mark), in UTF-8 or UTF-16.
bool HasDeclaration(std::string_view b) {
    auto starts = [&](std::string_view prefix) { return b.substr(0, prefix.size()) == prefix; };
    if (starts("\xEF\xBB\xBF")) b.remove_prefix(3);
    if (starts(std::string_view("\xFF\xFE", 2)) || starts(std::string_view("\xFE\xFF", 2)))
        b.remove_prefix(2);
    // The character after the fifth must be white space, so a source that starts with an
    // xml-stylesheet instruction does not count as having a declaration.
    if (starts("<?xml") && b.size() > 5)
        return b[5] == ' ' || b[5] == '\t' || b[5] == '\r' || b[5] == '\n';
    // The lengths are given because the patterns contain zero bytes, at which a plain literal
    // would end.
    static const std::string_view le("<\0?\0x\0m\0l\0", 10), be("\0<\0?\0x\0m\0l", 10);
    return starts(le) || starts(be);
}

// Null and empty content count as blank too.
bool IsBlankText(const xmlChar* s) {
    if (s == nullptr) return true;
    for (; *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\r' && *s != '\n') return false;
    return true;
}

// Compares the namespace address and not the prefix, so the element is recognised whatever prefix
// the stylesheet binds.
bool IsXslText(xmlNodePtr n) {
    return n && n->type == XML_ELEMENT_NODE && n->ns && n->ns->href &&
           xmlStrEqual(n->ns->href, XSLT_NAMESPACE) && xmlStrEqual(n->name, BAD_CAST "text");
}

// Drops whitespace-only text nodes, as the original DOM did by default.
void StripBlankText(xmlDocPtr doc) {
    // Walks the tree in document order without recursion, so deep nesting does not use up the
    // stack.
    xmlNodePtr n = doc->children;
    while (n != nullptr) {
        // The successor is found before n can be freed, since its links cannot be read afterwards.
        xmlNodePtr next = nullptr;
        if (n->type == XML_ELEMENT_NODE && n->children) {
            next = n->children;
        } else {
            // Next in document order, leaving finished subtrees.
            for (xmlNodePtr up = n; up && up != reinterpret_cast<xmlNodePtr>(doc); up = up->parent) {
                if (up->next) { next = up->next; break; }
            }
        }
        // Only text nodes directly inside an element are dropped; CDATA sections have another node
        // type and stay even when blank. The last test keeps text where xml:space="preserve" is in
        // force, also when it is inherited from an ancestor.
        if (n->type == XML_TEXT_NODE && IsBlankText(n->content) && n->parent &&
            n->parent->type == XML_ELEMENT_NODE && !IsXslText(n->parent) &&
            xmlNodeGetSpacePreserve(n->parent) != 1) {
            xmlUnlinkNode(n);
            xmlFreeNode(n);
        }
        n = next;
    }
}

// Line `line` (1-based) of the source, without its line end.
std::string SourceLine(std::string_view bytes, int line) {
    if (line < 1) return {};
    size_t start = 0;
    for (int i = 1; i < line; ++i) {
        size_t nl = bytes.find('\n', start);
        if (nl == std::string_view::npos) return {};
        start = nl + 1;
    }
    size_t end = bytes.find('\n', start);
    std::string_view text = bytes.substr(start, end == std::string_view::npos ? end : end - start);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (xmlCheckUTF8(reinterpret_cast<const unsigned char*>(std::string(text).c_str())))
        return ToAnsi(text);
    return std::string(text);  // not UTF-8: most likely single-byte already
}

bool IsUrl(std::string_view s) {
    size_t colon = s.find("://");
    if (colon == std::string_view::npos || colon < 2) return false;
    for (size_t i = 0; i < colon; ++i)
        if (!isalpha(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

}  // namespace

std::shared_ptr<XmlDocument> XmlDocument::Create() {
    return std::make_shared<XmlDocument>(Private{});
}

XmlDocument::XmlDocument(Private) {
    EnsureReady();
    doc_ = xmlNewDoc(BAD_CAST "1.0");
    if (doc_ == nullptr) throw EXmlError("Out of memory");
}

XmlDocument::~XmlDocument() { FreeContent(); }

void XmlDocument::FreeContent() {
    // Detached nodes go first: xmlFreeNode looks at the node's document for its string dictionary,
    // so the document must still exist.
    for (xmlNodePtr n : detached_) xmlFreeNode(n);
    detached_.clear();
    if (doc_) xmlFreeDoc(doc_);
    doc_ = nullptr;
}

void XmlDocument::ReplaceContent(xmlDocPtr doc, bool declaration) {
    if (doc == nullptr) {
        // The empty document is made before the old content is freed, so running out of memory
        // here leaves the object as it was.
        doc = xmlNewDoc(BAD_CAST "1.0");
        if (doc == nullptr) throw EXmlError("Out of memory");
    }
    FreeContent();
    doc_ = doc;
    declaration_ = declaration;
    ++generation_;
    TreeChanged();
    // The attribute index may still point into the tree just freed, so it must be dropped along
    // with it.
    IndexedAttributesChanged(indexedElement_);
}

bool XmlDocument::ParseBytes(std::string_view bytes, const std::string& url, bool forceUtf8) {
    EnsureReady();
    // Must exist before parsing starts, because the first error, its line and its column are read
    // from its sink afterwards.
    ErrorScope scope;
    XmlParseError error;
    error.Url = ToAnsi(url);
    xmlDocPtr doc = nullptr;
    if (bytes.size() > size_t(INT_MAX)) {
        error.ErrorCode = XML_ERR_INTERNAL_ERROR;
        error.Reason = "The document is too large.";
    } else {
        xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
        if (ctxt == nullptr) throw EXmlError("Out of memory");
        int options = XML_PARSE_NONET;
        // The bytes are already UTF-8 here, so a declaration naming another encoding would make
        // the parser misread them.
        if (forceUtf8) options |= XML_PARSE_IGNORE_ENC;
        doc = xmlCtxtReadMemory(ctxt, bytes.data(), int(bytes.size()),
                                url.empty() ? nullptr : url.c_str(),
                                forceUtf8 ? "UTF-8" : nullptr, options);
        bool wellFormed = ctxt->wellFormed;
        xmlFreeParserCtxt(ctxt);
        // libxml2 can return a tree for a broken source; such a tree, or one without a root
        // element, is treated as a failed load.
        if (doc && (!wellFormed || xmlDocGetRootElement(doc) == nullptr)) {
            xmlFreeDoc(doc);
            doc = nullptr;
        }
        if (doc == nullptr) {
            const ErrorSink& sink = scope.Sink();
            if (sink.hasError) {
                // Code 0 stands for success in ParseError, so a failure without a code of its own
                // gets a general one.
                error.ErrorCode = sink.code != 0 ? sink.code : XML_ERR_INTERNAL_ERROR;
                error.Reason = ToAnsi(sink.first);
                error.Line = sink.line;
                error.LinePos = sink.column;
                error.SrcText = SourceLine(bytes, sink.line);
            } else {
                error.ErrorCode = XML_ERR_DOCUMENT_EMPTY;
                error.Reason = "Document is empty";
            }
        }
    }
    if (doc == nullptr) {
        ReplaceContent(nullptr, false);
        parseError_ = std::move(error);
        return false;
    }
    // Done before the tree is installed, so the removed nodes do not count as tree changes and no
    // handle can refer to them.
    StripBlankText(doc);
    ReplaceContent(doc, HasDeclaration(bytes));
    parseError_ = XmlParseError();
    return true;
}

bool XmlDocument::Load(std::string_view pathOrUrl) {
    EnsureReady();
    std::string name(pathOrUrl);
    if (rtl::StartsText("file://", name)) {
        std::string rest = name.substr(7);
        if (rtl::StartsText("localhost/", rest)) rest = rest.substr(9);
        char* unescaped = xmlURIUnescapeString(rest.c_str(), 0, nullptr);
        name = unescaped ? unescaped : rest;
        xmlFree(unescaped);
    } else if (IsHttpUrl(name)) {
        std::string bytes, reason;
        // The name is ANSI text while FetchUrl and the parser's base URL take UTF-8, hence the
        // conversions.
        if (!FetchUrl(ToUtf8(name), bytes, reason)) {
            ReplaceContent(nullptr, false);
            parseError_ = XmlParseError();
            parseError_.ErrorCode = XML_IO_LOAD_ERROR;
            parseError_.Reason = reason;
            parseError_.Url = name;
            return false;
        }
        return ParseBytes(bytes, ToUtf8(name), false);
    } else if (IsUrl(name)) {
        // Fetched by the parser's own input layer.
        ErrorScope scope;
        std::string utf8 = ToUtf8(name);
        xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
        if (ctxt == nullptr) throw EXmlError("Out of memory");
        xmlDocPtr doc = xmlCtxtReadFile(ctxt, utf8.c_str(), nullptr, 0);
        bool wellFormed = ctxt->wellFormed;
        xmlFreeParserCtxt(ctxt);
        if (doc && wellFormed && xmlDocGetRootElement(doc)) {
            StripBlankText(doc);
            ReplaceContent(doc, false);
            parseError_ = XmlParseError();
            return true;
        }
        if (doc) xmlFreeDoc(doc);
        ReplaceContent(nullptr, false);
        parseError_ = XmlParseError();
        parseError_.Url = name;
        const ErrorSink& sink = scope.Sink();
        parseError_.ErrorCode = sink.hasError && sink.code ? sink.code : XML_IO_LOAD_ERROR;
        parseError_.Reason = sink.hasError ? ToAnsi(sink.first) : "Cannot read " + name;
        parseError_.Line = sink.line;
        parseError_.LinePos = sink.column;
        return false;
    }
    std::string bytes;
    std::string resolved = rtl::ResolvePath(name);
    try {
        bytes = rtl::ReadWholeFile(resolved);
    } catch (const rtl::Exception& e) {
        // An unreadable file does not raise: the old content is replaced by an empty document and
        // the reason is kept in parseError_.
        ReplaceContent(nullptr, false);
        parseError_ = XmlParseError();
        parseError_.ErrorCode = XML_IO_LOAD_ERROR;
        parseError_.Reason = e.Message();
        parseError_.Url = name;
        return false;
    }
    // The expanded file name becomes the base URL, so relative references resolve against the
    // document's own folder. The file's declared encoding is honoured, unlike for text loads.
    return ParseBytes(bytes, ToUtf8(rtl::ExpandFileName(resolved)), false);
}

bool XmlDocument::LoadXml(std::string_view text, std::string_view baseUrl) {
    return LoadXmlUtf8(ToUtf8(text), ToUtf8(baseUrl));
}

bool XmlDocument::LoadXmlUtf8(std::string_view text, std::string_view baseUrl) {
    return ParseBytes(text, std::string(baseUrl), true);
}

void XmlDocument::Clear() {
    ReplaceContent(nullptr, false);
    parseError_ = XmlParseError();
}

bool XmlDocument::HasRoot() const { return xmlDocGetRootElement(doc_) != nullptr; }

XmlNode XmlDocument::DocumentElement() {
    xmlNodePtr root = xmlDocGetRootElement(doc_);
    return root ? Handle(root) : XmlNode();
}

XmlNode XmlDocument::AsNode() { return Handle(reinterpret_cast<xmlNodePtr>(doc_)); }

XmlNode XmlDocument::Handle(xmlNodePtr node) {
    // shared_from_this works only for an object owned by a shared_ptr, which Create ensures. The
    // generation given here lets a handle be recognised as outdated after the next ReplaceContent.
    return XmlNode(shared_from_this(), generation_, node);
}

std::string XmlDocument::XmlUtf8() const {
    EnsureReady();
    // Content without any node gives empty text, even if the declaration flag is set.
    std::string out = declaration_ && doc_->children ? kDeclaration : "";
    for (xmlNodePtr n = doc_->children; n; n = n->next) {
        out += DumpNode(n);
        out += '\n';
    }
    return out;
}

std::string XmlDocument::Xml() const { return ToAnsi(XmlUtf8()); }

void XmlDocument::Save(std::string_view path) const {
    rtl::WriteFileAtomically(path, XmlUtf8());
}

std::string XmlDocument::Url() const {
    return doc_->URL ? ToAnsi(reinterpret_cast<const char*>(doc_->URL)) : std::string();
}

std::vector<XmlNode> XmlDocument::SelectNodes(std::string_view xpath) {
    return AsNode().SelectNodes(xpath);
}
std::vector<XmlNode> XmlDocument::SelectNodesUtf8(std::string_view xpath) {
    return AsNode().SelectNodesUtf8(xpath);
}
XmlNode XmlDocument::SelectSingleNode(std::string_view xpath) {
    return AsNode().SelectSingleNode(xpath);
}
XmlNode XmlDocument::SelectSingleNodeUtf8(std::string_view xpath) {
    return AsNode().SelectSingleNodeUtf8(xpath);
}

XmlNode XmlDocument::CreateElement(std::string_view name) { return CreateElementUtf8(ToUtf8(name)); }

XmlNode XmlDocument::CreateElementUtf8(std::string_view name) {
    EnsureReady();
    std::string utf8(name);
    // Checked before the node is allocated, so a bad name raises without leaving anything to free.
    CheckName(utf8);
    xmlNodePtr node = xmlNewDocNode(doc_, nullptr, X(utf8), nullptr);
    if (node == nullptr) throw EXmlError("Out of memory");
    // Until it is appended the element belongs to the detached set, so one that is never appended
    // is still freed with the content.
    Adopt(node);
    return Handle(node);
}

XmlNode XmlDocument::AppendChild(const XmlNode& child) { return AsNode().AppendChild(child); }

void XmlDocument::TransformNodeToObject(const XslTemplate& stylesheet, XmlDocument& output,
                                        const XslParams& params) const {
    stylesheet.Transform(*this, output, params);
}

void XmlDocument::TransformNodeToObject(const XslTemplate& stylesheet, XmlDocument& output) const {
    stylesheet.Transform(*this, output, XslParams());
}

}  // namespace zrv::xml
