/*
 * Runs stylesheets against small documents and checks the result, whether it goes into a new
 * document, back into the input or out as text. Two helpers turn literal text into a document and
 * into a compiled stylesheet, and a test then transforms and compares the outcome through XPath or
 * the serialized text. The tests also fix the limits: parameters are data, reading a neighbouring
 * file works, writing one raises, and a failed transform leaves the output as it was. Only the
 * file test touches the disk, in a folder it removes again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XslTemplate.h"

using zrv::xml::EXmlError;
using zrv::xml::XmlDocument;
using zrv::xml::XmlNode;
using zrv::xml::XslParams;
using zrv::xml::XslTemplate;

namespace {

// Uses EXPECT because ASSERT returns nothing and cannot stand in a function with a result. After a
// failed parse the test goes on with a document that has no root.
std::shared_ptr<XmlDocument> Parse(const std::string& text, const std::string& base = {}) {
    auto doc = XmlDocument::Create();
    EXPECT_TRUE(doc->LoadXml(text, base)) << doc->ParseError().Reason;
    return doc;
}

// The parsed document is a temporary released on return, so the template must work without the
// caller holding its source.
std::shared_ptr<XslTemplate> Compile(const std::string& text, const std::string& base = {}) {
    return XslTemplate::Compile(*Parse(text, base));
}

// The start tag is left open, so each user can add namespace declarations before writing the
// closing '>'.
const std::string kHead =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"";

// Copies the document with the rows of results sorted by @n as numbers, descending.
const std::string kSort = kHead + R"X(>
  <xsl:template match="@*|node()">
    <xsl:copy><xsl:apply-templates select="@*|node()"/></xsl:copy>
  </xsl:template>
  <xsl:template match="results">
    <xsl:copy>
      <xsl:apply-templates select="@*"/>
      <xsl:apply-templates select="row"><xsl:sort select="@n" data-type="number" order="descending"/></xsl:apply-templates>
    </xsl:copy>
  </xsl:template>
</xsl:stylesheet>)X";

// The process id keeps test programs running side by side apart. Two objects alive in one process
// would share the folder, and the first destroyed would delete it for both.
struct TempDir {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("zrv_xsl_" + std::to_string(::getpid()));
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() { std::filesystem::remove_all(path); }
};

}  // namespace

TEST(XslTemplate, InPlaceTransformKeepsTheDocumentObject) {
    auto doc = Parse("<?xml version=\"1.0\"?><s><results><row n=\"9\"/><row n=\"10\"/><row n=\"2\"/></results></s>");
    XmlDocument* identity = doc.get();
    XmlNode before = doc->SelectSingleNode("//row");
    // The document is input and output at once, so the handle taken above must end up empty. A
    // sort by text would give 9, 2, 10 instead.
    doc->TransformNodeToObject(*Compile(kSort), *doc);
    EXPECT_EQ(doc.get(), identity);
    EXPECT_TRUE(before.IsEmpty());
    // Numbers descending: 10, 9, 2.
    EXPECT_EQ(doc->Xml(),
              "<?xml version=\"1.0\"?>\n<s><results><row n=\"10\"/><row n=\"9\"/><row n=\"2\"/></results></s>\n");

    // Into a new document: the input stays as it is.
    auto input = Parse("<s><results><row n=\"1\"/><row n=\"3\"/></results></s>");
    auto output = Compile(kSort)->Transform(*input, XslParams());
    EXPECT_EQ(output->SelectSingleNode("//row/@n").Text(), "3");
    EXPECT_EQ(input->SelectSingleNode("//row/@n").Text(), "1");
}

TEST(XslTemplate, StringParametersArriveAsData) {
    auto style = Compile(kHead + R"X(><xsl:param name="rowid"/>
      <xsl:template match="/"><out v="{$rowid}" n="{string-length($rowid)}"/></xsl:template>
    </xsl:stylesheet>)X");
    auto input = Parse("<r/>");
    struct Case { std::string value, n; };
    // A value with both quote kinds, and one that would be 2 as an expression.
    for (const Case& c : {Case{"a'b\"c", "5"}, Case{"1+1", "3"}, Case{"//r", "3"}}) {
        // The length shows that the value was not evaluated: "1+1" has 3 characters, while its
        // result "2" would have 1, and "//r" would select the empty root and give 0.
        auto out = style->Transform(*input, XslParams().Add("rowid", c.value));
        EXPECT_EQ(out->DocumentElement().GetAttribute("v"), c.value);
        EXPECT_EQ(out->DocumentElement().GetAttribute("n"), c.n);
    }
    auto none = style->Transform(*input, XslParams());
    EXPECT_EQ(none->DocumentElement().GetAttribute("v"), "");
    // A character XML cannot hold arrives as '?', so the output reads back.
    auto control = style->Transform(*input, XslParams().Add("rowid", "\x01x\x1F"));
    EXPECT_EQ(control->DocumentElement().GetAttribute("v"), "?x?");
    // Length 3 proves that each control character was replaced by one '?' and not dropped.
    EXPECT_EQ(control->DocumentElement().GetAttribute("n"), "3");
    auto back = XmlDocument::Create();
    EXPECT_TRUE(back->LoadXmlUtf8(control->XmlUtf8())) << back->ParseError().Reason;
}

TEST(XslTemplate, StylesheetsMayReadButNotWrite) {
    TempDir dir;
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // stylesheet reads it.
    std::ofstream((dir.path / "side.xml").string()) << "<side value=\"read\"/>";
    // No file is written under this name. It only serves as the base from which the relative
    // 'side.xml' is found.
    std::string base = (dir.path / "style.xsl").string();
    auto input = Parse("<r/>");

    auto reader = Compile(kHead + R"X(><xsl:template match="/">
        <out v="{document('side.xml')/side/@value}"/></xsl:template></xsl:stylesheet>)X", base);
    EXPECT_EQ(reader->Transform(*input, XslParams())->DocumentElement().GetAttribute("v"), "read");

    // The prefix must be listed as an extension, or exsl:document would be copied to the output as
    // an ordinary element.
    const std::string exsl = kHead + R"X( xmlns:exsl="http://exslt.org/common" extension-element-prefixes="exsl">
        <xsl:template match="/"><exsl:document href="HREF"><evil/></exsl:document><done/></xsl:template>
      </xsl:stylesheet>)X";
    const std::string xsl11 =
        "<xsl:stylesheet version=\"1.1\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:template match=\"/\"><xsl:document href=\"HREF\"><evil/></xsl:document><done/>"
        "</xsl:template></xsl:stylesheet>";
    int i = 0;
    for (std::string text : {exsl, xsl11}) {
        std::string target = (dir.path / ("evil" + std::to_string(i++) + ".xml")).string();
        // The search is case-sensitive, so it finds the placeholder and not the href attribute's
        // name. The 4 is the placeholder's length.
        text.replace(text.find("HREF"), 4, target);
        auto output = Parse("<kept/>");
        EXPECT_THROW(Compile(text)->Transform(*input, *output, XslParams()), EXmlError);
        EXPECT_FALSE(std::filesystem::exists(target)) << target;
        EXPECT_EQ(output->Xml(), "<kept/>\n");  // output untouched on failure
    }
}

TEST(XslTemplate, FailuresRaise) {
    auto notStyle = Parse("<plain/>");
    EXPECT_THROW(XslTemplate::Compile(*notStyle), EXmlError);
    // This text is well-formed XML, so it parses, and the unclosed '[' in the pattern is what
    // makes compiling fail.
    EXPECT_THROW(Compile(kHead + "><xsl:template match=\"row[\"/></xsl:stylesheet>"),
                 EXmlError);
    auto empty = XmlDocument::Create();
    EXPECT_THROW(XslTemplate::Compile(*empty), EXmlError);
    auto terminate = Compile(kHead + "><xsl:template match=\"/\"><xsl:message terminate=\"yes\">stop"
                                     "</xsl:message></xsl:template></xsl:stylesheet>");
    auto input = Parse("<r/>");
    try {
        terminate->Transform(*input, XslParams());
        FAIL();
    } catch (const EXmlError& e) {
        EXPECT_NE(e.Message().find("stop"), std::string::npos) << e.Message();
    }
}

TEST(XslTemplate, NodeSetOfTheOriginalPlatformsNamespace) {
    // In XSLT 1.0 a variable built from content is a tree fragment that a path cannot step into.
    // The function turns it into a node set whose root has two a children.
    auto style = Compile(kHead + R"X( xmlns:msxsl="urn:schemas-microsoft-com:xslt">
      <xsl:variable name="v"><a>1</a><a>2</a></xsl:variable>
      <xsl:template match="/"><out n="{count(msxsl:node-set($v)/a)}"/></xsl:template>
    </xsl:stylesheet>)X");
    auto input = Parse("<r/>");
    EXPECT_EQ(style->Transform(*input, XslParams())->DocumentElement().GetAttribute("n"), "2");
}

TEST(XslTemplate, TransformsInSeveralThreads) {
    std::vector<std::thread> threads;
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t) {
        // Each thread writes only its own element of a vector that never grows, so no lock is
        // needed. The number is captured by value because the loop goes on changing it.
        threads.emplace_back([t, &wrong] {
            auto style = Compile(kSort);
            for (int i = 0; i < 50; ++i) {
                auto doc = Parse("<s><results><row n=\"" + std::to_string(t) + "\"/><row n=\"" +
                                 std::to_string(t + 100) + "\"/></results></s>");
                doc->TransformNodeToObject(*style, *doc);
                // For t = 5 the rows are 5 and 105, and the descending sort must put 105 first.
                if (doc->SelectSingleNode("//row/@n").Text() != std::to_string(t + 100)) ++wrong[size_t(t)];
            }
        });
    }
    // Joining comes before the comparison, since the threads hold a reference to the vector.
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

TEST(XslTemplate, OutputAsTextFollowsTheOutputMethodInUtf8) {
    auto doc = XmlDocument::Create();
    ASSERT_TRUE(doc->LoadXmlUtf8("<r><v>\xC3\xA9</v></r>"));
    struct Case {
        const char* output;    // the xsl:output element
        const char* expected;  // UTF-8 bytes, whatever encoding the stylesheet names
    } cases[] = {
        {"<xsl:output method=\"text\" encoding=\"ISO-8859-1\"/>", "\xC3\xA9"},
        {"<xsl:output method=\"xml\" omit-xml-declaration=\"yes\"/>", "<v>\xC3\xA9</v>\n"},
        {"<xsl:output method=\"xml\"/>", "<?xml version=\"1.0\"?>\n<v>\xC3\xA9</v>\n"},
    };
    for (const Case& c : cases) {
        auto sheet = Compile(kHead + ">" + c.output +
                             "<xsl:template match=\"/\"><xsl:copy-of select=\"r/v\"/></xsl:template>"
                             "</xsl:stylesheet>");
        // In ISO-8859-1 the letter would be the single byte E9, so the expected C3 A9 shows that
        // the named encoding is not used.
        const std::string text = sheet->TransformToTextUtf8(*doc, XslParams());
        EXPECT_EQ(text, c.expected) << c.output;
    }
}
