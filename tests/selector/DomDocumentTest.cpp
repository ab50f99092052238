// The results document's DOM as a late-binding host drives it: document,
// node, node list and attribute map members by name, on small documents
// whose expected values are written out by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/xml/XmlDocument.h"
#include "selector/TDomDocument.h"
#include "tests/common/DispatchNames.h"

namespace zrv::test {
namespace {

using Obj = com::ComPtr<com::IDispatch>;

// The tests build a small document with Dom, then read and change it through the member names that
// DispCall, DispGet and DispPut pass on. Results come back as Variants, which Node, Get, Text and
// Xml turn into an object or a text; a null Obj stands for Nothing. Objects made by Dom share
// context_, so a test that changes SaveFolder later changes it for documents already made. SetUp
// creates the save folder before each test and TearDown removes the tree above it.
class DomDocumentTest : public ::testing::Test {
protected:
    // Creates root_ as well, because folder_ lies inside it.
    void SetUp() override { std::filesystem::create_directories(folder_); }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // A DOM object over a new document holding `text`.
    Obj Dom(const std::string& text) {
        auto doc = xml::XmlDocument::Create();
        // EXPECT and not ASSERT, because gtest's fatal assertions need a function that returns
        // void. A text that fails to load is therefore reported and the test runs on with the
        // document as it is.
        EXPECT_TRUE(doc->LoadXml(text)) << doc->ParseError().Reason;
        context_->SaveFolder = folder_.string() + "/";
        auto object = com::MakeObject<TDomDocument>(doc, context_);
        return Obj(object.Get());
    }
    static Obj Node(com::IDispatch* from, const char* xpath) {
        return DispCall(from, u"selectSingleNode", {Variant(xpath)}).ToDispatch();
    }
    static Obj Get(com::IDispatch* from, std::u16string_view member) {
        return DispGet(from, member).ToDispatch();
    }
    static std::string Text(com::IDispatch* from, std::u16string_view member) {
        return DispGet(from, member).ToText();
    }
    static std::string Xml(com::IDispatch* from) { return Text(from, u"xml"); }

    // The process id keeps test processes that run side by side apart. Tests within one process
    // reuse the same path, so each depends on TearDown having removed it.
    std::filesystem::path root_ = std::filesystem::temp_directory_path() /
                                  ("zrv_dom_" + std::to_string(::getpid()));
    // One level below root_, so the save test has a place outside the save folder that TearDown
    // still removes. It must stay declared after root_, since members are initialised in
    // declaration order.
    std::filesystem::path folder_ = root_ / "cache";
    TDomContextPtr context_ = std::make_shared<TDomContext>(TDomContext{com::MakeObjectLock(), {}});
};

// list(index) as a host writes it: the default member (dispid 0), called
// as a method or property.
Obj DispInvokeDefault(com::IDispatch* list, int index) {
    Variant argument(index);
    // One positional argument and no named ones.
    com::DISPPARAMS params{&argument, nullptr, 1, 0};
    Variant result;
    // Both flags are set because the syntax list(0) does not tell a host whether it calls a method
    // or reads a property. The object has to accept the combination.
    EXPECT_EQ(list->Invoke(com::DISPID_VALUE, com::GUID_NULL, 0,
                           com::DISPATCH_METHOD | com::DISPATCH_PROPERTYGET, &params, result.Out(),
                           nullptr, nullptr),
              com::S_OK);
    return result.ToDispatch();
}

// The comment splits the content of b into two text nodes, x and y. The children of r are b, the
// CDATA section and the processing instruction, in that order, which is why /r/node()[2] finds the
// CDATA section.
const char kMixed[] = "<r a=\"1\"><b>x<!--c-->y</b><![CDATA[z]]><?pi data?></r>";

TEST_F(DomDocumentTest, NameTypeValueTextAndXmlOfEveryKindOfNode) {
    Obj doc = Dom(kMixed);
    struct Case {
        const char* xpath;
        const char* name;
        // The DOM node type numbers: 1 element, 2 attribute, 3 text, 4 CDATA section, 7 processing
        // instruction, 8 comment. The document, 9, is checked after the loop.
        int type;
        const char* text;   // text: element text concatenates the text below it, comments left out
        const char* value;  // nodeValue; nullptr for Null
        const char* xml;
    } cases[] = {
        {"/r", "r", 1, "xyz", nullptr, "<r a=\"1\"><b>x<!--c-->y</b><![CDATA[z]]><?pi data?></r>"},
        {"/r/@a", "a", 2, "1", "1", "a=\"1\""},
        {"/r/b", "b", 1, "xy", nullptr, "<b>x<!--c-->y</b>"},
        {"/r/b/text()[1]", "#text", 3, "x", "x", "x"},
        {"/r/node()[2]", "#cdata-section", 4, "z", "z", "<![CDATA[z]]>"},
        {"/r/processing-instruction()", "pi", 7, "data", "data", "<?pi data?>"},
        {"/r/b/comment()", "#comment", 8, "c", "c", "<!--c-->"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xpath);
        Obj n = Node(doc.Get(), c.xpath);
        // Fatal, because the checks below call members on n. It ends the whole test, not just this
        // case.
        ASSERT_TRUE(n);
        EXPECT_EQ(Text(n.Get(), u"nodeName"), c.name);
        EXPECT_EQ(DispGet(n.Get(), u"nodeType").ToInt(), c.type);
        EXPECT_EQ(Text(n.Get(), u"text"), c.text);
        Variant value = DispGet(n.Get(), u"NODEVALUE");  // names ignore case
        if (c.value) {
            EXPECT_EQ(value.ToText(), c.value);
        } else {
            // An element's value has to be Null itself; an empty text would not pass.
            EXPECT_TRUE(value.IsNull());
        }
        EXPECT_EQ(Xml(n.Get()), c.xml);
    }
    // The document is a node too.
    EXPECT_EQ(Text(doc.Get(), u"nodeName"), "#document");
    EXPECT_EQ(DispGet(doc.Get(), u"nodeType").ToInt(), 9);
    EXPECT_EQ(Text(doc.Get(), u"text"), "xyz");
    Obj slash = Node(doc.Get(), "/");
    EXPECT_EQ(DispGet(slash.Get(), u"nodeType").ToInt(), 9);
    EXPECT_TRUE(Get(slash.Get(), u"documentElement"));  // the document object, with its members

    // text put replaces the content by one text; on an attribute it sets the value.
    Obj b = Node(doc.Get(), "/r/b");
    // The put text is taken literally and not parsed as markup, so < and & come back escaped. The
    // three children of b, x, the comment and y, give way to a single text node.
    DispPut(b.Get(), u"text", {Variant("<new> & old")});
    EXPECT_EQ(Xml(b.Get()), "<b>&lt;new&gt; &amp; old</b>");
    DispPut(Node(doc.Get(), "/r/@a").Get(), u"text", {Variant("2")});
    EXPECT_EQ(Xml(Get(doc.Get(), u"documentElement").Get()),
              "<r a=\"2\"><b>&lt;new&gt; &amp; old</b><![CDATA[z]]><?pi data?></r>");
}

TEST_F(DomDocumentTest, AttributesByNameAndThroughTheirLiveMap) {
    Obj doc = Dom("<row id=\"row1\" model=\"M1\"/>");
    Obj row = Get(doc.Get(), u"documentElement");
    EXPECT_EQ(DispCall(row.Get(), u"getAttribute", {Variant("model")}).ToText(), "M1");
    // A missing attribute gives Null, which lets a host tell it from one whose value is empty.
    EXPECT_TRUE(DispCall(row.Get(), u"getAttribute", {Variant("price")}).IsNull());

    // Taken before the attributes change and used to the end of the test, so the later length and
    // item checks show that this same object follows the element.
    Obj map = Get(row.Get(), u"attributes");
    EXPECT_EQ(DispGet(map.Get(), u"length").ToInt(), 2);
    // An existing attribute keeps its place, a new one comes last; numbers become text.
    DispCall(row.Get(), u"setAttribute", {Variant("model"), Variant("M2")});
    DispCall(row.Get(), u"setAttribute", {Variant("price"), Variant(2.5)});
    EXPECT_EQ(Xml(row.Get()), "<row id=\"row1\" model=\"M2\" price=\"2.5\"/>");
    EXPECT_EQ(DispGet(map.Get(), u"length").ToInt(), 3);  // the map is live
    EXPECT_EQ(Text(DispGet(map.Get(), u"item", {Variant(2)}).ToDispatch().Get(), u"nodeName"),
              "price");
    // With three attributes the last index is 2; index 3 gives Nothing instead of raising.
    EXPECT_FALSE(DispGet(map.Get(), u"item", {Variant(3)}).ToDispatch());
    Obj model = DispCall(map.Get(), u"getNamedItem", {Variant("model")}).ToDispatch();
    ASSERT_TRUE(model);
    EXPECT_EQ(Text(model.Get(), u"text"), "M2");
    EXPECT_FALSE(Get(model.Get(), u"parentNode"));  // an attribute has no parent
    EXPECT_FALSE(DispCall(map.Get(), u"getNamedItem", {Variant("colour")}).ToDispatch());

    // nextNode walks the map: id, model, price, then Nothing; reset starts again.
    std::string names;
    while (Obj a = DispCall(map.Get(), u"nextNode").ToDispatch()) names += Text(a.Get(), u"nodeName") + ";";
    EXPECT_EQ(names, "id;model;price;");
    EXPECT_FALSE(DispCall(map.Get(), u"nextNode").ToDispatch());
    DispCall(map.Get(), u"reset");
    EXPECT_EQ(Text(DispCall(map.Get(), u"nextNode").ToDispatch().Get(), u"nodeName"), "id");

    DispCall(row.Get(), u"removeAttribute", {Variant("id")});
    DispCall(row.Get(), u"removeAttribute", {Variant("absent")});  // nothing to remove: no failure
    EXPECT_EQ(Xml(row.Get()), "<row model=\"M2\" price=\"2.5\"/>");
    // An XML name cannot begin with a digit.
    EXPECT_THROW(DispCall(row.Get(), u"setAttribute", {Variant("1bad"), Variant("x")}),
                 com::EOleException);
    // Only elements have attributes.
    EXPECT_FALSE(Get(doc.Get(), u"attributes"));
}

TEST_F(DomDocumentTest, WalkingTheTree) {
    // Three rows are the fewest that give one row with neighbours on both sides as well as a first
    // and a last.
    Obj doc = Dom("<results><row id=\"row1\"/><row id=\"row2\"/><row id=\"row3\"/></results>");
    Obj results = Get(doc.Get(), u"documentElement");
    Obj first = Get(results.Get(), u"firstChild");
    Obj last = Get(results.Get(), u"lastChild");
    auto id = [](const Obj& n) { return DispCall(n.Get(), u"getAttribute", {Variant("id")}).ToText(); };
    EXPECT_EQ(id(first), "row1");
    EXPECT_EQ(id(last), "row3");
    Obj second = Get(first.Get(), u"nextSibling");
    EXPECT_EQ(id(second), "row2");
    EXPECT_EQ(id(Get(last.Get(), u"previousSibling")), "row2");
    EXPECT_FALSE(Get(last.Get(), u"nextSibling"));
    EXPECT_FALSE(Get(first.Get(), u"previousSibling"));
    EXPECT_FALSE(Get(first.Get(), u"firstChild"));
    EXPECT_EQ(Text(Get(second.Get(), u"parentNode").Get(), u"nodeName"), "results");
    // The root's parent is the document; the document has none.
    Obj top = Get(results.Get(), u"parentNode");
    EXPECT_EQ(DispGet(top.Get(), u"nodeType").ToInt(), 9);
    EXPECT_FALSE(Get(top.Get(), u"parentNode"));
    EXPECT_EQ(DispGet(Get(second.Get(), u"ownerDocument").Get(), u"nodeType").ToInt(), 9);
    EXPECT_FALSE(Get(doc.Get(), u"ownerDocument"));
    EXPECT_EQ(Text(Get(doc.Get(), u"firstChild").Get(), u"nodeName"), "results");
}

TEST_F(DomDocumentTest, CreatingAppendingMovingAndRemovingNodes) {
    Obj doc = Dom("<selection><results><row id=\"row1\"/><row id=\"row2\"/></results><other/></selection>");
    Obj results = Node(doc.Get(), "//results");
    // Fetched once, before any change: the same list object must count 2 now and 3 after the
    // append below.
    Obj kids = Get(results.Get(), u"childNodes");  // live
    EXPECT_EQ(DispGet(kids.Get(), u"length").ToInt(), 2);

    // createElement only makes the element; appendChild is what puts it into the tree.
    Obj row = DispCall(doc.Get(), u"createElement", {Variant("row")}).ToDispatch();
    EXPECT_FALSE(Get(row.Get(), u"parentNode"));  // not in the tree yet
    DispCall(row.Get(), u"setAttribute", {Variant("id"), Variant("row3")});
    // appendChild returns the node it appended, here already carrying the id set above.
    Obj appended = DispCall(results.Get(), u"appendChild", {Variant(row.Get())}).ToDispatch();
    EXPECT_EQ(Xml(appended.Get()), "<row id=\"row3\"/>");
    EXPECT_EQ(DispGet(kids.Get(), u"length").ToInt(), 3);

    // Removing gives the node back; it can be appended elsewhere.
    Obj first = Get(results.Get(), u"firstChild");
    Obj removed = DispCall(results.Get(), u"removeChild", {Variant(first.Get())}).ToDispatch();
    EXPECT_EQ(DispCall(removed.Get(), u"getAttribute", {Variant("id")}).ToText(), "row1");
    DispCall(Node(doc.Get(), "//other").Get(), u"appendChild", {Variant(removed.Get())});
    // An element already in the tree moves.
    DispCall(results.Get(), u"appendChild", {Variant(Get(results.Get(), u"firstChild").Get())});
    // The rows go from row1, row2, row3 to row2, row3 when row1 is removed, then to row3, row2
    // when the first child is appended again. The xml of a document ends with a newline, while
    // that of a single node does not.
    EXPECT_EQ(Xml(doc.Get()),
              "<selection><results><row id=\"row3\"/><row id=\"row2\"/></results>"
              "<other><row id=\"row1\"/></other></selection>\n");

    // Each case is called on results. Its ancestor, the root element, is refused because appending
    // it would make the tree contain itself.
    struct Bad {
        const char* what;
        Variant argument;
        std::u16string member;
    } bad[] = {
        {"an attribute", Variant(Node(doc.Get(), "//row/@id").Get()), u"appendChild"},
        {"a node list, not a node", Variant(kids.Get()), u"appendChild"},
        {"a text, not a node", Variant("row"), u"appendChild"},
        {"the parent's own ancestor", Variant(Get(doc.Get(), u"documentElement").Get()), u"appendChild"},
        {"no child of the node", Variant(Node(doc.Get(), "//other").Get()), u"removeChild"},
    };
    for (const Bad& b : bad)
        EXPECT_THROW(DispCall(results.Get(), b.member, {b.argument}), com::EOleException) << b.what;
    EXPECT_THROW(DispCall(doc.Get(), u"createElement", {Variant("no name")}), com::EOleException);
    // A second root element is refused.
    EXPECT_THROW(DispCall(doc.Get(), u"appendChild",
                          {Variant(DispCall(doc.Get(), u"createElement", {Variant("x")}).ToDispatch().Get())}),
                 com::EOleException);
}

TEST_F(DomDocumentTest, NodeListsCountFromZeroAndEndWithNothing) {
    // The second row sits one level deeper, so the expected order row1, row2, row3 is document
    // order and not order by depth.
    Obj doc = Dom("<a><row n=\"1\"/><b><row n=\"2\"/></b><row n=\"3\"/></a>");
    struct Case {
        std::u16string member;
        const char* argument;
        const char* names;  // nodeName (and n) of every item, in order
    } cases[] = {
        {u"getElementsByTagName", "row", "row1;row2;row3;"},
        {u"getElementsByTagName", "*", "a;row1;b;row2;row3;"},
        {u"getElementsByTagName", "ROW", ""},  // names compare exactly
        {u"selectNodes", "//row[@n > 1]", "row2;row3;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        Obj list = DispCall(doc.Get(), c.member, {Variant(c.argument)}).ToDispatch();
        const int length = DispGet(list.Get(), u"length").ToInt();
        // Each list is walked twice, by index and by nextNode. The item calls must not move the
        // position nextNode works from, or byNext would come out short.
        std::string byItem, byNext;
        for (int i = 0; i < length; ++i) {
            Obj n = DispGet(list.Get(), u"item", {Variant(i)}).ToDispatch();
            // The elements a and b have no n attribute; the Null they return adds nothing to the
            // text, which gives "a;" and "b;".
            byItem += Text(n.Get(), u"nodeName") +
                      DispCall(n.Get(), u"getAttribute", {Variant("n")}).ToText() + ";";
        }
        while (Obj n = DispCall(list.Get(), u"nextNode").ToDispatch())
            byNext += Text(n.Get(), u"nodeName") +
                      DispCall(n.Get(), u"getAttribute", {Variant("n")}).ToText() + ";";
        EXPECT_EQ(byItem, c.names);
        EXPECT_EQ(byNext, c.names);
        EXPECT_FALSE(DispCall(list.Get(), u"nextNode").ToDispatch());  // stays at the end
        // The index equal to length is the first one past the end. It and -1 both give Nothing.
        EXPECT_FALSE(DispGet(list.Get(), u"item", {Variant(length)}).ToDispatch());
        EXPECT_FALSE(DispGet(list.Get(), u"item", {Variant(-1)}).ToDispatch());
        DispCall(list.Get(), u"reset");
        if (length > 0) {  // back at the first node
            Obj n = DispCall(list.Get(), u"nextNode").ToDispatch();
            // Cuts the first entry out of byItem: in "row1;row2;row3;" the first semicolon is at
            // 4, so five characters, "row1;", remain.
            EXPECT_EQ(Text(n.Get(), u"nodeName") +
                          DispCall(n.Get(), u"getAttribute", {Variant("n")}).ToText() + ";",
                      byItem.substr(0, byItem.find(';') + 1));
        }
    }
    // item is the default member: list(0).
    Obj list = DispCall(doc.Get(), u"getElementsByTagName", {Variant("row")}).ToDispatch();
    Obj firstRow = DispInvokeDefault(list.Get(), 0);
    EXPECT_EQ(DispCall(firstRow.Get(), u"getAttribute", {Variant("n")}).ToText(), "1");
}

TEST_F(DomDocumentTest, LoadXmlAndItsParseError) {
    Obj doc = Dom("<old/>");
    // Held across the failed load below, to show what becomes of a node whose document content has
    // been replaced.
    Obj old = Get(doc.Get(), u"documentElement");
    EXPECT_FALSE(DispCall(doc.Get(), u"loadXML", {Variant("<a>\n<b></a>")}).ToBool());
    EXPECT_FALSE(Get(doc.Get(), u"documentElement"));  // no root after a failed load
    Obj error = Get(doc.Get(), u"parseError");
    EXPECT_NE(DispGet(error.Get(), u"errorCode").ToInt(), 0);
    EXPECT_EQ(DispGet(error.Get(), u"line").ToInt(), 2);
    EXPECT_GT(DispGet(error.Get(), u"linepos").ToInt(), 0);
    EXPECT_EQ(Text(error.Get(), u"srcText"), "<b></a>");
    EXPECT_NE(Text(error.Get(), u"reason"), "");
    EXPECT_THROW(DispGet(old.Get(), u"xml"), com::EOleException);  // old nodes are empty, not dangling

    // Characters outside ASCII, which have to come back unchanged. The xml is compared as wide
    // text for that reason.
    EXPECT_TRUE(DispCall(doc.Get(), u"loadXML", {Variant(u"<a t=\"\u00e9\u20ac\"/>")}).ToBool());
    EXPECT_EQ(DispGet(doc.Get(), u"xml").ToWide(), u"<a t=\"\u00e9\u20ac\"/>\n");  // exact text
    Obj cleared = Get(doc.Get(), u"parseError");
    EXPECT_EQ(DispGet(cleared.Get(), u"errorCode").ToInt(), 0);
    EXPECT_EQ(Text(cleared.Get(), u"reason"), "");
    EXPECT_EQ(DispGet(cleared.Get(), u"line").ToInt(), 0);
}

// The start tag is left open so that each test can add further namespace declarations before
// closing it.
const std::string kHead =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"";

TEST_F(DomDocumentTest, TransformNodeGivesTheOutputAsTextAndNeverWrites) {
    Obj doc = Dom("<results><row id=\"row1\"/><row id=\"row2\"/></results>");
    // No template matches results, so XSLT's built-in rules walk down to the rows, and each row
    // writes its id and a comma.
    const std::string ids = kHead + "><xsl:output method=\"text\"/>"
                                    "<xsl:template match=\"row\"><xsl:value-of select=\"@id\"/>,</xsl:template>"
                                    "</xsl:stylesheet>";
    EXPECT_EQ(DispCall(doc.Get(), u"transformNode", {Variant(ids)}).ToText(), "row1,row2,");

    // A stylesheet held in another document object, and one element of a document.
    const std::string count = kHead + "><xsl:output omit-xml-declaration=\"yes\"/>"
                                      "<xsl:template match=\"/\"><n><xsl:value-of select=\"count(//row)\"/></n>"
                                      "</xsl:template></xsl:stylesheet>";
    Obj sheet = Dom(count);
    EXPECT_EQ(DispCall(doc.Get(), u"transformNode", {Variant(sheet.Get())}).ToText(), "<n>2</n>\n");
    Obj wrapped = Dom("<holder>" + count + "</holder>");
    // The first child of holder is the stylesheet element itself. It carries its own xsl
    // declaration, so it can serve as a stylesheet although it is not the root.
    Obj inner = Get(Get(wrapped.Get(), u"documentElement").Get(), u"firstChild");
    EXPECT_EQ(DispCall(doc.Get(), u"transformNode", {Variant(inner.Get())}).ToText(), "<n>2</n>\n");

    // Under root_, so TearDown would remove the file if the transformation did write it.
    const std::filesystem::path target = root_ / "written.xml";
    // extension-element-prefixes makes exsl:document an instruction. Without it the element would
    // count as literal output and the test would not ask for a write.
    const std::string writer = kHead +
        " xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">"
        "<xsl:template match=\"/\"><exsl:document href=\"" + target.string() +
        "\"><x/></exsl:document></xsl:template></xsl:stylesheet>";
    EXPECT_THROW(DispCall(doc.Get(), u"transformNode", {Variant(writer)}), com::EOleException);
    // Checked as well as the exception, since a transformation could write the file first and fail
    // afterwards.
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_THROW(DispCall(doc.Get(), u"transformNode", {Variant("<not a stylesheet")}),
                 com::EOleException);
    // The document itself is unchanged.
    EXPECT_EQ(Xml(doc.Get()), "<results><row id=\"row1\"/><row id=\"row2\"/></results>\n");
}

// Gives an empty text when the file cannot be opened, so comparing with non-empty content also
// shows that the file exists.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(DomDocumentTest, SaveWritesOnlyIntoItsFolder) {
    Obj doc = Dom("<results><row id=\"row1\"/></results>");
    DispCall(doc.Get(), u"save", {Variant("copy.xml")});
    EXPECT_EQ(ReadAll(folder_ / "copy.xml"), "<results><row id=\"row1\"/></results>\n");
    DispCall(doc.Get(), u"loadXML", {Variant("<b/>")});
    // A full path is accepted when it names a file directly in the save folder, and the existing
    // copy is overwritten.
    DispCall(doc.Get(), u"save", {Variant((folder_ / "copy.xml").string())});  // a path into the folder
    EXPECT_EQ(ReadAll(folder_ / "copy.xml"), "<b/>\n");

    // Relative and absolute ways out of the folder, a subfolder, a backslash, and names that are
    // no file name at all. The backslash is refused even though POSIX allows it in a file name.
    const std::string refused[] = {
        "../escaped.xml", (root_ / "escaped.xml").string(), "sub/escaped.xml",
        (folder_ / ".." / "escaped.xml").string(), "a\\escaped.xml", "..", "",
    };
    for (const std::string& destination : refused) {
        EXPECT_THROW(DispCall(doc.Get(), u"save", {Variant(destination)}), com::EOleException)
            << destination;
    }
    EXPECT_FALSE(std::filesystem::exists(root_ / "escaped.xml"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "sub"));
    // Counting the entries also catches a file saved under an unexpected name, such as one with
    // the backslash in it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                            std::filesystem::directory_iterator()),
              1);  // only copy.xml
    // Without a folder nothing is saved.
    context_->SaveFolder.clear();
    // doc was made while the folder was set. The save fails because doc reads the folder from the
    // shared context at the time of the call.
    EXPECT_THROW(DispCall(doc.Get(), u"save", {Variant("copy2.xml")}), com::EOleException);
}

}  // namespace
}  // namespace zrv::test
