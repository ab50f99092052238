// A compiled XSL stylesheet (the XSL template of the original platform) and
// the string parameters of one transformation.
//
// A template is compiled once from a document holding the stylesheet and can
// then transform any number of documents; it keeps its own copy of the
// stylesheet, so the source document may change or go afterwards. Relative
// references (xsl:include, xsl:import, document()) resolve against the
// source document's Url().
//
// Every transformation runs with writing forbidden: a stylesheet that tries
// to write a file (xsl:document, exsl:document), create a folder or write to
// the network fails with EXmlError and nothing is written. Reading local
// files (document()) is allowed. The EXSLT functions are available, and
// node-set() also in the namespace "urn:schemas-microsoft-com:xslt" that
// stylesheets of the original platform use.
//
// Threads: a template may be shared; its transformations run one at a time.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct _xsltStylesheet;
struct _xmlDoc;

namespace zrv::xml {

class XmlDocument;

// Named string parameters. Each value reaches the stylesheet as a string,
// exactly as given: it is never read as an XPath expression.
class XslParams {
public:
    // ANSI name and value.
    XslParams& Add(std::string_view name, std::string_view value);
    // UTF-8 name and value.
    XslParams& AddUtf8(std::string_view name, std::string_view value);
    bool Empty() const { return items_.empty(); }
    // The parameters as UTF-8 (name, value) pairs, in the order added.
    const std::vector<std::pair<std::string, std::string>>& Items() const { return items_; }

private:
    std::vector<std::pair<std::string, std::string>> items_;  // UTF-8 name, value
};

class XslTemplate {
    struct Private {};  // restricts construction to Compile

public:
    // Compiles the stylesheet held by `stylesheet`. Raises EXmlError with the
    // compiler's messages when it has no root or is no valid stylesheet.
    static std::shared_ptr<XslTemplate> Compile(const XmlDocument& stylesheet);
    XslTemplate(Private, _xsltStylesheet* style);
    ~XslTemplate();
    XslTemplate(const XslTemplate&) = delete;
    XslTemplate& operator=(const XslTemplate&) = delete;

    // Transforms `input` into `output` (which may be `input` itself): the
    // output's content is replaced, its object stays. Raises EXmlError when
    // the transformation fails (output unchanged).
    void Transform(const XmlDocument& input, XmlDocument& output,
                   const XslParams& params) const;
    // Transforms into a new document.
    std::shared_ptr<XmlDocument> Transform(const XmlDocument& input,
                                           const XslParams& params) const;
    // Transforms and gives the output as text, written as the stylesheet's
    // xsl:output asks (method xml, html or text; a declaration unless
    // omitted), in UTF-8 whatever encoding it names. Raises as Transform.
    std::string TransformToTextUtf8(const XmlDocument& input, const XslParams& params) const;

private:
    // Runs the transformation (the caller holds mutex_); the result
    // document is the caller's. Raises EXmlError as Transform.
    _xmlDoc* Run(const XmlDocument& input, const XslParams& params) const;

    _xsltStylesheet* style_;   // the compiled stylesheet (owns its copy of the document)
    mutable std::mutex mutex_; // one transformation at a time
};

}  // namespace zrv::xml
