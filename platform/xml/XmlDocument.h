// An XML document object: the DOM document the system builds its results
// in, loads catalogue documents and stylesheets into, saves and transforms.
//
// Identity: a document is always held through std::shared_ptr (made by
// Create). Loading, clearing and transforming into it replace its content;
// the object itself, and every shared_ptr a host holds, stays the same. Node
// handles taken from earlier content become empty (see XmlNode.h).
//
// Loading is synchronous. A load that fails leaves the document without
// content (no root element) and fills ParseError(); a load that succeeds
// clears ParseError(). On every load, text nodes made only of blanks, tabs
// and line ends are dropped, except inside xml:space="preserve" and inside
// xsl:text. External entities are not substituted and no DTD is fetched.
//
// Text: the plain members take and give ANSI text (the process's code page,
// converted through platform/rtl; characters the code page cannot hold
// become '?'); the ...Utf8 members take and give UTF-8 bytes unchanged. Use
// XmlUtf8/LoadXmlUtf8 where the text must survive exactly (caches, the COM
// boundary); use Xml for log lines. File paths are passed as they are to the
// runtime's file functions (platform/rtl/Files.h, matched ignoring case).
//
// The XML text of a document: the XML declaration <?xml version="1.0"?> and
// a line feed when the loaded source began with a declaration (or the
// stylesheet that made the content asked for one), then every top-level
// node followed by a line feed. No indentation is added; empty elements are
// written "<name/>"; the text is UTF-8 (or ANSI for Xml()) whatever encoding
// the source declared, so the declaration carries no encoding.
//
// Threads: one thread at a time per document (the owner's lock); different
// documents may be used by different threads at the same time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/xml/XmlError.h"
#include "platform/xml/XmlNode.h"

struct _xmlDoc;

namespace zrv::xml {

class XslTemplate;
class XslParams;

class XmlDocument : public std::enable_shared_from_this<XmlDocument> {
    struct Private {};  // restricts construction to Create

public:
    // A new empty document (no root element).
    static std::shared_ptr<XmlDocument> Create();
    explicit XmlDocument(Private);
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // --- Loading. All return true when the source parsed. ---
    // Loads a file (a path, or a file: URL). http: and https: URLs are
    // fetched through UrlFetch.h (certificates checked, time-limited); other
    // URLs by the parser's own input layer when it supports them. A source
    // that cannot be read fails like a parse error, with the reason why (a
    // refused certificate, a time-out, a status other than 2xx).
    bool Load(std::string_view pathOrUrl);
    // Parses text. `baseUrl` (optional) is where relative references of the
    // document (a stylesheet's includes and document() calls) are resolved;
    // without it they are resolved against the current folder. An encoding
    // named by the text's declaration is ignored: the text is already text.
    bool LoadXml(std::string_view text, std::string_view baseUrl = {});
    bool LoadXmlUtf8(std::string_view text, std::string_view baseUrl = {});
    // The error of the last load (ErrorCode 0 after a successful one).
    const XmlParseError& ParseError() const { return parseError_; }
    // Replaces the content by an empty document (no root) and clears the
    // parse error.
    void Clear();

    // --- Content. ---
    bool HasRoot() const;
    XmlNode DocumentElement();   // empty when there is no root element
    XmlNode AsNode();            // the document node itself
    std::string Xml() const;     // see above
    std::string XmlUtf8() const;
    // Writes XmlUtf8() to the file, replacing it (through a temporary file in
    // the same folder). Raises the runtime's file errors.
    void Save(std::string_view path) const;
    // The base URL of the content (the loaded file, the given base); empty
    // for content without one.
    std::string Url() const;
    // Increases whenever the content is replaced; handles carry it.
    uint64_t Generation() const { return generation_; }
    // Increases whenever the content is replaced or a node is linked into
    // or unlinked from the tree (appended, removed, replaced by SetText);
    // attribute values do not count. Views that index nodes (a record
    // set's rows) rebuild their index when it has moved.
    uint64_t TreeRevision() const { return treeRevision_; }

    // XPath 1.0 with the document node as context (see XmlNode).
    std::vector<XmlNode> SelectNodes(std::string_view xpath);
    std::vector<XmlNode> SelectNodesUtf8(std::string_view xpath);
    XmlNode SelectSingleNode(std::string_view xpath);
    XmlNode SelectSingleNodeUtf8(std::string_view xpath);

    // A new element of this document, not yet in the tree (append it with
    // AppendChild). Raises EXmlError when `name` is not a valid XML name.
    XmlNode CreateElement(std::string_view name);
    XmlNode CreateElementUtf8(std::string_view name);
    // Appends a node below the document node: an element becomes the root
    // element (EXmlError when there is one already).
    XmlNode AppendChild(const XmlNode& child);

    // --- Transformation. ---
    // Transforms this document with the stylesheet and puts the output into
    // `output`, replacing its content; `output` may be this document itself
    // (the content is then replaced, the object stays). Parameters are
    // passed as strings. Raises EXmlError when the transformation fails or
    // the stylesheet tries to write a file, create a folder or write to the
    // network; `output` is then unchanged. Reading (document()) is allowed.
    void TransformNodeToObject(const XslTemplate& stylesheet, XmlDocument& output,
                               const XslParams& params) const;
    void TransformNodeToObject(const XslTemplate& stylesheet, XmlDocument& output) const;

private:
    friend class XmlNode;
    friend class XslTemplate;

    // Installs new content (takes ownership of `doc`, which may be null for
    // an empty document) and frees the old; every old handle becomes empty.
    void ReplaceContent(_xmlDoc* doc, bool declaration);
    // Parses UTF-8 or raw file bytes; `forceUtf8` ignores a declared encoding.
    bool ParseBytes(std::string_view bytes, const std::string& url, bool forceUtf8);
    // Frees the detached nodes and the content.
    void FreeContent();
    // A handle to a node of the current content.
    XmlNode Handle(struct _xmlNode* node);
    // Counts a change of the tree's shape (see TreeRevision).
    void TreeChanged() { ++treeRevision_; }
    // The attribute of `element` (of the current content) whose qualified
    // name is `name`, null when it has none; through the index of the
    // element whose attributes were set last, made again for another one,
    // so that writing a row's attributes one by one needs no search of the
    // ones before. REQUIRES: every attribute of the element is added through
    // IndexedAttributeAdded and removed through IndexedAttributesChanged.
    struct _xmlAttr* IndexedAttribute(struct _xmlNode* element, std::string_view name);
    void IndexedAttributeAdded(struct _xmlNode* element, struct _xmlAttr* attribute, std::string_view name);
    // The element's attributes were removed: its index is dropped.
    void IndexedAttributesChanged(struct _xmlNode* element);
    // Takes ownership of a node unlinked from the tree (freed with the content).
    void Adopt(struct _xmlNode* node) { detached_.insert(node); }
    // A node leaves the detached set when it is linked into the tree again.
    void Unadopt(struct _xmlNode* node) { detached_.erase(node); }

    _xmlDoc* doc_ = nullptr;                       // the content (never null)
    uint64_t generation_ = 1;                      // current content generation
    uint64_t treeRevision_ = 1;                    // changes of the tree's shape
    bool declaration_ = false;                     // write <?xml version="1.0"?>
    std::unordered_set<struct _xmlNode*> detached_; // nodes out of the tree, owned here
    // Hashes a qualified name for look-ups by string_view.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct _xmlNode* indexedElement_ = nullptr;    // the element of the attribute index, or null
    std::unordered_map<std::string, struct _xmlAttr*, NameHash, std::equal_to<>>
        indexedAttributes_;                        // its attributes by qualified name
    XmlParseError parseError_;                     // the last load's error
};

}  // namespace zrv::xml
