// The results document: start from the template or the built-in text, root
// attributes, rows, attributes, child elements, node texts, parameters
// written into it, schema translation, and the dump document.
#include <gtest/gtest.h>
#include <utime.h>

#include "SelectorTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Process.h"
#include "selector/TProdSelect.h"
#include "support/Utilities.h"

namespace zrv::test {
namespace {

// Checks how a product selector starts, fills and reads its results document, and how it keeps
// dump rows in a second one. OpenSelect makes inherited members public, so the tests can inspect
// the documents, the parameters and the log directly. The fixture gives each test a fresh selector
// whose data and template folders lie in the scratch folder. Templates, file dates and the
// language have to be in place before InitResults, which reads them while it builds the document
// and starts the row numbers again.
class OpenSelect : public TProdSelect {
public:
    using TProdSelect::DumperDOM;
    using TProdSelect::Logfile;
    using TProdSelect::Parameters;
    using TProdSelect::ResultsDOM;
    using TProdSelect::ResultsNode;
};

class ResultsDocumentTest : public SelectorTest {
protected:
    void SetUp() override {
        SelectorTest::SetUp();
        // Templates come from the library's data folder: a folder of the test.
        WriteRegistryOption(true, "DllDataPath", Scratch() + "dll");
        // Made after the registry option is written, so the selector finds the test's template
        // folder whenever it reads the option.
        s = std::make_unique<OpenSelect>();
        s->SetParameter("DataPath", Scratch() + "Data");
        // The product type names both the product folder, Data/DUMMY, and the template file,
        // DUMMYTemplate.xml. Tests that write no such template get the built-in document.
        s->SetParameter("ProductType", "DUMMY");
    }
    void TearDown() override {
        // The selector goes first, so that it does not outlive what the base class tears down.
        s.reset();
        SelectorTest::TearDown();
    }
    std::unique_ptr<OpenSelect> s;
};

TEST_F(ResultsDocumentTest, BuiltInDocumentWithRootAttributesInOrder) {
    // One file in the product folder, dated 2021-03-04 12:00 local time.
    const std::string file = WriteFile("Data/DUMMY/x.rng", "");
    struct tm when = {};
    // tm_year counts from 1900 and tm_mon from 0, so 121 and 2 mean March 2021. With tm_isdst at
    // -1, mktime works out for itself whether summer time applies.
    when.tm_year = 121;
    when.tm_mon = 2;
    when.tm_mday = 4;
    when.tm_hour = 12;
    when.tm_isdst = -1;
    const time_t stamp = mktime(&when);
    utimbuf times{stamp, stamp};
    ASSERT_EQ(utime(file.c_str(), &times), 0);

    // The file must have its date by now, because InitResults writes databasedate into the root.
    s->InitResults();
    xml::XmlNode root = s->ResultsDOM->DocumentElement();
    ASSERT_TRUE(root);
    EXPECT_EQ(root.Name(), "selection");
    std::vector<std::string> names;
    for (const xml::XmlNode& a : root.Attributes()) names.push_back(a.Name());
    // type comes from the built-in text and keeps its place.
    EXPECT_EQ(names, (std::vector<std::string>{"type", "version", "versiondate", "databasedate"}));
    EXPECT_EQ(root.GetAttribute("type"), "dummy");
    EXPECT_EQ(root.GetAttribute("version"), rtl::LibraryVersion());
    EXPECT_EQ(root.GetAttribute("versiondate"),
              rtl::FormatDateTime("yyyy-mm-dd", rtl::FileDateTime(ModuleFileName())));
    EXPECT_EQ(root.GetAttribute("databasedate"), "2021-03-04");
    EXPECT_TRUE(s->ResultsNode);
    EXPECT_EQ(s->ResultsNode.ChildCount(), 0u);
    // A fresh document does not yet count as valid results, but it is already marked as changed.
    EXPECT_FALSE(s->IsResultsValid());
    EXPECT_TRUE(s->IsResultsChanged());
}

// Without a file in the product folder the date-time value is 0, which a TDateTime counts as
// 1899-12-30.
TEST_F(ResultsDocumentTest, DatabaseDateWithoutFilesIsDayZero) {
    s->InitResults();
    EXPECT_EQ(s->ResultsDOM->DocumentElement().GetAttribute("databasedate"), "1899-12-30");
}

// The ids follow a counter that InitResults sets back, so they are unique within one document but
// repeat from one selection to the next.
TEST_F(ResultsDocumentTest, RowsAreNumberedPerSelection) {
    s->InitResults();
    EXPECT_EQ(s->AddResultRow().GetAttribute("id"), "row1");
    EXPECT_EQ(s->AddResultRow().GetAttribute("id"), "row2");
    EXPECT_EQ(s->AddResultRow().GetAttribute("id"), "row3");
    EXPECT_EQ(s->GetResultCount(), 3);
    s->InitResults();
    EXPECT_EQ(s->AddResultRow().GetAttribute("id"), "row1");
}

// A broken template is not replaced by the built-in text: the document stays without a root.
// AddResultRow then returns an empty node and does not raise the count, so callers must cope with
// a row that is not there.
TEST_F(ResultsDocumentTest, TemplateThatDoesNotParseGivesNoRows) {
    WriteFile("dll/DUMMYTemplate.xml", "<selection><results></selection>");
    s->InitResults();
    EXPECT_FALSE(s->ResultsDOM->HasRoot());
    EXPECT_FALSE(s->AddResultRow());
    EXPECT_EQ(s->GetResultCount(), 0);
}

TEST_F(ResultsDocumentTest, ListResultsMakesOneRowPerText) {
    rtl::TStringList list;
    list.Add("ALPHA");
    list.Add("BETA");
    // No InitResults is called here; ListResults provides the document for its rows itself.
    s->ListResults(list);
    auto rows = s->ResultsDOM->SelectNodes("//results/row");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Xml(), "<row id=\"row2\" data=\"BETA\"/>");
}

TEST_F(ResultsDocumentTest, AttributesChildrenAndNodeTexts) {
    s->InitResults();
    xml::XmlNode row = s->AddResultRow();
    s->SetAttribute(row, "model", "M1");
    s->SetAttribute(row, "model", std::u16string_view(u"M\u00e92"));  // replaced in place
    // The text is passed and read back unescaped; callers must not escape it themselves.
    xml::XmlNode note = s->AddChildElement(row, "note", "a < b");
    EXPECT_EQ(note.Text(), "a < b");
    // The literal is split because a hex escape takes in every hex digit that follows, and the 2
    // would become part of \xa9.
    EXPECT_EQ(row.GetAttributeUtf8("model"), "M\xc3\xa9" "2");
    // Absent elements: nothing happens.
    s->SetAttribute(xml::XmlNode(), "x", "y");
    // A missing parent gives an empty node back, so calls can be chained without a check in
    // between.
    EXPECT_FALSE(s->AddChildElement(xml::XmlNode(), "x", "y"));

    s->SetAttribute(row, "price", "12.5");
    s->SetAttribute(row, "bad", "abc");
    EXPECT_EQ(s->GetNodeText(row, "@model", "none"), "M\xe9" "2");  // ANSI text
    EXPECT_EQ(s->GetNodeText(row, "@missing", "none"), "none");
    EXPECT_EQ(s->GetNodeText(xml::XmlNode(), "@model", "none"), "none");
    EXPECT_DOUBLE_EQ(s->GetNodeFloat(row, "@price", 1), 12.5);
    EXPECT_DOUBLE_EQ(s->GetNodeFloat(row, "@missing", 2.5), 2.5);
    // The default stands in only for a missing node. A node that is there but holds no number
    // gives 0, not 2.5.
    EXPECT_DOUBLE_EQ(s->GetNodeFloat(row, "@bad", 2.5), 0);
}

// The text has three parts, each on its own line: the position, the reason and the source text.
// The error code 76 does not appear in it.
TEST_F(ResultsDocumentTest, ParseErrorText) {
    xml::XmlParseError e;
    e.ErrorCode = 76;
    e.Line = 3;
    e.LinePos = 14;
    e.Reason = "end tag does not match";
    e.SrcText = "<a><b></a>";
    EXPECT_EQ(TProdSelect::FormatParseError(e),
              "XML DOM parse error at line 3, column 14\nend tag does not match\n<a><b></a>");
}

TEST_F(ResultsDocumentTest, HashWrittenIntoTheNodeWithoutStaleAttributes) {
    WriteFile("dll/DUMMYTemplate.xml",
              "<selection><parameters old=\"1\"/><results/></selection>");
    s->InitResults();
    // Set after InitResults, so the value can reach the document only through WriteHashToNode.
    // Parameter names are written in lower case, their values unchanged.
    s->SetParameter("LogLevel", "1");
    s->WriteHashToNode(*s->Parameters, "//parameters");
    xml::XmlNode node = s->ResultsDOM->SelectSingleNode("//parameters");
    EXPECT_FALSE(node.HasAttribute("old"));
    EXPECT_EQ(node.GetAttribute("loglevel"), "1");
    EXPECT_EQ(node.GetAttribute("producttype"), "DUMMY");

    // A second selector with fewer parameters (on the same template) leaves
    // no stale attribute: DATAPATH (bucket 56) and PRODUCTTYPE (117) only.
    OpenSelect fewer;
    // Set in the opposite order to the one expected below: the attributes follow the hash's
    // buckets, 56 before 117, and not the order of the calls.
    fewer.SetParameter("ProductType", "DUMMY");
    fewer.SetParameter("DataPath", Scratch() + "Data");
    fewer.InitResults();
    fewer.WriteHashToNode(*fewer.Parameters, "//parameters");
    EXPECT_EQ(fewer.ResultsDOM->SelectSingleNode("//parameters").Xml(),
              "<parameters datapath=\"" + Scratch() + "Data\" producttype=\"DUMMY\"/>");
}

TEST_F(ResultsDocumentTest, NoParametersElementChangesAndLogsNothing) {
    s->InitResults();
    const std::string before = s->ResultsDOM->Xml();
    // At a high log level a written line would show, so a missing log file means that nothing was
    // logged.
    s->Logfile->SetLogLevel(9);
    s->Logfile->SetFilename(Scratch() + "write.log");
    s->WriteHashToNode(*s->Parameters, "//parameters");
    // Closed before the check, so that no line can still be waiting in a buffer.
    s->Logfile->Close();
    EXPECT_EQ(s->ResultsDOM->Xml(), before);
    EXPECT_FALSE(rtl::FileExists(Scratch() + "write.log"));
}

TEST_F(ResultsDocumentTest, SchemaFieldsGetShortAndLongDescriptions) {
    // A table of our own: "capacity" has both descriptions, "model" only a
    // short one, "id" none.
    setenv("ZRV_WEBUTIL_DATA", (Scratch() + "webutil").c_str(), 1);
    // A tab parts each phrase from its translation, and the section decides which description it
    // serves.
    WriteFile("webutil/Translations/Test.txt",
              "[Short Descriptions]\ncapacity\tCap.\nmodel\tModel\n"
              "[Long Descriptions]\ncapacity\tCooling capacity\n");
    WriteFile("dll/DUMMYTemplate.xml",
              "<selection><schema><field name=\"capacity\" data-type=\"number\"/>"
              "<field name=\"model\"/><field name=\"id\"/><field/></schema><results/></selection>");
    OpenSelect t;
    t.SetParameter("ProductType", "DUMMY");
    // The language must be set before InitResults, which already translates the schema; no other
    // call follows here.
    t.SetParameter("Language", "Test");
    t.InitResults();
    auto fields = t.ResultsDOM->SelectNodes("//schema/field");
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0].GetAttribute("shortdesc"), "Cap.");
    EXPECT_EQ(fields[0].GetAttribute("longdesc"), "Cooling capacity");
    // A field without a long text takes its short one, and a field with neither shows its own name
    // in both.
    EXPECT_EQ(fields[1].GetAttribute("longdesc"), "Model");  // the short one
    EXPECT_EQ(fields[2].GetAttribute("shortdesc"), "id");    // unchanged text
    EXPECT_EQ(fields[2].GetAttribute("longdesc"), "id");
    EXPECT_FALSE(fields[3].HasAttribute("shortdesc"));       // no name: left alone
}

// The dump document has no root until the first AddDumperRow creates the selection and results
// elements, and it needs no InitResults. Its rows carry no id, unlike result rows, and the type
// stays empty although a product type is set.
TEST_F(ResultsDocumentTest, DumpRowsGoToTheirOwnDocument) {
    EXPECT_FALSE(s->DumperDOM->HasRoot());
    xml::XmlNode row = s->AddDumperRow();
    s->SetAttribute(row, "circuit", "4");
    s->AddDumperRow();
    EXPECT_EQ(s->DumperDOM->Xml(),
              "<?xml version=\"1.0\"?>\n<selection type=\"\"><results><row circuit=\"4\"/><row/>"
              "</results></selection>\n");
}

}  // namespace
}  // namespace zrv::test
