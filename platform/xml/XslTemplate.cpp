/*
 * Compiles a stylesheet document into a libxslt stylesheet and runs transformations with it,
 * giving back either a document or UTF-8 text. The public calls take the template's mutex, hand
 * the work to Run, and still hold the lock while they inspect or serialise the result with the
 * same stylesheet. Library messages gather in an ErrorScope on the calling thread and become the
 * text of the EXmlError raised. Refused writes come back through a separate per-thread record,
 * which Run clears before each transformation and reads after it.
 */
#include "platform/xml/XslTemplate.h"

#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxslt/imports.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlRuntime.h"

namespace zrv::xml {

using namespace detail;

XslParams& XslParams::Add(std::string_view name, std::string_view value) {
    return AddUtf8(ToUtf8(name), ToUtf8(value));
}

XslParams& XslParams::AddUtf8(std::string_view name, std::string_view value) {
    // A value reaches the output as text, so it is held as XML can hold it.
    items_.emplace_back(std::string(name), XmlText(value));
    return *this;
}

std::shared_ptr<XslTemplate> XslTemplate::Compile(const XmlDocument& stylesheet) {
    EnsureReady();
    if (!stylesheet.HasRoot()) throw EXmlError("The stylesheet document is empty");
    ErrorScope scope;
    // The compiler takes over the tree it is given and may alter it, so it gets a deep copy and
    // the caller's document stays as it was.
    xmlDocPtr copy = xmlCopyDoc(stylesheet.doc_, 1);
    if (copy == nullptr) throw EXmlError("Out of memory");
    xsltStylesheetPtr style = xsltParseStylesheetDoc(copy);
    if (style == nullptr) {
        // On failure the compiler leaves the document to its caller.
        xmlFreeDoc(copy);
        throw EXmlError("The stylesheet is not valid: " + scope.Messages("it does not compile"));
    }
    // The compiler can return a stylesheet and still have counted errors in it, so a non-null
    // pointer alone does not mean success.
    if (style->errors != 0) {
        xsltFreeStylesheet(style);  // frees the document too
        throw EXmlError("The stylesheet is not valid: " + scope.Messages("it does not compile"));
    }
    return std::make_shared<XslTemplate>(Private{}, style);
}

XslTemplate::XslTemplate(Private, xsltStylesheetPtr style) : style_(style) {}

XslTemplate::~XslTemplate() { xsltFreeStylesheet(style_); }

namespace {

// Whether the output, written as text, begins with an XML declaration.
bool OutputHasDeclaration(xsltStylesheetPtr style, xmlDocPtr result) {
    // -1 means unset. The macros search the stylesheet and then its imports, and take the first
    // value that was set.
    int omit = -1;
    XSLT_GET_IMPORT_INT(omit, style, omitXmlDeclaration);
    const xmlChar* method = nullptr;
    XSLT_GET_IMPORT_PTR(method, style, method);
    // Without any xsl:output, omit stays -1 and method null, so an XML result counts as having a
    // declaration; omit-xml-declaration="yes" (1) or method "text" makes it false.
    return omit != 1 && result->type == XML_DOCUMENT_NODE &&
           (method == nullptr || xmlStrEqual(method, BAD_CAST "xml"));
}

}  // namespace

_xmlDoc* XslTemplate::Run(const XmlDocument& input, const XslParams& params) const {
    EnsureReady();
    ErrorScope scope;
    // The record outlives a transformation on its thread; without this reset, a write refused in
    // an earlier run would make this one fail.
    ResetWriteAttempt();
    xsltTransformContextPtr ctxt = xsltNewTransformContext(style_, input.doc_);
    if (ctxt == nullptr) throw EXmlError("Out of memory");
    xsltSetCtxtSecurityPrefs(SecurityPrefs(), ctxt);
    xsltSetTransformErrorFunc(ctxt, nullptr, GenericErrorHandler);

    // Values are quoted as strings by the library, never parsed as XPath.
    std::vector<const char*> list;
    // The list holds bare pointers into the strings of `params`, as name, value, name, value and a
    // closing null: one parameter lang=en gives "lang", "en", null.
    for (const auto& [name, value] : params.Items()) {
        list.push_back(name.c_str());
        list.push_back(value.c_str());
    }
    list.push_back(nullptr);
    if (xsltQuoteUserParams(ctxt, list.data()) != 0) {
        xsltFreeTransformContext(ctxt);
        throw EXmlError("The stylesheet parameters are not valid: " +
                        scope.Messages("they could not be set"));
    }
    xmlDocPtr result = xsltApplyStylesheetUser(style_, input.doc_, nullptr, nullptr, nullptr, ctxt);
    // Read before the context is freed, because the state lives inside it.
    xsltTransformState state = ctxt->state;
    xsltFreeTransformContext(ctxt);

    std::string target;
    // Tested ahead of the general failure so that the message names the refused target, and so
    // that a result built despite the refusal is discarded.
    if (WriteAttempted(&target)) {
        if (result) xmlFreeDoc(result);
        throw EXmlError("The stylesheet tried to write '" + ToAnsi(target) +
                        "'; stylesheets may not write files, folders or to the network");
    }
    // A result can exist although the run failed: xsl:message with terminate="yes" leaves the
    // state at STOPPED. Such a partial document is freed, not returned.
    if (result == nullptr || state == XSLT_STATE_ERROR || state == XSLT_STATE_STOPPED) {
        if (result) xmlFreeDoc(result);
        throw EXmlError("The transformation failed: " + scope.Messages("no reason given"));
    }
    return result;
}

void XslTemplate::Transform(const XmlDocument& input, XmlDocument& output,
                            const XslParams& params) const {
    std::lock_guard<std::mutex> lock(mutex_);
    xmlDocPtr result = Run(input, params);
    // The output is touched only after Run has returned, so a failure leaves it unchanged and
    // `input` may be the same object.
    output.ReplaceContent(result, OutputHasDeclaration(style_, result));
    output.parseError_ = XmlParseError();
}

std::string XslTemplate::TransformToTextUtf8(const XmlDocument& input,
                                             const XslParams& params) const {
    std::lock_guard<std::mutex> lock(mutex_);
    xmlDocPtr result = Run(input, params);
    // Written by the stylesheet's output method, always as UTF-8 bytes.
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlOutputBufferPtr out =
        buffer ? xmlOutputBufferCreateBuffer(buffer, xmlFindCharEncodingHandler("UTF-8")) : nullptr;
    if (out == nullptr) {
        if (buffer) xmlBufferFree(buffer);
        xmlFreeDoc(result);
        throw EXmlError("Out of memory");
    }
    // A negative count signals failure. The error is raised only after the buffer and the result
    // are freed, so nothing leaks.
    const int written = xsltSaveResultTo(out, result, style_);
    // Closing flushes what is still pending into `buffer`, so it has to come before the content is
    // read; the buffer itself survives.
    xmlOutputBufferClose(out);
    xmlFreeDoc(result);
    std::string text = written < 0 ? std::string()
                                   : std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                                                 size_t(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    if (written < 0) throw EXmlError("The transformation's output could not be written");
    return text;
}

std::shared_ptr<XmlDocument> XslTemplate::Transform(const XmlDocument& input,
                                                    const XslParams& params) const {
    auto output = XmlDocument::Create();
    // The lock is taken in the called overload; taking it here as well would deadlock, since the
    // mutex is not recursive.
    Transform(input, *output, params);
    return output;
}

}  // namespace zrv::xml
