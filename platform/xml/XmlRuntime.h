// Internal to platform/xml: the one-time set-up of libxml2 and libxslt, the
// per-thread error collection, the per-thread cache of compiled XPath
// expressions and the text conversions. Not for use outside this folder.
#pragma once

#include <string>
#include <string_view>

#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxslt/security.h>

namespace zrv::xml::detail {

// Initialises the libraries once per process (thread-safe) and routes this
// thread's library messages to the error collection. Every entry point of
// this folder calls it first.
void EnsureReady();

// What the libraries reported while an ErrorScope was active on this thread.
struct ErrorSink {
    bool hasError = false;  // an error (not a warning) was reported
    int code = 0;           // first error's number
    int line = 0;           // first error's line
    int column = 0;         // first error's column
    std::string first;      // first error's message
    std::string all;        // every message, in order
};

// Collects the messages of the current thread while it lives (nests).
class ErrorScope {
public:
    ErrorScope();
    ~ErrorScope();
    ErrorScope(const ErrorScope&) = delete;
    ErrorScope& operator=(const ErrorScope&) = delete;
    const ErrorSink& Sink() const { return sink_; }
    // All messages as one ANSI text, trimmed; `fallback` when there were none.
    std::string Messages(std::string_view fallback) const;

private:
    ErrorSink sink_;        // what this scope collected
    ErrorSink* previous_;   // the enclosing scope's sink
};

// The printf-style handler given to libxslt (appends to the current sink).
void GenericErrorHandler(void* context, const char* format, ...);

// A compiled expression from this thread's cache; raises EXmlError with the
// compiler's message when it does not compile. Valid until the next call.
xmlXPathCompExprPtr CompiledXPath(const std::string& utf8);

// This thread's evaluation context, set to the document and context node
// (no namespaces, no variables). Valid until the next call on the thread.
xmlXPathContextPtr XPathContext(xmlDocPtr doc, xmlNodePtr node);

// Text conversions of this folder.
std::string ToUtf8(std::string_view ansi);
std::string ToAnsi(std::string_view utf8);
inline const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }
// Takes a string the library allocated and frees it.
std::string TakeXmlString(xmlChar* s);

// The text as XML 1.0 can hold it: every character it cannot hold, even as
// a character reference (the controls below U+0020 other than tab, line
// feed and carriage return; U+FFFE and U+FFFF), and every byte that is not
// part of valid UTF-8, becomes '?'. Every text that enters a document
// through this folder (values, text content, stylesheet parameters) passes
// through it, so no document can be written that does not read back.
std::string XmlText(std::string_view utf8);

// Raises EXmlError when `utf8` is no valid XML name.
void CheckName(const std::string& utf8);

// The node serialised as UTF-8 XML, without declaration.
std::string DumpNode(xmlNodePtr node);

// The security settings every transformation runs with: reading allowed,
// writing files, creating folders and writing to the network refused.
xsltSecurityPrefsPtr SecurityPrefs();

// Records of a write a stylesheet attempted on this thread.
void ResetWriteAttempt();
bool WriteAttempted(std::string* target);

}  // namespace zrv::xml::detail
