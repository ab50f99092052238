// The paged record set over a results document, through its interface and
// through IDispatch, and the error object before any error.
#include <gtest/gtest.h>

#include "platform/com/Bstr.h"
#include "platform/xml/XmlDocument.h"
#include "selector/TPseudoError.h"
#include "selector/TPseudoRecordset.h"
#include "tests/common/DispatchNames.h"

namespace zrv::test {
namespace {

// Checks a record set that reads the rows of an XML results document, both by direct C++ calls and
// by name through IDispatch. Rows builds a document whose rows have the ids row1, row2 and the
// models M1, M2 and so on; Over wraps it, and the tests move the position and read fields there.
// The document is shared, so a test can keep its own pointer and change the rows under a living
// record set. The last test looks at the error object alone, before and after an error is set.
std::shared_ptr<xml::XmlDocument> Rows(int count) {
    std::string text = "<selection><schema/><results>";
    for (int i = 1; i <= count; ++i)
        text += "<row id=\"row" + std::to_string(i) + "\" model=\"M" + std::to_string(i) + "\"/>";
    text += "</results></selection>";
    auto doc = xml::XmlDocument::Create();
    EXPECT_TRUE(doc->LoadXml(text));
    return doc;
}

// The record set shares ownership of the document with the caller, who may pass a copy of the
// pointer and go on changing the rows. Each call makes a new object lock.
com::ComPtr<TPseudoRecordset> Over(std::shared_ptr<xml::XmlDocument> doc) {
    return com::MakeObject<TPseudoRecordset>(std::move(doc), com::MakeObjectLock());
}

TEST(PseudoRecordsetTest, PagesThroughTwentyFiveRows) {
    auto rs = Over(Rows(25));
    // The pointer is borrowed: rs holds the reference and must live as long as d is used.
    com::IDispatch* d = rs.Get();
    EXPECT_EQ(DispGet(d, u"RecordCount").ToInt(), 25);
    EXPECT_EQ(DispGet(d, u"AbsolutePosition").ToInt(), 1);
    EXPECT_EQ(DispGet(d, u"AbsolutePage").ToInt(), 1);
    DispPut(d, u"AbsolutePage", {Variant(3)});
    // (3 - 1) * 10 + 1 = 21; (21 - 1) div 10 + 1 = 3
    EXPECT_EQ(DispGet(d, u"AbsolutePosition").ToInt(), 21);
    EXPECT_EQ(DispGet(d, u"AbsolutePage").ToInt(), 3);
    // The document spells the attribute "model"; the upper-case name must find it too.
    EXPECT_EQ(DispGet(d, u"Fields", {Variant("MODEL")}).ToText(), "M21");
    // Five moves from row 21 lead to 26, one past the last of the 25 rows.
    for (int i = 0; i < 5; ++i) DispCall(d, u"MoveNext");
    Variant eof = DispGet(d, u"EOF");
    ASSERT_EQ(eof.Type(), com::VT_BOOL);
    // VARIANT_TRUE is -1, so a C++ true stored as 1 would not pass here.
    EXPECT_EQ(eof.boolVal, com::VARIANT_TRUE);
    // Past the end, position and page both give -3 instead of a number; a record set without rows
    // gives -1, as the next test shows.
    EXPECT_EQ(DispGet(d, u"AbsolutePosition").ToInt(), -3);
    EXPECT_EQ(DispGet(d, u"AbsolutePage").ToInt(), -3);
    EXPECT_EQ(DispGet(d, u"Fields", {Variant("model")}).ToText(), "");
    DispCall(d, u"MoveNext");  // stays one past the last row
    DispCall(d, u"MoveFirst");
    EXPECT_EQ(DispGet(d, u"EOF").boolVal, com::VARIANT_FALSE);
    EXPECT_EQ(DispGet(d, u"Fields", {Variant("id")}).ToText(), "row1");
}

// A document without a root and one with an empty results element must look the same: at the end
// at once, position and page -1, and a field read that gives empty text instead of failing.
TEST(PseudoRecordsetTest, EmptyDocumentAndDocumentWithoutRows) {
    for (auto doc : {xml::XmlDocument::Create(), Rows(0)}) {
        auto rs = Over(doc);
        EXPECT_EQ(rs->RecordCount(), 0);
        EXPECT_TRUE(rs->Eof());
        EXPECT_EQ(rs->AbsolutePosition(), -1);
        EXPECT_EQ(rs->AbsolutePage(), -1);
        EXPECT_EQ(rs->Fields("model"), "");
    }
}

// The steps build on each other, because the page size set in one stays in force for the next.
TEST(PseudoRecordsetTest, PositionsAndPageSizeLimits) {
    auto rs = Over(Rows(3));
    rs->SetAbsolutePosition(-4);
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    rs->SetAbsolutePosition(2);
    EXPECT_EQ(rs->Fields("model"), "M2");
    rs->SetAbsolutePosition(9);  // no upper bound: past the end is EOF
    EXPECT_TRUE(rs->Eof());
    rs->SetPageSize(0);
    EXPECT_EQ(rs->PageSize(), 1);
    rs->SetAbsolutePage(-2);  // below 1 counts as 1
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    // With two rows to a page, page 2 starts at (2 - 1) * 2 + 1 = 3, the last of the three rows.
    rs->SetPageSize(2);
    rs->SetAbsolutePage(2);
    EXPECT_EQ(rs->AbsolutePosition(), 3);
    // The page size is still 2, so the first row would be (2000000000 - 1) * 2 + 1 = 3999999999,
    // more than a 32-bit int can hold (2147483647).
    rs->SetAbsolutePage(2000000000);  // far past the end, no overflow
    EXPECT_TRUE(rs->Eof());
}

// RecordCount is fixed when the record set is made, while Fields looks into the document as it is
// now. Position 2 therefore still lies within the count of 2 after the reload, but has no row to
// read.
TEST(PseudoRecordsetTest, SeesLaterChangesButKeepsItsCount) {
    auto doc = Rows(2);
    auto rs = Over(doc);
    ASSERT_TRUE(doc->LoadXml("<selection><results><row model=\"new\"/></results></selection>"));
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Fields("model"), "new");
    rs->MoveToNext();
    EXPECT_EQ(rs->Fields("model"), "");  // no second row any more
}

// Rows read before a change of the same document object: the record set
// reads the changed rows at its positions and keeps its RecordCount.
TEST(PseudoRecordsetTest, RowsReadBeforeAChangeGiveWayToTheChangedRows) {
    struct Case {
        const char* change;
        // A plain function pointer, so the lambdas below cannot capture anything. They return
        // void, which ASSERT_TRUE needs; a failed assertion leaves only the lambda, and the loop
        // goes on.
        void (*apply)(xml::XmlDocument&);
        const char* models;  // "model" at positions 1 to 4 after the change
    };
    const Case cases[] = {
        {"reloaded with more rows",
         [](xml::XmlDocument& d) {
             ASSERT_TRUE(d.LoadXml("<selection><results><row model='a'/><row model='b'/>"
                                   "<row model='c'/><row model='d'/></results></selection>"));
         },
         "a,b,c,d"},
        {"reloaded with fewer rows",
         [](xml::XmlDocument& d) {
             ASSERT_TRUE(d.LoadXml("<selection><results><row model='a'/></results></selection>"));
         },
         "a,,,"},
        {"first row removed",
         [](xml::XmlDocument& d) {
             xml::XmlNode results = d.SelectSingleNode("//results");
             results.RemoveChild(d.SelectSingleNode("//results/row[1]"));
         },
         "M2,M3,,"},
        {"row appended",
         [](xml::XmlDocument& d) {
             xml::XmlNode row = d.CreateElement("row");
             row.SetAttribute("model", "extra");
             d.SelectSingleNode("//results").AppendChild(row);
         },
         "M1,M2,M3,extra"},
        {"first row moved to the end",
         [](xml::XmlDocument& d) {
             // Appending a node that already has a parent moves it, so there are still three rows
             // and position 4 stays empty.
             d.SelectSingleNode("//results").AppendChild(d.SelectSingleNode("//results/row[1]"));
         },
         "M2,M3,M1,"},
        {"attribute changed",
         [](xml::XmlDocument& d) { d.SelectSingleNode("//results/row[2]").SetAttribute("model", "two"); },
         "M1,two,M3,"},
        {"results emptied by its text",
         [](xml::XmlDocument& d) { d.SelectSingleNode("//results").SetText(""); },
         ",,,"},
    };
    for (const Case& c : cases) {
        auto doc = Rows(3);
        auto rs = Over(doc);
        // This pass gives the record set the chance to remember rows. Without it, a remembered row
        // that has gone stale could not show up after the change.
        for (int i = 1; i <= 3; ++i) {  // every row read once before the change
            rs->SetAbsolutePosition(i);
            EXPECT_EQ(rs->Fields("model"), "M" + std::to_string(i)) << c.change;
        }
        c.apply(*doc);
        EXPECT_EQ(rs->RecordCount(), 3) << c.change;
        std::string models;
        // Position 4 lies beyond the RecordCount of 3 on purpose: an appended row can be read
        // there although the count does not grow. A position without a row adds only its comma, so
        // one remaining row "a" gives "a,,,".
        for (int i = 1; i <= 4; ++i) {
            rs->SetAbsolutePosition(i);
            models += (i > 1 ? "," : "") + rs->Fields("model");
        }
        EXPECT_EQ(models, c.models) << c.change;
    }
}

// Two results elements: position N reads the first in document order of
// the N-th rows of each, as the path //results/row[N] selects. Here row[1]
// is the first results' only row, row[2] the second results' second row,
// and no results element has a third row.
TEST(PseudoRecordsetTest, SeveralResultsElementsReadAsThePathSelects) {
    auto doc = xml::XmlDocument::Create();
    ASSERT_TRUE(doc->LoadXml("<a><results><row model='p'/></results>"
                             "<results><row model='q'/><row model='r'/></results></a>"));
    auto rs = Over(doc);
    // The count adds the rows of both elements, 1 + 2, so it can be higher than the last position
    // that yields a row, here 2.
    EXPECT_EQ(rs->RecordCount(), 3);
    const char* expected[] = {"p", "r", ""};
    for (int i = 1; i <= 3; ++i) {
        rs->SetAbsolutePosition(i);
        EXPECT_EQ(rs->Fields("model"), expected[i - 1]) << i;
    }
}

TEST(PseudoRecordsetTest, FieldsIsTheDefaultMember) {
    auto rs = Over(Rows(1));
    Variant name(u"model");
    // One positional argument and no named ones, the form in which a script's rs("model") arrives.
    com::DISPPARAMS params{&name, nullptr, 1, 0};
    Variant result;
    ASSERT_EQ(rs->Invoke(com::DISPID_VALUE, com::GUID_NULL, 0, com::DISPATCH_PROPERTYGET, &params,
                         result.Out(), nullptr, nullptr),
              com::S_OK);
    EXPECT_EQ(result.ToText(), "M1");
    // And through the interface slot.
    com::VARIANT_BOOL eof = 1;
    EXPECT_EQ(rs->get_EOF(&eof), com::S_OK);
    EXPECT_EQ(eof, com::VARIANT_FALSE);
}

TEST(PseudoRecordsetTest, FieldsHandsOutTextOutsideTheCodePageUnchanged) {
    // A translated text in Cyrillic (U+041A U+0440) beside the euro sign.
    auto doc = xml::XmlDocument::Create();
    // In UTF-8, D0 9A is U+041A, D1 80 is U+0440 and E2 82 AC is the euro sign U+20AC.
    ASSERT_TRUE(doc->LoadXmlUtf8(
        "<selection><results><row note=\"\xD0\x9A\xD1\x80 \xE2\x82\xAC\"/></results></selection>"));
    auto rs = Over(doc);
    // The comparison is made on UTF-16 text, so a detour through a code page without Cyrillic
    // letters would fail it. Both the IDispatch route and the interface slot are checked.
    const std::u16string expected = u"\u041A\u0440 \u20AC";
    EXPECT_EQ(DispGet(rs.Get(), u"Fields", {Variant(u"Note")}).ToWide(), expected);
    com::Bstr name(u"note");
    Variant value;
    ASSERT_EQ(rs->get_Fields(name.Get(), value.Out()), com::S_OK);
    EXPECT_EQ(value.ToWide(), expected);
}

// A new error object reads as number 0 with empty texts, so a caller can query it before anything
// has failed. SetError fills all three values, and the member names are found in any letter case.
TEST(PseudoErrorTest, EmptyBeforeAnyError) {
    auto error = com::MakeObject<TPseudoError>();
    com::IDispatch* d = error.Get();
    EXPECT_EQ(DispGet(d, u"Number").ToInt(), 0);
    EXPECT_EQ(DispGet(d, u"Description").ToText(), "");
    EXPECT_EQ(DispGet(d, u"Source").ToText(), "");
    error->SetError(1001, "Catalogue file 'x' not found.", "TOtherSelect.DoSelection");
    EXPECT_EQ(DispGet(d, u"number").ToInt(), 1001);
    EXPECT_EQ(DispGet(d, u"SOURCE").ToText(), "TOtherSelect.DoSelection");
}

}  // namespace
}  // namespace zrv::test
