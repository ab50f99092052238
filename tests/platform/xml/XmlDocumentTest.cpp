#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/xml/XmlDocument.h"

using zrv::xml::EXmlError;
using zrv::xml::XmlDocument;
using zrv::xml::XmlNode;

namespace {

std::shared_ptr<XmlDocument> Parse(const std::string& text) {
    auto doc = XmlDocument::Create();
    EXPECT_TRUE(doc->LoadXml(text)) << doc->ParseError().Reason;
    return doc;
}

}  // namespace

TEST(XmlDocument, ParseErrorGivesLinePositionReasonAndSourceLine) {
    auto doc = XmlDocument::Create();
    // Line 2 is "<b x=1/></a>": the value of x must start with a quote, and
    // the parser stands on the '1', the sixth character of the line.
    EXPECT_FALSE(doc->LoadXml("<a>\n<b x=1/></a>"));
    const auto& e = doc->ParseError();
    EXPECT_TRUE(e.Failed());
    EXPECT_EQ(e.Line, 2);
    EXPECT_EQ(e.LinePos, 6);
    EXPECT_EQ(e.SrcText, "<b x=1/></a>");
    EXPECT_NE(e.Reason.find("AttValue"), std::string::npos) << e.Reason;
    EXPECT_TRUE(e.Reason.empty() || e.Reason.back() != '\n');
    EXPECT_FALSE(doc->HasRoot());
    EXPECT_TRUE(doc->DocumentElement().IsEmpty());

    // A good load clears the error; a missing file fails with a reason.
    EXPECT_TRUE(doc->LoadXml("<a/>"));
    EXPECT_FALSE(doc->ParseError().Failed());
    EXPECT_FALSE(doc->Load("/nonexistent-folder/none.xml"));
    EXPECT_TRUE(doc->ParseError().Failed());
    EXPECT_FALSE(doc->ParseError().Reason.empty());
    EXPECT_FALSE(doc->HasRoot());
    EXPECT_FALSE(doc->LoadXml(""));
    EXPECT_TRUE(doc->ParseError().Failed());
}

TEST(XmlDocument, WhitespaceOnlyTextIsDroppedOnLoad) {
    auto doc = Parse(
        "<r>\n  <a> </a>\n  <b xml:space=\"preserve\"> </b>\n  <c> x y </c>\n</r>");
    XmlNode r = doc->DocumentElement();
    EXPECT_EQ(r.ChildCount(), 3u);                        // a, b, c: no blank text between
    EXPECT_EQ(r.SelectSingleNode("a").ChildCount(), 0u);  // " " dropped
    EXPECT_EQ(r.SelectSingleNode("b").Text(), " ");       // kept under preserve
    EXPECT_EQ(r.SelectSingleNode("c").Text(), " x y ");   // text with data is kept whole
    // A stylesheet's xsl:text keeps its blank.
    auto style = Parse("<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" version=\"1.0\">"
                       "<xsl:template match=\"/\"><xsl:text> </xsl:text></xsl:template></xsl:stylesheet>");
    EXPECT_EQ(style->SelectSingleNode("//*[local-name()='text']").Text(), " ");
}

TEST(XmlDocument, XmlTextHasDeclarationOnlyWhenSourceHadOne) {
    EXPECT_EQ(Parse("<r><a></a></r>")->Xml(), "<r><a/></r>\n");
    EXPECT_EQ(Parse("<?xml version=\"1.0\"?><selection type=\"\"><results /></selection>")->Xml(),
              "<?xml version=\"1.0\"?>\n<selection type=\"\"><results/></selection>\n");
    // A declared encoding is not repeated: the text is text.
    EXPECT_EQ(Parse("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>")->Xml(),
              "<?xml version=\"1.0\"?>\n<r/>\n");
}

TEST(XmlDocument, AnsiAndUtf8Texts) {
    auto doc = Parse("<r/>");
    XmlNode r = doc->DocumentElement();
    r.SetAttribute("t", "20\xB0" "C");  // ANSI degree sign (byte 176)
    EXPECT_EQ(r.GetAttribute("t"), "20\xB0" "C");
    EXPECT_EQ(r.GetAttributeUtf8("t"), "20\xC2\xB0" "C");
    // Written as the character itself, not as a reference.
    EXPECT_EQ(doc->XmlUtf8(), "<r t=\"20\xC2\xB0" "C\"/>\n");
    EXPECT_EQ(r.Xml(), "<r t=\"20\xB0" "C\"/>");
}

TEST(XmlDocument, SetAttributeReplacesInPlaceAndValuesAreData) {
    auto doc = Parse("<r a=\"1\" b=\"2\" c=\"3\"/>");
    XmlNode r = doc->DocumentElement();
    r.SetAttribute("b", "x");
    r.SetAttribute("d", "4");
    EXPECT_EQ(r.Xml(), "<r a=\"1\" b=\"x\" c=\"3\" d=\"4\"/>");
    r.SetAttribute("a", "q\"<&");
    EXPECT_EQ(r.GetAttribute("a"), "q\"<&");
    EXPECT_EQ(r.Xml(), "<r a=\"q&quot;&lt;&amp;\" b=\"x\" c=\"3\" d=\"4\"/>");

    std::string text = "kept";
    EXPECT_TRUE(r.FindAttributeText("d", text));
    EXPECT_EQ(text, "4");
    EXPECT_FALSE(r.FindAttributeText("e", text));
    EXPECT_EQ(text, "4");  // unchanged when there is no such attribute

    EXPECT_TRUE(r.RemoveAttribute("c"));
    EXPECT_FALSE(r.RemoveAttribute("c"));
    EXPECT_EQ(r.GetAttribute("c"), "");
    std::vector<std::string> names;
    for (const XmlNode& a : r.Attributes()) names.push_back(a.Name() + "=" + a.Text());
    EXPECT_EQ(names, (std::vector<std::string>{"a=q\"<&", "b=x", "d=4"}));

    r.RemoveAllAttributes();
    EXPECT_EQ(r.AttributeCount(), 0u);
    EXPECT_EQ(r.Xml(), "<r/>");
}

// Writing attributes on several elements in turn, with removals between,
// replaces each element's own attribute and adds the others once.
TEST(XmlDocument, SetAttributeOnElementsInTurnReplacesEachOnesOwn) {
    auto doc = Parse("<r><e a=\"1\"/><f xmlns:p=\"u\" p:a=\"2\"/></r>");
    XmlNode e = doc->SelectSingleNode("/r/e");
    XmlNode f = doc->SelectSingleNode("/r/f");
    e.SetAttribute("b", "1");
    f.SetAttribute("a", "3");    // no prefix: not p:a
    e.SetAttribute("a", "4");    // back on e: its own a
    f.SetAttribute("p:a", "5");  // the prefixed one in place
    EXPECT_EQ(e.Xml(), "<e a=\"4\" b=\"1\"/>");
    EXPECT_EQ(f.Xml(), "<f xmlns:p=\"u\" p:a=\"5\" a=\"3\"/>");
    e.SetAttribute("c", "1");
    EXPECT_TRUE(e.RemoveAttribute("b"));
    e.SetAttribute("b", "2");    // added again, at the end
    e.SetAttribute("c", "2");
    EXPECT_EQ(e.Xml(), "<e a=\"4\" c=\"2\" b=\"2\"/>");
    e.RemoveAllAttributes();
    e.SetAttribute("a", "5");
    e.SetAttribute("a", "6");
    EXPECT_EQ(e.Xml(), "<e a=\"6\"/>");
    ASSERT_TRUE(doc->LoadXml("<r><e a=\"7\"/></r>"));
    XmlNode again = doc->SelectSingleNode("/r/e");
    again.SetAttribute("a", "8");
    EXPECT_EQ(again.Xml(), "<e a=\"8\"/>");
}

// XML 1.0 cannot hold the controls other than tab, line feed and carriage
// return, nor U+FFFE and U+FFFF, not even as character references. Such a
// character entering a document becomes '?', so the document's text always
// reads back; so does every byte that is no valid UTF-8.
TEST(XmlDocument, CharactersXmlCannotHoldBecomeQuestionMarks) {
    struct Case {
        std::string given;     // UTF-8
        std::string expected;  // read back
    };
    const Case cases[] = {
        {"\x01\x02\t", "??\t"},
        {std::string("a\0b", 3), "a?b"},
        {"\x1F\x7F\r\n", "?\x7F\r\n"},                 // DEL is an XML character
        {"\xEF\xBF\xBE|\xEF\xBF\xBF", "?|?"},            // U+FFFE, U+FFFF
        {"\xEF\xBF\xBD\xF0\x9F\x98\x80", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},  // U+FFFD, U+1F600
        {"x\xC3", "x?"},                                  // cut short
        {"\xC0\x80", "??"},                              // overlong NUL
        {"\xED\xA0\x80", "???"},                         // a surrogate
        {"plain text", "plain text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto doc = Parse("<r><t/></r>");
        XmlNode r = doc->DocumentElement();
        r.SetAttributeUtf8("a", c.given);
        r.FirstChild().SetTextUtf8(c.given);
        r.AppendChild(doc->CreateElement("n")).SetText("\x01");  // ANSI byte 1 is U+0001
        EXPECT_EQ(r.GetAttributeUtf8("a"), c.expected);
        auto back = XmlDocument::Create();
        ASSERT_TRUE(back->LoadXmlUtf8(doc->XmlUtf8())) << back->ParseError().Reason;
        XmlNode again = back->DocumentElement();
        EXPECT_EQ(again.GetAttributeUtf8("a"), c.expected);
        // Tab, CR and LF are written as character references, so they survive.
        EXPECT_EQ(again.SelectSingleNode("t").TextUtf8(), c.expected);
        EXPECT_EQ(again.SelectSingleNode("n").Text(), "?");
    }
}

TEST(XmlDocument, InvalidNamesRaise) {
    auto doc = Parse("<r/>");
    XmlNode r = doc->DocumentElement();
    for (const char* bad : {"", "1abc", "a b", "x<y", "-x"}) {
        EXPECT_THROW(doc->CreateElement(bad), EXmlError) << bad;
        EXPECT_THROW(r.SetAttribute(bad, "v"), EXmlError) << bad;
    }
    EXPECT_EQ(r.AttributeCount(), 0u);
    EXPECT_NO_THROW(doc->CreateElement("tc_data"));
    EXPECT_NO_THROW(r.SetAttribute("sort-key", "price"));
}

TEST(XmlDocument, BuildsElementsWithTextAsData) {
    auto doc = Parse("<?xml version=\"1.0\"?><selection><results/></selection>");
    XmlNode results = doc->SelectSingleNode("//results");
    for (int i = 1; i <= 3; ++i) {
        XmlNode row = results.AppendChild(doc->CreateElement("row"));
        row.SetAttribute("id", "row" + std::to_string(i));
    }
    XmlNode note = results.FirstChild().AppendChild(doc->CreateElement("note"));
    note.SetText("<b>&");
    EXPECT_EQ(results.ChildCount(), 3u);
    EXPECT_EQ(note.Text(), "<b>&");
    EXPECT_EQ(doc->Xml(),
              "<?xml version=\"1.0\"?>\n<selection><results><row id=\"row1\"><note>&lt;b&gt;&amp;"
              "</note></row><row id=\"row2\"/><row id=\"row3\"/></results></selection>\n");
    EXPECT_EQ(results.SelectSingleNode("row[2]/@id").Text(), "row2");

    // A second root element, a node below itself and a foreign node are refused.
    EXPECT_THROW(doc->AppendChild(doc->CreateElement("x")), EXmlError);
    EXPECT_THROW(note.AppendChild(results), EXmlError);
    auto other = Parse("<o/>");
    EXPECT_THROW(results.AppendChild(other->DocumentElement()), EXmlError);
}

TEST(XmlDocument, XPathSelection) {
    auto doc = Parse("<s><results><row id=\"row1\" n=\"9\"/><row id=\"row2\" n=\"10\"/></results></s>");
    EXPECT_EQ(doc->SelectNodes("//results/row").size(), 2u);
    EXPECT_EQ(doc->SelectSingleNode("//row[@n='10']").GetAttribute("id"), "row2");
    EXPECT_TRUE(doc->SelectSingleNode("//none").IsEmpty());
    XmlNode row = doc->SelectSingleNode("//row");
    EXPECT_EQ(row.SelectSingleNode("@n").Text(), "9");
    EXPECT_EQ(row.SelectNodes("@*").size(), 2u);
    EXPECT_THROW(doc->SelectNodes("//row["), EXmlError);
    EXPECT_THROW(doc->SelectNodes("count(//row)"), EXmlError);
}

TEST(XmlDocument, HandlesBecomeEmptyWhenContentIsReplaced) {
    auto doc = Parse("<s><results><row id=\"row1\"/><row id=\"row2\"/></results></s>");
    XmlDocument* identity = doc.get();
    XmlNode row = doc->SelectSingleNode("//row");
    XmlNode results = row.Parent();

    // A removed node stays valid, detached, and can be put back.
    XmlNode removed = results.RemoveChild(row);
    EXPECT_FALSE(removed.IsEmpty());
    EXPECT_TRUE(removed.Parent().IsEmpty());
    EXPECT_EQ(removed.GetAttribute("id"), "row1");
    results.AppendChild(removed);
    EXPECT_EQ(results.SelectSingleNode("row[2]/@id").Text(), "row1");

    XmlNode attr = row.SelectSingleNode("@id");
    EXPECT_TRUE(doc->LoadXml("<other/>"));
    EXPECT_EQ(doc.get(), identity);
    for (const XmlNode* n : {&row, &results, &attr}) {
        EXPECT_TRUE(n->IsEmpty());
        EXPECT_EQ(n->NodeType(), XmlNode::Type::None);
        EXPECT_THROW(n->Text(), EXmlError);
    }
    try {
        row.SetAttribute("a", "b");
        FAIL();
    } catch (const EXmlError& e) {
        EXPECT_EQ(e.Message(), "No node");
    }
    XmlNode root = doc->DocumentElement();
    EXPECT_FALSE(doc->LoadXml("<bad"));  // a failed load replaces the content too
    EXPECT_TRUE(root.IsEmpty());
    doc->Clear();
    EXPECT_FALSE(doc->HasRoot());
    // The handle keeps the document alive after the last other owner goes.
    XmlNode element = doc->AppendChild(doc->CreateElement("kept"));
    doc.reset();
    EXPECT_EQ(element.Name(), "kept");
}

// The tree revision moves with every change of which nodes are in the tree
// and where, and stays with changes of attribute values.
TEST(XmlDocument, TreeRevisionMovesWithTheTreeOnly) {
    auto doc = Parse("<a><b/><c/></a>");
    struct Step {
        const char* what;
        void (*apply)(XmlDocument&);
        bool moves;
    };
    const Step steps[] = {
        {"attribute set", [](XmlDocument& d) { d.SelectSingleNode("/a/b").SetAttribute("x", "1"); }, false},
        {"attribute replaced", [](XmlDocument& d) { d.SelectSingleNode("/a/b").SetAttribute("x", "2"); }, false},
        {"attribute removed", [](XmlDocument& d) { d.SelectSingleNode("/a/b").RemoveAttribute("x"); }, false},
        {"element created, not linked", [](XmlDocument& d) { d.CreateElement("n"); }, false},
        {"element appended", [](XmlDocument& d) { d.DocumentElement().AppendChild(d.CreateElement("n")); }, true},
        {"element moved", [](XmlDocument& d) { d.DocumentElement().AppendChild(d.SelectSingleNode("/a/b")); }, true},
        {"element removed", [](XmlDocument& d) { d.DocumentElement().RemoveChild(d.SelectSingleNode("/a/c")); }, true},
        {"text set", [](XmlDocument& d) { d.SelectSingleNode("/a/b").SetText("t"); }, true},
        {"reloaded", [](XmlDocument& d) { ASSERT_TRUE(d.LoadXml("<a/>")); }, true},
        {"cleared", [](XmlDocument& d) { d.Clear(); }, true},
    };
    for (const Step& step : steps) {
        const uint64_t before = doc->TreeRevision();
        step.apply(*doc);
        EXPECT_EQ(doc->TreeRevision() != before, step.moves) << step.what;
    }
}

// Counting child elements by name counts what the path of that name
// selects: elements only, of that name, in no namespace (a default
// namespace counts as one), children only.
TEST(XmlDocument, ChildElementCountCountsWhatThePathSelects) {
    auto doc = Parse("<a><row/><x><row/></x>t<row/><p:row xmlns:p='u'/><row xmlns='d'/>"
                     "<rows/><ro/><!--row--></a>");
    XmlNode a = doc->DocumentElement();
    EXPECT_EQ(a.ChildElementCount("row"), 2u);
    EXPECT_EQ(a.ChildElementCount("row"), a.SelectNodes("row").size());
    EXPECT_EQ(a.ChildElementCount("x"), 1u);
    EXPECT_EQ(a.ChildElementCount("none"), 0u);
    EXPECT_EQ(doc->SelectSingleNode("/a/x/row").ChildElementCount("row"), 0u);
}

TEST(XmlDocument, SaveAndLoadFile) {
    auto dir = std::filesystem::temp_directory_path() / ("zrv_xml_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto doc = Parse("<?xml version=\"1.0\"?><r><a v=\"\xE9\"/></r>");  // ANSI e acute
    std::string file = (dir / "Saved.xml").string();
    doc->Save(file);
    auto again = XmlDocument::Create();
    // The runtime matches file names ignoring case.
    ASSERT_TRUE(again->Load((dir / "saved.XML").string())) << again->ParseError().Reason;
    EXPECT_EQ(again->XmlUtf8(), "<?xml version=\"1.0\"?>\n<r><a v=\"\xC3\xA9\"/></r>\n");
    EXPECT_NE(again->Url().find("Saved.xml"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(XmlDocument, DocumentsInSeveralThreadsKeepTheirOwnErrors) {
    // Each thread parses a broken text whose error is on its own line
    // (line t + 2: t blank lines follow "<r>\n", then the bad attribute).
    std::vector<std::thread> threads;
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &wrong] {
            std::string bad = "<r>\n" + std::string(size_t(t), '\n') + "<b x=1/></r>";
            for (int i = 0; i < 200; ++i) {
                auto doc = XmlDocument::Create();
                if (doc->LoadXml(bad) || doc->ParseError().Line != t + 2) ++wrong[size_t(t)];
                if (!doc->LoadXml("<r><row n=\"" + std::to_string(i) + "\"/></r>") ||
                    doc->SelectSingleNode("//row/@n").Text() != std::to_string(i))
                    ++wrong[size_t(t)];
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
}
