#include "platform/xml/XmlRuntime.h"

#include <cstdarg>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxslt/extensions.h>
#include <libxslt/extra.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltutils.h>

#include "platform/rtl/Text.h"
#include "platform/xml/UrlFetch.h"
#include "platform/xml/XmlError.h"

namespace zrv::xml::detail {

namespace {

thread_local ErrorSink* t_sink = nullptr;      // the innermost active scope's sink
thread_local bool t_writeAttempted = false;     // a stylesheet tried to write
thread_local std::string t_writeTarget;         // what it tried to write
xsltSecurityPrefsPtr g_prefs = nullptr;         // made once, then only read

void StructuredErrorHandler(void*, xmlErrorPtr error) {
    if (t_sink == nullptr || error == nullptr) return;
    std::string message = error->message ? error->message : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    if (error->level >= XML_ERR_ERROR && !t_sink->hasError) {
        t_sink->hasError = true;
        t_sink->code = error->code;
        t_sink->line = error->line;
        t_sink->column = error->int2;
        t_sink->first = message;
    }
    if (!t_sink->all.empty()) t_sink->all += '\n';
    t_sink->all += message;
}

void SilentGenericHandler(void*, const char*, ...) {}

// Refuses a write and records it for the transformation that asked.
int RefuseWrite(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* value) {
    if (!t_writeAttempted) t_writeTarget = value ? value : "";
    t_writeAttempted = true;
    return 0;
}

// Input callbacks of the parser for http and https: what a stylesheet
// includes, imports or reads with document() is fetched through libcurl too.
struct HttpInput {
    std::string body;  // the fetched document
    size_t read = 0;   // bytes handed to the parser so far
};

int MatchHttp(const char* uri) { return uri && IsHttpUrl(uri) ? 1 : 0; }

void* OpenHttp(const char* uri) {
    auto input = std::make_unique<HttpInput>();
    std::string reason;
    if (!FetchUrl(uri, input->body, reason)) {
        GenericErrorHandler(nullptr, "%s\n", reason.c_str());
        return nullptr;
    }
    return input.release();
}

int ReadHttp(void* context, char* buffer, int len) {
    auto* input = static_cast<HttpInput*>(context);
    if (len <= 0) return 0;
    const size_t n = std::min(size_t(len), input->body.size() - input->read);
    std::memcpy(buffer, input->body.data() + input->read, n);
    input->read += n;
    return int(n);
}

int CloseHttp(void* context) {
    delete static_cast<HttpInput*>(context);
    return 0;
}

void InitLibraries() {
    xmlInitParser();
    xmlRegisterInputCallbacks(MatchHttp, OpenHttp, ReadHttp, CloseHttp);
    xsltInit();
    exsltRegisterAll();
    xsltRegisterAllExtras();
    // Stylesheets of the original platform call node-set() in its namespace.
    xsltRegisterExtModuleFunction(BAD_CAST "node-set",
                                  BAD_CAST "urn:schemas-microsoft-com:xslt",
                                  xsltFunctionNodeSet);
    xsltSetGenericErrorFunc(nullptr, GenericErrorHandler);
    g_prefs = xsltNewSecurityPrefs();
    xsltSetSecurityPrefs(g_prefs, XSLT_SECPREF_WRITE_FILE, RefuseWrite);
    xsltSetSecurityPrefs(g_prefs, XSLT_SECPREF_CREATE_DIRECTORY, RefuseWrite);
    xsltSetSecurityPrefs(g_prefs, XSLT_SECPREF_WRITE_NETWORK, RefuseWrite);
    xsltSetDefaultSecurityPrefs(g_prefs);
    // Threads started later begin with silent handlers too.
    xmlThrDefSetStructuredErrorFunc(nullptr, StructuredErrorHandler);
    xmlThrDefSetGenericErrorFunc(nullptr, SilentGenericHandler);
}

// Compiled expressions of this thread, freed when the thread ends.
struct XPathCache {
    std::unordered_map<std::string, xmlXPathCompExprPtr> map;  // expression -> compiled
    ~XPathCache() {
        for (auto& [text, comp] : map) xmlXPathFreeCompExpr(comp);
    }
};

}  // namespace

void EnsureReady() {
    static std::once_flag once;
    std::call_once(once, InitLibraries);
    thread_local bool threadReady = false;
    if (!threadReady) {
        // libxml2 keeps its handlers per thread.
        xmlSetStructuredErrorFunc(nullptr, StructuredErrorHandler);
        xmlSetGenericErrorFunc(nullptr, SilentGenericHandler);
        threadReady = true;
    }
}

void GenericErrorHandler(void*, const char* format, ...) {
    if (t_sink == nullptr) return;
    char buffer[2048];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return;
    t_sink->all.append(buffer, std::min<size_t>(size_t(n), sizeof buffer - 1));
}

ErrorScope::ErrorScope() : previous_(t_sink) { t_sink = &sink_; }
ErrorScope::~ErrorScope() { t_sink = previous_; }

std::string ErrorScope::Messages(std::string_view fallback) const {
    std::string text = rtl::Trim(sink_.all);
    if (text.empty()) text = rtl::Trim(sink_.first);
    return text.empty() ? std::string(fallback) : ToAnsi(text);
}

xmlXPathCompExprPtr CompiledXPath(const std::string& utf8) {
    thread_local XPathCache cache;
    auto it = cache.map.find(utf8);
    if (it != cache.map.end()) return it->second;
    EnsureReady();
    ErrorScope scope;  // messages arrive through the thread's handler
    xmlXPathContextPtr ctx = xmlXPathNewContext(nullptr);
    if (ctx == nullptr) throw EXmlError("Out of memory");
    xmlXPathCompExprPtr comp = xmlXPathCtxtCompile(ctx, X(utf8));
    xmlXPathFreeContext(ctx);
    if (comp == nullptr)
        throw EXmlError("Invalid XPath expression '" + ToAnsi(utf8) + "': " +
                        scope.Messages("it does not compile"));
    if (cache.map.size() >= 256) {
        for (auto& [text, c] : cache.map) xmlXPathFreeCompExpr(c);
        cache.map.clear();
    }
    cache.map.emplace(utf8, comp);
    return comp;
}

xmlXPathContextPtr XPathContext(xmlDocPtr doc, xmlNodePtr node) {
    struct Holder {
        xmlXPathContextPtr ctx = xmlXPathNewContext(nullptr);  // reused for every evaluation
        ~Holder() { xmlXPathFreeContext(ctx); }
    };
    thread_local Holder holder;
    if (holder.ctx == nullptr) throw EXmlError("Out of memory");
    holder.ctx->doc = doc;
    holder.ctx->node = node;
    holder.ctx->contextSize = -1;
    holder.ctx->proximityPosition = -1;
    return holder.ctx;
}

std::string ToUtf8(std::string_view ansi) { return rtl::AnsiToUtf8(ansi); }
std::string ToAnsi(std::string_view utf8) { return rtl::Utf8ToAnsi(utf8); }

std::string TakeXmlString(xmlChar* s) {
    if (s == nullptr) return {};
    std::string result(reinterpret_cast<const char*>(s));
    xmlFree(s);
    return result;
}

namespace {

// The length of the valid UTF-8 sequence at s[i], 0 when the byte there
// begins none; `xmlChar` tells whether XML 1.0 can hold its character.
size_t Utf8Length(std::string_view s, size_t i, bool& xmlChar) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) {
        xmlChar = b >= 0x20 || b == '\t' || b == '\n' || b == '\r';
        return 1;
    }
    size_t length = 0;
    char32_t c = 0;
    if (b >= 0xC2 && b <= 0xDF) length = 2, c = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF) length = 3, c = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF4) length = 4, c = b & 0x07;
    else return 0;
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    const char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < lowest[length] || c > 0x10FFFF) return 0;  // overlong or too large
    if (c >= 0xD800 && c <= 0xDFFF) return 0;          // surrogates are no characters
    xmlChar = c != 0xFFFE && c != 0xFFFF;
    return length;
}

}  // namespace

std::string XmlText(std::string_view utf8) {
    std::string out;
    size_t done = 0;  // utf8[0, done) is in `out`, or nothing was replaced yet
    size_t i = 0;
    bool replaced = false;
    while (i < utf8.size()) {
        bool xmlChar = false;
        size_t length = Utf8Length(utf8, i, xmlChar);
        if (length > 0 && xmlChar) {
            i += length;
            continue;
        }
        if (!replaced) out.reserve(utf8.size());
        replaced = true;
        out.append(utf8.substr(done, i - done));
        out += '?';  // one for a character, one for each stray byte
        i += length > 0 ? length : 1;
        done = i;
    }
    if (!replaced) return std::string(utf8);  // the common case
    out.append(utf8.substr(done));
    return out;
}

void CheckName(const std::string& utf8) {
    if (utf8.empty() || utf8.find('\0') != std::string::npos ||
        xmlValidateName(X(utf8), 0) != 0)
        throw EXmlError("'" + ToAnsi(utf8) + "' is not a valid XML name.");
}

std::string DumpNode(xmlNodePtr node) {
    xmlBufferPtr buffer = xmlBufferCreate();
    if (buffer == nullptr) throw EXmlError("Out of memory");
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_AS_XML | XML_SAVE_NO_DECL);
    if (save == nullptr) {
        xmlBufferFree(buffer);
        throw EXmlError("Out of memory");
    }
    // The serialiser writes non-ASCII attribute text as character
    // references unless the document names an encoding; it is UTF-8 here.
    xmlDocPtr doc = node->doc;
    const xmlChar* oldEncoding = doc ? doc->encoding : nullptr;
    if (doc) doc->encoding = BAD_CAST "UTF-8";
    if (node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE)
        xmlSaveDoc(save, reinterpret_cast<xmlDocPtr>(node));
    else
        xmlSaveTree(save, node);
    xmlSaveClose(save);
    if (doc) doc->encoding = oldEncoding;
    std::string result(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                       size_t(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return result;
}

xsltSecurityPrefsPtr SecurityPrefs() {
    EnsureReady();
    return g_prefs;
}

void ResetWriteAttempt() {
    t_writeAttempted = false;
    t_writeTarget.clear();
}

bool WriteAttempted(std::string* target) {
    if (target) *target = t_writeTarget;
    return t_writeAttempted;
}

}  // namespace zrv::xml::detail
