// Sorting and filtering results: the sort keys (default, reverse,
// specified), the sort lines through the sample sort stylesheet, the
// results document sorted in place, field names that may not become
// stylesheet markup, and the host's filter stylesheets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ResultsTestSupport.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"
#include "selector/TDummySelect.h"
#include "tests/common/DispatchNames.h"

namespace zrv::test {
namespace {

namespace fs = std::filesystem;

// Four rows whose prices sort differently as numbers and as texts.
constexpr const char* kRows =
    "<row id=\"row1\" model=\"B\" price=\"10\" grp=\"x\"/>"
    "<row id=\"row2\" model=\"A\" price=\"9\" grp=\"y\"/>"
    "<row id=\"row3\" model=\"C\" price=\"100\" grp=\"x\"/>"
    "<row id=\"row4\" model=\"D\" price=\"9.5\" grp=\"y\"/>";

class SortFilterTest : public ResultsTest {
protected:
    // A selector holding kRows (reloaded) with a file cache session, so a
    // sort can save.
    com::ComPtr<TProductSelector> Loaded(const std::string& defaults = "",
                                         const std::string& session = "sort") {
        auto p = NewSelector("dummy", session, session.empty() ? "" : "file");
        p->CheckSelector().SetParameter("LogLevel", "1");
        EXPECT_TRUE(p->RequestReload(ResultsDocument(kRows, defaults)));
        return p;
    }
    static std::string Ids(const com::ComPtr<TProductSelector>& p) {
        return RowValues(*p->CheckSelector().GetResultsDOM(), "id");
    }
    static xml::XmlNode Results(const com::ComPtr<TProductSelector>& p) {
        return p->CheckSelector().GetResultsDOM()->SelectSingleNode("//results");
    }
    std::string WriteStylesheet(const std::string& name, const std::string& body) {
        return WriteFile(name,
                         "<xsl:stylesheet version=\"1.0\" "
                         "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">" +
                             body + "</xsl:stylesheet>");
    }
};

TEST_F(SortFilterTest, KeysSortByTypeOrderAndSeveralFields) {
    struct Case {
        const char* keys;
        const char* ids;    // expected row order
        const char* key;    // sort-key: the first field
        const char* order;  // sort-order of the first key
    };
    // Prices 10, 9, 100, 9.5 (rows 1 to 4); models B, A, C, D; grp x, y, x, y.
    const Case cases[] = {
        {"price,a,n", "row2,row4,row1,row3", "price", "ascending"},   // 9 < 9.5 < 10 < 100
        {"price,a,t", "row1,row3,row2,row4", "price", "ascending"},   // "10" < "100" < "9" < "9.5"
        {"price,d", "row3,row1,row4,row2", "price", "descending"},    // schema: number
        {"model", "row2,row1,row3,row4", "model", "ascending"},       // schema: text, A B C D
        {"grp,a,t;price,d,n", "row3,row1,row4,row2", "grp", "ascending"},  // x: 100, 10; y: 9.5, 9
        {" Price , D , N ", "row3,row1,row4,row2", "price", "descending"},  // blanks and case
        {"price,X,n", "row2,row4,row1,row3", "price", "ascending"},   // other orders: ascending
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        auto p = Loaded();
        EXPECT_TRUE(p->RequestSortResults(c.keys));
        EXPECT_EQ(Ids(p), c.ids);
        EXPECT_EQ(Results(p).GetAttribute("sort-key"), c.key);
        EXPECT_EQ(Results(p).GetAttribute("sort-order"), c.order);
    }
}

TEST_F(SortFilterTest, DefaultThenReverseThenSpecifiedThenToggled) {
    auto p = Loaded("<default name=\"initial-sort\" value=\"price,d\"/>");
    struct Step {
        const char* keys;
        const char* line;  // the log line of GetSortKeys
        const char* ids;
    };
    const Step steps[] = {
        {"", "Applying default sort: price,d", "row3,row1,row4,row2"},
        {"", "Applying reverse sort: price,a", "row2,row4,row1,row3"},
        {"model,d", "Applying specified sort: model,d", "row4,row3,row1,row2"},
        // The same field again (case ignored) toggles descending to ascending.
        {"MODEL", "Applying reverse sort: model,a", "row2,row1,row3,row4"},
        {"model", "Applying reverse sort: model,d", "row4,row3,row1,row2"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.line);
        EXPECT_TRUE(p->RequestSortResults(s.keys));
        EXPECT_EQ(Ids(p), s.ids);
        EXPECT_TRUE(Logged(p, s.line));
    }
    EXPECT_TRUE(Logged(p, "SortKeys=<xsl:sort select=\"@model\" order=\"descending\" "
                          "data-type=\"{string(//schema/field[@name = 'model']/@data-type)}\" />"));
    EXPECT_TRUE(Logged(p, "Sorted 4 results."));
}

TEST_F(SortFilterTest, SortLinesOfSeveralKeysAreJoinedByLineFeeds) {
    auto p = Loaded();
    EXPECT_TRUE(p->RequestSortResults("grp,a,t;price,d,n"));
    EXPECT_TRUE(Logged(p, "SortKeys=<xsl:sort select=\"@grp\" order=\"ascending\" data-type=\"text\" />"));
    EXPECT_TRUE(Logged(p, "<xsl:sort select=\"@price\" order=\"descending\" data-type=\"number\" />"));
}

TEST_F(SortFilterTest, NoKeysAtAllChangesNothing) {
    auto p = Loaded();  // no initial-sort default
    EXPECT_FALSE(p->RequestSortResults(""));
    EXPECT_EQ(Ids(p), "row1,row2,row3,row4");
    EXPECT_EQ(ErrorNumber(p), 0);
}

// Keeps the row "row3" of the results in an element of its own.
constexpr const char* kRowFilterOfRow3 =
    "<xsl:template match=\"/\"><filtered>"
    "<xsl:copy-of select=\"//results/row[@id = 'row3']\"/></filtered></xsl:template>";

TEST_F(SortFilterTest, HostReferenceAndRecordsetSeeTheSortedRows) {
    auto p = Loaded();
    TProdSelect& s = p->CheckSelector();
    Variant document = s.GetResults();  // the live document (empty ResultsFormat)
    s.SetParameter("ResultsFormat", "Recordset");
    Variant recordset = s.GetResults();
    ASSERT_TRUE(p->RequestSortResults("price,d"));

    EXPECT_EQ(RowValues(DispGet(document.ToDispatch().Get(), u"xml").ToText(), "id"),
              "row3,row1,row4,row2");
    com::IDispatch* rs = recordset.ToDispatch().Get();
    EXPECT_EQ(DispGet(rs, u"Fields", {Variant(u"id")}).ToText(), "row3");
    DispCall(rs, u"MoveNext");
    EXPECT_EQ(DispGet(rs, u"Fields", {Variant(u"price")}).ToText(), "10");
}

// A record set read before a sort sees the sorted rows (the same document
// object); after a filter, which replaces the document object, it keeps
// viewing the sorted rows of the old one.
TEST_F(SortFilterTest, RecordsetReadBeforeSortAndFilterKeepsItsDocument) {
    const std::string filter = WriteStylesheet("filter.xsl", kRowFilterOfRow3);
    auto p = Loaded();
    TProdSelect& s = p->CheckSelector();
    s.SetParameter("ResultsFormat", "Recordset");
    Variant recordset = s.GetResults();
    com::IDispatch* rs = recordset.ToDispatch().Get();
    auto ids = [&] {
        std::string text;
        for (int i = 1; i <= 4; ++i) {
            DispPut(rs, u"AbsolutePosition", {Variant(i)});
            text += (i > 1 ? "," : "") + DispGet(rs, u"Fields", {Variant(u"id")}).ToText();
        }
        return text;
    };
    EXPECT_EQ(ids(), "row1,row2,row3,row4");
    ASSERT_TRUE(p->RequestSortResults("price,d"));
    EXPECT_EQ(ids(), "row3,row1,row4,row2");
    ASSERT_TRUE(p->RequestFilterResults(filter, ""));
    EXPECT_EQ(s.GetResultsDOM()->DocumentElement().Xml(),
              "<filtered><row id=\"row3\" model=\"C\" price=\"100\" grp=\"x\"/></filtered>");
    EXPECT_EQ(ids(), "row3,row1,row4,row2");
    EXPECT_EQ(DispGet(rs, u"RecordCount").ToInt(), 4);
}

TEST_F(SortFilterTest, FieldsThatAreNoXmlNamesRaiseAndChangeNothing) {
    const char* keys[] = {
        "price\"/><xsl:message terminate=\"yes\"/><x a=\"",
        "price' or '1",
        "a b",
        "@price",
        "price]",
        "1price",
        "ns:price",
        "price;",
        ";",
        "model;pr{ice}",
    };
    for (const char* k : keys) {
        SCOPED_TRACE(k);
        auto p = Loaded();
        EXPECT_FALSE(p->RequestSortResults(k));
        EXPECT_EQ(ErrorNumber(p), 2000);
        EXPECT_NE(ErrorDescription(p).find("must be an XML name"), std::string::npos);
        EXPECT_EQ(Ids(p), "row1,row2,row3,row4");
        EXPECT_FALSE(Results(p).HasAttribute("sort-key"));
    }
}

TEST_F(SortFilterTest, FieldWithoutTypeAnywhereRaisesAndKeepsTheLastSort) {
    auto p = Loaded();
    ASSERT_TRUE(p->RequestSortResults("model,d"));
    // grp has no data-type in the schema and the key names none.
    EXPECT_FALSE(p->RequestSortResults("grp"));
    EXPECT_EQ(ErrorNumber(p), 2000);
    EXPECT_EQ(Ids(p), "row4,row3,row1,row2");
    EXPECT_EQ(Results(p).GetAttribute("sort-key"), "model");
    EXPECT_EQ(Results(p).GetAttribute("sort-order"), "descending");
    EXPECT_TRUE(p->RequestSortResults("grp,a,t"));
}

TEST_F(SortFilterTest, UpperCaseMarkerIsFound) {
    std::string upper = ReadFileBytes(DllFolder() + "SortResults.xsl");
    const size_t at = upper.find("<?sort-keys?>");
    ASSERT_NE(at, std::string::npos);
    upper.replace(at, 13, "<?SORT-KEYS?>");
    WriteFile("dll/SortResults.xsl", upper);

    auto p = Loaded();
    EXPECT_TRUE(p->RequestSortResults("price,d"));
    EXPECT_EQ(Ids(p), "row3,row1,row4,row2");
}

TEST_F(SortFilterTest, MissingOrBrokenSortStylesheetRaises) {
    {
        std::filesystem::remove(DllFolder() + "SortResults.xsl");
        auto p = Loaded();
        EXPECT_FALSE(p->RequestSortResults("price"));
        EXPECT_EQ(ErrorNumber(p), 2000);
        EXPECT_TRUE(ErrorDescription(p).starts_with("Cannot open file")) << ErrorDescription(p);
    }
    {
        WriteFile("dll/SortResults.xsl", "<xsl:stylesheet>\n<?sort-keys?>\n");
        auto p = Loaded();
        EXPECT_FALSE(p->RequestSortResults("price"));
        EXPECT_EQ(ErrorNumber(p), 2000);
        EXPECT_TRUE(ErrorDescription(p).starts_with("XML DOM parse error at line "))
            << ErrorDescription(p);
    }
}

TEST_F(SortFilterTest, WithoutSessionSortedButFalse) {
    auto p = Loaded("", "");
    EXPECT_FALSE(p->RequestSortResults("price,d"));
    EXPECT_EQ(Ids(p), "row3,row1,row4,row2");
    EXPECT_EQ(ErrorNumber(p), 0);
}

TEST_F(SortFilterTest, SelectionIsSortedByTheTemplateDefault) {
    WriteFile("dll/dummyTemplate.xml",
              "<selection><schema><field name=\"price\" data-type=\"number\"/></schema>"
              "<defaults><default name=\"initial-sort\" value=\"price,d\"/></defaults>"
              "<results/></selection>");
    auto p = NewSelector("dummy", "sel", "file");
    p->CheckSelector().SetParameter("Limit", "30");
    ASSERT_TRUE(p->RequestSelect());
    xml::XmlDocument& doc = *p->CheckSelector().GetResultsDOM();
    EXPECT_EQ(doc.SelectSingleNode("//results").GetAttribute("sort-key"), "price");
    EXPECT_EQ(doc.SelectSingleNode("//results").GetAttribute("sort-order"), "descending");
    const auto rows = doc.SelectNodes("//results/row");
    ASSERT_GE(rows.size(), 2u);
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_GE(rtl::StrToFloat(rows[i - 1].GetAttribute("price")),
                  rtl::StrToFloat(rows[i].GetAttribute("price")));
}

// --- Filtering -------------------------------------------------------------------

// A filter that keeps the row named by rowid and shows what it received.
constexpr const char* kRowFilter =
    "<xsl:param name=\"rowid\" select=\"'(none)'\"/>"
    "<xsl:template match=\"/\"><filtered rowid=\"{$rowid}\" rows=\"{count(//results/row)}\">"
    "<xsl:copy-of select=\"//results/row[@id = $rowid]\"/></filtered></xsl:template>";

TEST_F(SortFilterTest, FilterGetsTheRowIdOnlyWhenGiven) {
    const std::string filter = WriteStylesheet("filter.xsl", kRowFilter);
    auto p = Loaded();
    TProdSelect& s = p->CheckSelector();
    ASSERT_TRUE(s.SaveResults());  // the second filter loads them again
    ASSERT_TRUE(p->RequestFilterResults(filter, "row3"));
    EXPECT_TRUE(s.IsResultsFiltered());
    EXPECT_FALSE(s.IsResultsValid());
    xml::XmlNode root = s.GetResultsDOM()->DocumentElement();
    EXPECT_EQ(root.Xml(),
              "<filtered rowid=\"row3\" rows=\"4\"><row id=\"row3\" model=\"C\" price=\"100\" "
              "grp=\"x\"/></filtered>");
    // The output is what Results hands out, in any format.
    EXPECT_EQ(ResultsText(p), "<?xml version=\"1.0\"?>\n<filtered rowid=\"row3\" rows=\"4\"><row id=\"row3\" model=\"C\" "
                              "price=\"100\" grp=\"x\"/></filtered>\n");

    // Without a row id no parameter is set: the stylesheet's default stays.
    ASSERT_TRUE(p->RequestFilterResults(filter, ""));
    EXPECT_EQ(s.GetResultsDOM()->DocumentElement().Xml(),
              "<filtered rowid=\"(none)\" rows=\"4\"/>");
}

TEST_F(SortFilterTest, FiltersDoNotAccumulateAndReplaceTheDocumentObject) {
    const std::string filter = WriteStylesheet("filter.xsl", kRowFilter);
    auto p = Loaded();
    TProdSelect& s = p->CheckSelector();
    ASSERT_TRUE(s.SaveResults());
    Variant before = s.GetResults();  // the host's reference to the unfiltered document

    ASSERT_TRUE(p->RequestFilterResults(filter, "row1"));
    // The second filter applies to the cached results (four rows), not to the
    // first filter's output (which has no results element).
    ASSERT_TRUE(p->RequestFilterResults(filter, "row2"));
    EXPECT_EQ(s.GetResultsDOM()->DocumentElement().GetAttribute("rows"), "4");
    EXPECT_EQ(s.GetResultsDOM()->DocumentElement().GetAttribute("rowid"), "row2");
    // The host's earlier document is the old object, untouched.
    EXPECT_EQ(RowValues(DispGet(before.ToDispatch().Get(), u"xml").ToText(), "id"),
              "row1,row2,row3,row4");
    // A sort loads the unfiltered results again.
    EXPECT_TRUE(p->RequestSortResults("price,a,n"));
    EXPECT_EQ(Ids(p), "row2,row4,row1,row3");
    EXPECT_FALSE(s.IsResultsFiltered());
}

// A selector whose recalculation marks the rows it names (a row id
// list of one) with the attribute recalc; true when it found the row.
class MarkingSelect : public TDummySelect {
public:
    bool DoRecalculate(const std::string& What, const std::string& RowIDs) override {
        bool found = false;
        for (const xml::XmlNode& row : ResultsDOM->SelectNodes("//row[@id = '" + RowIDs + "']")) {
            SetAttribute(row, "recalc", What);
            found = true;
        }
        return found;
    }
};

std::unique_ptr<TProdSelect> MakeMarkingSelect(std::string_view) {
    return std::make_unique<MarkingSelect>();
}

// A recalculation after a filter never saves the filter's output: it works
// on the unfiltered results from the cache, and without them it saves
// nothing.
TEST_F(SortFilterTest, RecalculationAfterAFilterNeverSavesTheFilterOutput) {
    const std::string filter = WriteStylesheet("filter.xsl", kRowFilter);
    auto marking = [&](const std::string& session) {
        auto p = com::MakeObject<TProductSelector>(&MakeMarkingSelect);
        p->SetProductType("dummy");
        TProdSelect& s = p->CheckSelector();
        s.SetParameter("DataPath", Scratch() + "Data");
        s.SetParameter("CachePath", CacheFolder());
        s.SetParameter("LogLevel", "9");
        if (!session.empty()) s.SetParameter("SessionID", session);
        EXPECT_TRUE(p->RequestReload(ResultsDocument(kRows)));
        if (!session.empty()) {
            EXPECT_TRUE(s.SaveResults());
        }
        EXPECT_TRUE(p->RequestFilterResults(filter, "row3"));
        return p;
    };
    auto cached = [&](const std::string& session) {
        auto reader = NewSelector("dummy", session, "file");
        return ResultsText(reader);
    };
    struct Case {
        const char* row;    // the row recalculated
        bool ok;            // the recalculation's outcome
        const char* marks;  // recalc of the cached rows afterwards (empty ones join to "")
    };
    for (const Case& c : {Case{"row1", true, "Capacity,,,"}, Case{"row9", false, ""}}) {
        SCOPED_TRACE(c.row);
        auto p = marking("recalc");
        EXPECT_EQ(p->RequestRecalculate("Capacity", c.row), c.ok);
        TProdSelect& s = p->CheckSelector();
        EXPECT_FALSE(s.IsResultsFiltered());
        EXPECT_EQ(RowValues(ResultsText(p), "recalc"), c.marks);
        const std::string text = cached("recalc");
        EXPECT_EQ(RowValues(text, "id"), "row1,row2,row3,row4") << text;
        EXPECT_EQ(RowValues(text, "recalc"), c.marks) << text;
    }

    // The cached results are gone: the output is recalculated as it is,
    // handed out, and nothing is written to the cache.
    auto p = marking("gone");
    ASSERT_TRUE(fs::remove(CacheFolder() + "ZRVProductSelector_gone.xml"));
    EXPECT_FALSE(p->RequestRecalculate("Capacity", "row3"));  // the failed load left nothing
    EXPECT_FALSE(fs::exists(CacheFolder() + "ZRVProductSelector_gone.xml"));

    // Without a session the filter's output is all there is: recalculated,
    // still the filter's output.
    auto q = marking("");
    EXPECT_TRUE(q->RequestRecalculate("Capacity", "row3"));
    EXPECT_TRUE(q->CheckSelector().IsResultsFiltered());
    EXPECT_EQ(q->CheckSelector().GetResultsDOM()->DocumentElement().Xml(),
              "<filtered rowid=\"row3\" rows=\"4\"><row id=\"row3\" model=\"C\" price=\"100\" "
              "grp=\"x\" recalc=\"Capacity\"/></filtered>");
    EXPECT_TRUE(Logged(q, "Results are the output of a filter; not saved to cache"));
}

TEST_F(SortFilterTest, WithoutSessionASecondFilterFails) {
    const std::string filter = WriteStylesheet("filter.xsl", kRowFilter);
    auto p = Loaded("", "");
    EXPECT_TRUE(p->RequestFilterResults(filter, "row1"));
    EXPECT_FALSE(p->RequestFilterResults(filter, "row1"));
    EXPECT_EQ(ErrorNumber(p), 0);
}

TEST_F(SortFilterTest, FilterThatDoesNotParseIsRecordedAs3002ThenRaised) {
    const std::string broken = WriteFile("broken.xsl", "<xsl:stylesheet>\n<oops></xsl:stylesheet>\n");
    const std::string missing = Scratch() + "missing.xsl";
    for (const std::string& file : {broken, missing}) {
        SCOPED_TRACE(file);
        auto p = Loaded();
        EXPECT_FALSE(p->RequestFilterResults(file, ""));
        EXPECT_EQ(ErrorNumber(p), 3000);
        const std::string d = ErrorDescription(p);
        EXPECT_TRUE(d.starts_with("XML DOM parse error at line ")) << d;
        EXPECT_TRUE(d.ends_with(" [" + file + "]")) << d;
        const auto lines = Log(p);
        bool recorded = false;
        for (const std::string& l : lines)
            recorded = recorded || l.starts_with("In TProdSelect.FilterResults: Error 3002: ");
        EXPECT_TRUE(recorded);
        EXPECT_FALSE(p->CheckSelector().IsResultsFiltered());
    }
}

// The output becomes the results document, so output that is no XML
// document with one root element fails the filter (3000) and leaves the
// results as they were.
TEST_F(SortFilterTest, FilterOutputThatIsNoDocumentFails) {
    const struct {
        const char* name;
        const char* body;
    } cases[] = {
        {"two-roots.xsl", "<xsl:template match=\"/\"><a/><b/></xsl:template>"},
        {"text.xsl",
         "<xsl:output method=\"text\"/><xsl:template match=\"/\">rows: "
         "<xsl:value-of select=\"count(//row)\"/></xsl:template>"},
        {"nothing.xsl", "<xsl:template match=\"/\"/>"},
        {"text-beside-root.xsl", "<xsl:template match=\"/\">x<a/></xsl:template>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = WriteStylesheet(c.name, c.body);
        auto p = Loaded();
        EXPECT_FALSE(p->RequestFilterResults(file, ""));
        EXPECT_EQ(ErrorNumber(p), 3000);
        const std::string d = ErrorDescription(p);
        EXPECT_TRUE(d.starts_with("The output of the stylesheet is not an XML document with one "
                                  "root element: XML DOM parse error at line "))
            << d;
        EXPECT_TRUE(d.ends_with(" [" + file + "]")) << d;
        EXPECT_FALSE(p->CheckSelector().IsResultsFiltered());
        EXPECT_EQ(Ids(p), "row1,row2,row3,row4");
        EXPECT_EQ(RowValues(ResultsText(p), "id"), "row1,row2,row3,row4");
    }
}

TEST_F(SortFilterTest, FilterWhoseTransformationFailsRaises) {
    const std::string stop = WriteStylesheet(
        "stop.xsl", "<xsl:template match=\"/\"><xsl:message terminate=\"yes\">stop</xsl:message>"
                    "</xsl:template>");
    auto p = Loaded();
    EXPECT_FALSE(p->RequestFilterResults(stop, ""));
    EXPECT_EQ(ErrorNumber(p), 3000);
    EXPECT_EQ(Ids(p), "row1,row2,row3,row4");  // the results stay
}

}  // namespace
}  // namespace zrv::test
