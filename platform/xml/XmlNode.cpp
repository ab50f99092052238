/*
 * Implements handles that read, edit and query a libxml2 tree whose memory belongs to an
 * XmlDocument. An operation first resolves its handle through Live, Need or NeedElement, which
 * compare the handle's generation with the document's, so a handle from replaced content never
 * reaches its old pointer. Children and attributes taken out of the tree go to the document
 * through Adopt, and AppendChild takes them back with Unadopt. Changes to the children of an
 * element or document end with TreeChanged. Setting attributes goes through a name index that the
 * document keeps for one element at a time, which adding and removing attributes must keep in
 * step.
 */
#include "platform/xml/XmlNode.h"

#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xpath.h>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlRuntime.h"

namespace zrv::xml {

using namespace detail;

namespace {

// Views libxml2 text without copying it; null gives an empty view. The view is good only as long
// as the node's own string.
std::string_view View(const xmlChar* s) {
    return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

// With prefix "a" and local name "b" this gives "a:b". A node in a default namespace has an ns
// without a prefix and gives plain "b", so the name alone does not tell whether a namespace
// applies.
std::string QualifiedName(const xmlNode* n) {
    std::string name(View(n->name));
    if (n->ns && n->ns->prefix) return std::string(View(n->ns->prefix)) + ":" + name;
    return name;
}

// The cast matters where char is signed: the byte 0xC3 would be negative there and pass as smaller
// than 0x80.
bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// A name of ASCII letters, digits, '_', '-' and '.' that begins with a
// letter or '_': always a valid XML name, so the full check is not needed.
bool IsPlainName(std::string_view s) {
    // A colon is not accepted, so "a:b" is not plain and takes the full check, while "x-1" passes
    // and "1x" fails on its first character.
    auto start = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (s.empty() || !start(s[0])) return false;
    for (char c : s)
        if (!start(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
    return true;
}

// Whether the text `s` (NUL-terminated; null reads as empty) begins with
// `part`; sets `rest` to what follows it. Stops at the first difference.
bool StartsWith(const xmlChar* s, std::string_view part, const xmlChar*& rest) {
    static const xmlChar kEmpty[] = "";
    if (s == nullptr) s = kEmpty;
    for (char c : part) {
        // The test for the terminator comes first because `part` may itself hold a NUL; without it
        // that NUL would match the end of `s` and the loop would read beyond it. On false, `rest`
        // is left as it was.
        if (*s == 0 || *s != static_cast<xmlChar>(c)) return false;
        ++s;
    }
    rest = s;
    return true;
}

// Whether the node's qualified name (prefix ":" local name, or the local
// name alone) is `name`; compared in place, without making the name.
bool HasQualifiedName(const xmlNode* n, std::string_view name) {
    // For a node "a:b" the name "a:b" is cut at its first colon into "a" and "b", and each half
    // must match in full. Without a prefix the whole name, colon included, is compared with the
    // node's local name.
    const xmlChar* rest = nullptr;
    if (n->ns && n->ns->prefix) {
        const xmlChar* afterPrefix = nullptr;
        const size_t colon = name.find(':');
        // The remainder after the prefix must be empty: for the prefix "ab" and the name "a:x",
        // StartsWith alone would accept "a" as a beginning of "ab".
        if (colon == std::string_view::npos ||
            !StartsWith(n->ns->prefix, name.substr(0, colon), afterPrefix) || *afterPrefix != 0)
            return false;
        name.remove_prefix(colon + 1);
    }
    return StartsWith(n->name, name, rest) && *rest == 0;
}

// Walks the attribute list and makes no strings. Namespace declarations that the parser read are
// kept by libxml2 in a separate list of the element, so they are not found here.
xmlAttrPtr FindAttribute(xmlNodePtr element, std::string_view name) {
    for (xmlAttrPtr a = element->properties; a; a = a->next)
        if (HasQualifiedName(reinterpret_cast<xmlNodePtr>(a), name)) return a;
    return nullptr;
}

}  // namespace

// Answers from a map of qualified name to attribute that covers a single element. Asking for
// another element rebuilds the map, so setting many attributes on one element in a row scans its
// list once, while alternating between two elements rebuilds on each switch. `element` must not be
// null.
xmlAttrPtr XmlDocument::IndexedAttribute(xmlNodePtr element, std::string_view name) {
    if (element != indexedElement_) {
        indexedAttributes_.clear();
        for (xmlAttrPtr a = element->properties; a; a = a->next)
            indexedAttributes_.emplace(QualifiedName(reinterpret_cast<xmlNodePtr>(a)), a);
        indexedElement_ = element;
    }
    auto it = indexedAttributes_.find(name);
    return it == indexedAttributes_.end() ? nullptr : it->second;
}

// `name` must be the qualified name, the same form the rebuild uses as key. Nothing is done for an
// element that is not indexed, since its map is built from the list when it is next asked for.
void XmlDocument::IndexedAttributeAdded(xmlNodePtr element, xmlAttrPtr attribute, std::string_view name) {
    if (element == indexedElement_) indexedAttributes_.emplace(std::string(name), attribute);
}

// Drops the whole map instead of one entry; the next lookup rebuilds it. If it were kept after a
// removal, SetAttributeUtf8 would find the detached attribute and write the value there instead of
// adding a new one.
void XmlDocument::IndexedAttributesChanged(xmlNodePtr element) {
    if (element != indexedElement_ || element == nullptr) return;
    indexedElement_ = nullptr;
    indexedAttributes_.clear();
}

namespace {

// A text node holding `text`, with what XML cannot hold replaced (XmlText).
xmlNodePtr NewText(xmlDocPtr doc, std::string_view text) {
    const std::string safe = XmlText(text);
    // The length is passed along, and libxml2 copies the text, so `safe` may end with this
    // function.
    xmlNodePtr t = xmlNewDocTextLen(doc, reinterpret_cast<const xmlChar*>(safe.data()),
                                    int(safe.size()));
    if (t == nullptr) throw EXmlError("Out of memory");
    return t;
}

// Links `child` as the last child of `parent` (never merging text nodes, so
// every handle stays valid).
void LinkLast(xmlNodePtr parent, xmlNodePtr child) {
    // `child` must already be unlinked, because its former neighbours and parent are not touched
    // here. With children a and b, linking c sets b's next to c, c's prev to b and the parent's
    // last to c.
    child->parent = parent;
    child->next = nullptr;
    child->prev = parent->last;
    if (parent->last) parent->last->next = child;
    else parent->children = child;
    parent->last = child;
}

// Gives an attribute one text child holding `value`.
void SetAttributeValue(xmlAttrPtr attr, std::string_view value) {
    // The new text is made before the old one is freed, so running out of memory leaves the old
    // value in place, and `value` is already copied when the old text goes.
    xmlNodePtr text = NewText(attr->doc, value);
    // The old text is freed outright, not adopted: the child members give no handles to nodes
    // below an attribute.
    xmlFreeNodeList(attr->children);
    attr->children = attr->last = nullptr;
    // The cast works because xmlAttr and xmlNode begin with the same fields, including the child
    // and sibling links.
    LinkLast(reinterpret_cast<xmlNodePtr>(attr), text);
}

}  // namespace

XmlNode::XmlNode(std::shared_ptr<XmlDocument> doc, uint64_t generation, xmlNodePtr node)
    : doc_(std::move(doc)), generation_(generation), node_(node) {}

// The generation is compared before the pointer is used. A handle taken at generation 3 gives
// nullptr once the document is at 4, even though node_ still holds the old address.
xmlNodePtr XmlNode::Live() const {
    if (!doc_ || node_ == nullptr || doc_->generation_ != generation_) return nullptr;
    return node_;
}

// Callers that must not raise on an empty handle, such as IsEmpty, NodeType and the comparison,
// use Live instead and so also do without EnsureReady.
xmlNodePtr XmlNode::Need() const {
    xmlNodePtr n = Live();
    if (n == nullptr) throw EXmlError("No node");
    EnsureReady();
    return n;
}

xmlNodePtr XmlNode::NeedElement() const {
    xmlNodePtr n = Need();
    if (n->type != XML_ELEMENT_NODE) throw EXmlError("The node '" + Name() + "' is no element");
    return n;
}

bool XmlNode::IsEmpty() const { return Live() == nullptr; }

// Kinds without a case of their own, such as entity references and the document type, give Other;
// DomNodeType tells them apart.
XmlNode::Type XmlNode::NodeType() const {
    xmlNodePtr n = Live();
    if (n == nullptr) return Type::None;
    switch (n->type) {
        case XML_ELEMENT_NODE: return Type::Element;
        case XML_ATTRIBUTE_NODE: return Type::Attribute;
        case XML_TEXT_NODE: return Type::Text;
        case XML_CDATA_SECTION_NODE: return Type::CData;
        case XML_PI_NODE: return Type::ProcessingInstruction;
        case XML_COMMENT_NODE: return Type::Comment;
        case XML_DOCUMENT_NODE:
        case XML_HTML_DOCUMENT_NODE: return Type::Document;
        default: return Type::Other;
    }
}

// 0 is also the answer for libxml2 node kinds that have no DOM number, so it does not by itself
// prove that the handle is empty.
int XmlNode::DomNodeType() const {
    xmlNodePtr n = Live();
    if (n == nullptr) return 0;
    switch (n->type) {
        case XML_ELEMENT_NODE: return 1;
        case XML_ATTRIBUTE_NODE: return 2;
        case XML_TEXT_NODE: return 3;
        case XML_CDATA_SECTION_NODE: return 4;
        case XML_ENTITY_REF_NODE: return 5;
        case XML_ENTITY_NODE:
        case XML_ENTITY_DECL: return 6;
        case XML_PI_NODE: return 7;
        case XML_COMMENT_NODE: return 8;
        case XML_DOCUMENT_NODE:
        case XML_HTML_DOCUMENT_NODE: return 9;
        case XML_DOCUMENT_TYPE_NODE:
        case XML_DTD_NODE: return 10;
        case XML_DOCUMENT_FRAG_NODE: return 11;
        case XML_NOTATION_NODE: return 12;
        default: return 0;
    }
}

std::string XmlNode::NameUtf8() const {
    xmlNodePtr n = Need();
    switch (n->type) {
        case XML_ELEMENT_NODE:
        case XML_ATTRIBUTE_NODE: return QualifiedName(n);
        case XML_TEXT_NODE: return "#text";
        case XML_CDATA_SECTION_NODE: return "#cdata-section";
        case XML_COMMENT_NODE: return "#comment";
        case XML_DOCUMENT_NODE:
        case XML_HTML_DOCUMENT_NODE: return "#document";
        // Processing instructions end up here and give their target; a node without a name gives
        // an empty string.
        default: return n->name ? reinterpret_cast<const char*>(n->name) : "";
    }
}
std::string XmlNode::Name() const { return ToAnsi(NameUtf8()); }

std::string XmlNode::TextUtf8() const { return TakeXmlString(xmlNodeGetContent(Need())); }
std::string XmlNode::Text() const { return ToAnsi(TextUtf8()); }

void XmlNode::SetText(std::string_view text) { SetTextUtf8(ToUtf8(text)); }

void XmlNode::SetTextUtf8(std::string_view text) {
    xmlNodePtr n = Need();
    switch (n->type) {
        case XML_ELEMENT_NODE:
            // Unlinking moves n->children on to the next child, so the loop ends when the element
            // is empty. Each child is adopted so that handles to it stay usable.
            while (xmlNodePtr c = n->children) {
                xmlUnlinkNode(c);
                doc_->Adopt(c);
            }
            // Empty text adds no node: the element then has no children at all, and ChildCount
            // gives 0 rather than 1.
            if (!text.empty()) LinkLast(n, NewText(n->doc, text));
            doc_->TreeChanged();
            break;
        case XML_ATTRIBUTE_NODE:
            SetAttributeValue(reinterpret_cast<xmlAttrPtr>(n), text);
            break;
        // These nodes keep their identity and only their content changes, so the handle in use and
        // others to the same node see the new text.
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_COMMENT_NODE:
        case XML_PI_NODE: {
            const std::string safe = XmlText(text);
            xmlNodeSetContentLen(n, reinterpret_cast<const xmlChar*>(safe.data()), int(safe.size()));
            break;
        }
        default:
            throw EXmlError("The text of '" + Name() + "' cannot be set");
    }
}

std::string XmlNode::XmlUtf8() const {
    xmlNodePtr n = Need();
    if (n->type == XML_DOCUMENT_NODE || n->type == XML_HTML_DOCUMENT_NODE)
        return doc_->XmlUtf8();
    std::string text = DumpNode(n);
    // libxml2 writes an attribute with the blank that separates it from the element name: ` a="1"`
    // becomes `a="1"`.
    if (n->type == XML_ATTRIBUTE_NODE && !text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}
std::string XmlNode::Xml() const { return ToAnsi(XmlUtf8()); }

// A missing attribute and one with an empty value both give an empty string; HasAttributeUtf8 or
// FindAttributeText tells them apart.
std::string XmlNode::GetAttributeUtf8(std::string_view name) const {
    xmlAttrPtr a = FindAttribute(NeedElement(), name);
    return a ? TakeXmlString(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a))) : std::string();
}
std::string XmlNode::GetAttribute(std::string_view name) const {
    return ToAnsi(GetAttributeUtf8(ToUtf8(name)));
}

bool XmlNode::HasAttribute(std::string_view name) const { return HasAttributeUtf8(ToUtf8(name)); }

bool XmlNode::HasAttributeUtf8(std::string_view name) const {
    return FindAttribute(NeedElement(), name) != nullptr;
}

bool XmlNode::FindAttributeText(std::string_view name, std::string& value) const {
    xmlAttrPtr a = FindAttribute(NeedElement(), ToUtf8(name));
    // `value` keeps what the caller had in it when the attribute is missing.
    if (a == nullptr) return false;
    value = ToAnsi(TakeXmlString(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a))));
    return true;
}

void XmlNode::SetAttribute(std::string_view name, std::string_view value) {
    // ASCII text reads the same in the code page and in UTF-8.
    if (IsAscii(name) && IsAscii(value)) SetAttributeUtf8(name, value);
    else SetAttributeUtf8(ToUtf8(name), ToUtf8(value));
}

// The name is checked before anything changes, so an invalid one leaves the element as it was. The
// lookup also makes this element the indexed one, which is why a new attribute has to be entered
// in the index below.
void XmlNode::SetAttributeUtf8(std::string_view name, std::string_view value) {
    xmlNodePtr element = NeedElement();
    std::string qname(name);
    if (!IsPlainName(qname)) CheckName(qname);
    if (xmlAttrPtr existing = doc_->IndexedAttribute(element, qname)) {
        SetAttributeValue(existing, value);
        return;
    }
    xmlNsPtr ns = nullptr;
    std::string local = qname;
    size_t colon = qname.find(':');
    // For "p:x" the prefix is looked up from this element upwards. If it is bound, the attribute
    // is made as "x" in that namespace; if not, the whole "p:x" becomes its local name, which the
    // lookups here still match. Names with the prefix "xmlns" skip the search.
    if (colon != std::string::npos && qname.compare(0, colon, "xmlns") != 0) {
        ns = xmlSearchNs(element->doc, element, X(qname.substr(0, colon)));
        if (ns) local = qname.substr(colon + 1);
    }
    // Created without a value, so that new and existing attributes both get theirs through
    // SetAttributeValue.
    xmlAttrPtr attr = ns ? xmlNewNsProp(element, ns, X(local), nullptr)
                         : xmlNewProp(element, X(local), nullptr);
    if (attr == nullptr) throw EXmlError("Out of memory");
    // The key is the full name, not `local`: for "p:x" an entry "x" would not be found by the next
    // call.
    doc_->IndexedAttributeAdded(element, attr, qname);
    SetAttributeValue(attr, value);
}

bool XmlNode::RemoveAttribute(std::string_view name) { return RemoveAttributeUtf8(ToUtf8(name)); }

bool XmlNode::RemoveAttributeUtf8(std::string_view name) {
    xmlNodePtr element = NeedElement();
    xmlAttrPtr a = FindAttribute(element, name);
    if (a == nullptr) return false;
    // The document's ID table would otherwise still lead to the detached attribute. This is done
    // before unlinking, while the attribute is still in its element.
    if (a->atype == XML_ATTRIBUTE_ID) xmlRemoveID(element->doc, a);
    xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(a));
    doc_->Adopt(reinterpret_cast<xmlNodePtr>(a));
    doc_->IndexedAttributesChanged(element);
    return true;
}

void XmlNode::RemoveAllAttributes() {
    xmlNodePtr element = NeedElement();
    // Unlinking moves the head of the list on, so each pass takes the first remaining attribute;
    // the index is dropped once, after the last.
    while (xmlAttrPtr a = element->properties) {
        if (a->atype == XML_ATTRIBUTE_ID) xmlRemoveID(element->doc, a);
        xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(a));
        doc_->Adopt(reinterpret_cast<xmlNodePtr>(a));
    }
    doc_->IndexedAttributesChanged(element);
}

std::vector<XmlNode> XmlNode::Attributes() const {
    std::vector<XmlNode> result;
    for (xmlAttrPtr a = NeedElement()->properties; a; a = a->next)
        result.push_back(XmlNode(doc_, generation_, reinterpret_cast<xmlNodePtr>(a)));
    return result;
}

size_t XmlNode::AttributeCount() const {
    size_t count = 0;
    for (xmlAttrPtr a = NeedElement()->properties; a; a = a->next) ++count;
    return count;
}

namespace {
// Other kinds can have child links in libxml2 too: an attribute holds its value as text nodes, and
// an entity reference points to the entity's declaration. Callers treat those as having no
// children.
bool HasChildList(const xmlNode* n) {
    return n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_NODE ||
           n->type == XML_HTML_DOCUMENT_NODE;
}
}  // namespace

size_t XmlNode::ChildCount() const {
    xmlNodePtr n = Need();
    size_t count = 0;
    if (HasChildList(n))
        for (xmlNodePtr c = n->children; c; c = c->next) ++count;
    return count;
}

// As in XPath 1.0, a name without prefix means no namespace, so an element inside a default
// namespace is not counted even though its name reads the same. For the children a, a and b, the
// name "a" gives 2.
size_t XmlNode::ChildElementCount(std::string_view name) const {
    xmlNodePtr n = Need();
    if (!HasChildList(n)) return 0;
    size_t count = 0;
    const xmlChar* rest = nullptr;
    for (xmlNodePtr c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && (c->ns == nullptr || c->ns->href == nullptr) &&
            StartsWith(c->name, name, rest) && *rest == 0)
            ++count;
    return count;
}

// The handles are collected up front, so a caller may remove or move children while going through
// the result.
std::vector<XmlNode> XmlNode::Children() const {
    xmlNodePtr n = Need();
    std::vector<XmlNode> result;
    if (HasChildList(n))
        for (xmlNodePtr c = n->children; c; c = c->next) result.push_back(XmlNode(doc_, generation_, c));
    return result;
}

XmlNode XmlNode::FirstChild() const {
    xmlNodePtr n = Need();
    return HasChildList(n) && n->children ? XmlNode(doc_, generation_, n->children) : XmlNode();
}

XmlNode XmlNode::LastChild() const {
    xmlNodePtr n = Need();
    return HasChildList(n) && n->last ? XmlNode(doc_, generation_, n->last) : XmlNode();
}

XmlNode XmlNode::NextSibling() const {
    xmlNodePtr n = Need();
    // libxml2 links the attributes of an element through next and prev as well; they are not
    // siblings in the DOM sense and are kept out here.
    if (n->type == XML_ATTRIBUTE_NODE || n->parent == nullptr || n->next == nullptr) return XmlNode();
    return XmlNode(doc_, generation_, n->next);
}

XmlNode XmlNode::PreviousSibling() const {
    xmlNodePtr n = Need();
    if (n->type == XML_ATTRIBUTE_NODE || n->parent == nullptr || n->prev == nullptr) return XmlNode();
    return XmlNode(doc_, generation_, n->prev);
}

// Below r, the tree <r><a><b/></a><c/></r> is visited as a, b, c: down from a to b, up from b to
// a, then along to c.
std::vector<XmlNode> XmlNode::ElementsByTagNameUtf8(std::string_view name) const {
    xmlNodePtr top = Need();
    const bool all = name == "*";
    std::vector<XmlNode> result;
    if (!HasChildList(top)) return result;
    // Document order without recursion: down first, then along, then up.
    xmlNodePtr n = top->children;
    while (n != nullptr) {
        if (n->type == XML_ELEMENT_NODE && (all || QualifiedName(n) == name))
            result.push_back(XmlNode(doc_, generation_, n));
        // Only elements are entered, so the walk does not follow an entity reference into its
        // declaration.
        if (n->type == XML_ELEMENT_NODE && n->children) {
            n = n->children;
            continue;
        }
        while (n != nullptr && n != top && n->next == nullptr) n = n->parent;
        // The climb stops at `top`, so the siblings of the starting node are never visited;
        // reaching it ends the walk.
        n = (n == nullptr || n == top) ? nullptr : n->next;
    }
    return result;
}

std::vector<XmlNode> XmlNode::ElementsByTagName(std::string_view name) const {
    return ElementsByTagNameUtf8(ToUtf8(name));
}

XmlNode XmlNode::Parent() const {
    xmlNodePtr n = Need();
    // libxml2 does record the owning element as an attribute's parent; the DOM gives none, so it
    // is not passed on.
    if (n->type == XML_ATTRIBUTE_NODE || n->parent == nullptr) return XmlNode();
    return XmlNode(doc_, generation_, n->parent);
}

// All checks come before the first change, so a refused call leaves the tree as it was.
XmlNode XmlNode::AppendChild(const XmlNode& child) {
    xmlNodePtr parent = Need();
    xmlNodePtr c = child.Need();
    if (child.doc_ != doc_) throw EXmlError("The node belongs to another document");
    if (!HasChildList(parent)) throw EXmlError("The node '" + Name() + "' cannot have children");
    switch (c->type) {
        case XML_ELEMENT_NODE:
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_COMMENT_NODE:
        case XML_PI_NODE:
        case XML_ENTITY_REF_NODE:
            break;
        default:
            throw EXmlError("A node of the kind '" + child.Name() + "' cannot be appended");
    }
    // The walk starts at the parent itself, which covers appending a node to itself. Linking an
    // ancestor below its own descendant would close a ring and cut it off from the document.
    for (xmlNodePtr p = parent; p; p = p->parent)
        if (p == c) throw EXmlError("A node cannot be appended to itself or below itself");
    if (parent->type != XML_ELEMENT_NODE) {
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE ||
            c->type == XML_ENTITY_REF_NODE)
            throw EXmlError("Text cannot be appended to the document node");
        // HasChildList let through only elements and documents, so a parent that is no element is
        // the document and the cast holds.
        xmlNodePtr root = xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(parent));
        // The present root may be appended again; that moves it behind the document's other
        // children.
        if (c->type == XML_ELEMENT_NODE && root && root != c)
            throw EXmlError("The document has a root element already");
    }
    // A node with a parent is taken out of its old place. One without, as RemoveChild leaves it,
    // is held by the document through Adopt and must leave that care before the tree holds it
    // again.
    if (c->parent) xmlUnlinkNode(c);
    else doc_->Unadopt(c);
    LinkLast(parent, c);
    doc_->TreeChanged();
    return child;
}

XmlNode XmlNode::RemoveChild(const XmlNode& child) {
    xmlNodePtr parent = Need();
    xmlNodePtr c = child.Need();
    // An attribute's parent is its element, so the parent test alone would let it through;
    // attributes are removed with RemoveAttribute, which also updates the ID table and the index.
    if (child.doc_ != doc_ || c->parent != parent || c->type == XML_ATTRIBUTE_NODE)
        throw EXmlError("The node to remove is no child of '" + Name() + "'");
    xmlUnlinkNode(c);
    doc_->Adopt(c);
    doc_->TreeChanged();
    return child;
}

// Relative paths start at this node, while a path beginning with "/" starts at the root of the
// tree it is in. The handles returned share this handle's document and generation.
std::vector<XmlNode> XmlNode::SelectNodesUtf8(std::string_view xpath) const {
    xmlNodePtr n = Need();
    std::string expression(xpath);
    xmlXPathCompExprPtr comp = CompiledXPath(expression);
    // Must be in place before the evaluation, so that the messages raised by it are there for the
    // error text below.
    ErrorScope scope;
    // Messages arrive through the thread's handler.
    xmlXPathObjectPtr result = xmlXPathCompiledEval(comp, XPathContext(n->doc, n));
    if (result == nullptr)
        throw EXmlError("XPath expression '" + ToAnsi(expression) + "' failed: " +
                        scope.Messages("it could not be evaluated"));
    // An expression such as "count(a)" compiles and evaluates but gives a number. The result is
    // freed before raising, as nothing else would free it.
    if (result->type != XPATH_NODESET) {
        xmlXPathFreeObject(result);
        throw EXmlError("Expression does not return a DOM node: " + ToAnsi(expression));
    }
    std::vector<XmlNode> nodes;
    // The set can be null when nothing matched; the result is then an empty vector, not an error.
    if (xmlNodeSetPtr set = result->nodesetval) {
        nodes.reserve(size_t(set->nodeNr));
        for (int i = 0; i < set->nodeNr; ++i) {
            xmlNodePtr hit = set->nodeTab[i];
            if (hit->type == XML_NAMESPACE_DECL) continue;  // copies owned by the result
            nodes.push_back(XmlNode(doc_, generation_, hit));
        }
    }
    // Frees the result and its list of pointers; the tree nodes it pointed to belong to the
    // document and stay.
    xmlXPathFreeObject(result);
    return nodes;
}

std::vector<XmlNode> XmlNode::SelectNodes(std::string_view xpath) const {
    return SelectNodesUtf8(ToUtf8(xpath));
}

// Evaluates the whole expression and takes the first hit, so on a large document it costs as much
// as selecting every match.
XmlNode XmlNode::SelectSingleNodeUtf8(std::string_view xpath) const {
    std::vector<XmlNode> nodes = SelectNodesUtf8(xpath);
    return nodes.empty() ? XmlNode() : nodes.front();
}

XmlNode XmlNode::SelectSingleNode(std::string_view xpath) const {
    return SelectSingleNodeUtf8(ToUtf8(xpath));
}

// An outdated handle gives null although doc_ still keeps the document object alive.
std::shared_ptr<XmlDocument> XmlNode::OwnerDocument() const {
    return Live() ? doc_ : nullptr;
}

// Outdated handles count as empty, so two of them are equal even when they came from different
// documents.
bool XmlNode::operator==(const XmlNode& other) const {
    return Live() == other.Live() && (Live() == nullptr || doc_ == other.doc_);
}

}  // namespace zrv::xml
