// Failures of the XML document layer and the description of a parse error.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/Exceptions.h"

namespace zrv::xml {

// Raised by every document, node and stylesheet operation that fails: an
// invalid element or attribute name, an XPath expression that does not
// compile or does not select nodes, an operation on an empty node ("No
// node"), a stylesheet that does not compile, a transformation that fails or
// tries to write. The message is ANSI text.
class EXmlError : public rtl::Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EXmlError"; }
};

// What went wrong in the last load of a document. ErrorCode 0 means the last
// load succeeded (or nothing was loaded yet). All texts are ANSI.
struct XmlParseError {
    int32_t ErrorCode = 0;  // the parser's error number; 0: no error
    std::string Reason;     // the parser's message, without a trailing line feed
    std::string SrcText;    // the source line on which the error was found
    int32_t Line = 0;       // 1-based line of the error (0 when not in the text)
    int32_t LinePos = 0;    // 1-based position in that line (0 when unknown)
    std::string Url;        // the file or URL loaded; empty for a text load

    bool Failed() const { return ErrorCode != 0; }
};

}  // namespace zrv::xml
