// Requirements and parameters holding characters that XML 1.0 cannot hold
// (here the bytes 1, 2 and 31) reach the results document of every
// selector as '?': the document handed out parses, the cache file saved
// with it is read again by the next process, which sorts it and pages
// through it as a record set.
#include <gtest/gtest.h>

#include <algorithm>

#include "EndToEndSupport.h"
#include "platform/xml/XmlDocument.h"

namespace zrv::test {
namespace {

using ControlCharacters = EndToEndTest;

struct SelectorCase {
    const char* name;
    std::vector<std::string> setup;  // --type and what the selection needs
    bool echoes = true;  // the results carry the parameters and requirements
};

// One selection per selector that finds some rows in the sample catalogue.
const SelectorCase kSelectors[] = {
    {"dummy", {"--type", "dummy", "-p", "Limit=5"}},
    // Serves a prepared catalogue document, which has neither element.
    {"other", {"--type", "other", "-r", "Range=Fans"}, false},
    {"cool", {"--type", "cool,COOL", "-r", "Duty=10", "-r", "TD=8", "-r", "EvapTemp=-8", "-r",
              "Refrigerant=R404A", "-r", "FinMatl=AL", "-r", "Circulation=0"}},
    {"cond", {"--type", "cond,COND", "-r", "Duty=10", "-r", "Noise=70", "-r", "TDTolMin=12", "-r",
              "TDTolMax=5", "-r", "PriceImportance=1", "-r", "COPImportance=1"}},
    {"dryc", {"--type", "dryc,DRYC", "-r", "Fluid=Water", "-r", "FlowRate=2", "-r", "FluidIn=45",
              "-r", "FluidOut=35", "-r", "Ambient=25", "-r", "TolsLowPDOption=True"}},
    {"glyc", {"--type", "glyc", "-r", "Duty=10", "-r", "Ambient=10", "-r", "FluidIn=-2", "-r",
              "FluidOut=2"}},
};

std::shared_ptr<xml::XmlDocument> Parsed(const std::string& text) {
    auto doc = xml::XmlDocument::Create();
    EXPECT_TRUE(doc->LoadXmlUtf8(text)) << doc->ParseError().Reason << "\n" << text;
    return doc;
}

std::vector<std::string> Ids(xml::XmlDocument& doc) {
    std::vector<std::string> ids;
    for (const xml::XmlNode& row : doc.SelectNodes("//results/row")) ids.push_back(row.GetAttribute("id"));
    return ids;
}

TEST_F(ControlCharacters, EverySelectorHandsOutSavesAndReadsBackWellFormedResults) {
    for (const SelectorCase& c : kSelectors) {
        SCOPED_TRACE(c.name);
        const std::string session = std::string("s\x01") + c.name;
        std::vector<std::string> common = c.setup;
        common.insert(common.end(), {"-p", "SessionID=" + session, "-p", "CachePath=" + Scratch(),
                                     "-p", "ResultsFormat=text/xml"});
        std::vector<std::string> first = common;
        first.insert(first.end(), {"-r", "Remark=\x01\x02\t", "-p", "Language=\x1F", "--select",
                                   "--results"});
        const RunResult selected = Run(first);  // Run checks that every document parses
        ASSERT_EQ(selected.status, 0) << selected.err;
        auto doc = Parsed(selected.out);
        ASSERT_TRUE(doc->HasRoot());
        if (c.echoes) {
            ASSERT_TRUE(doc->SelectSingleNode("//requirements"));
            ASSERT_TRUE(doc->SelectSingleNode("//parameters"));
            EXPECT_EQ(doc->SelectSingleNode("//requirements").GetAttribute("remark"), "??\t");
            EXPECT_EQ(doc->SelectSingleNode("//parameters").GetAttribute("language"), "?");
            EXPECT_EQ(doc->SelectSingleNode("//parameters").GetAttribute("sessionid"),
                      std::string("s?") + c.name);
        }
        std::vector<std::string> ids = Ids(*doc);
        ASSERT_FALSE(ids.empty());

        // The next process loads the cache file and sorts it (saving it
        // again); the one after it reads it as a record set.
        std::vector<std::string> second = common;
        second.insert(second.end(), {"--sort", "id,d,t", "--results"});
        const RunResult sorted = Run(second);
        ASSERT_EQ(sorted.status, 0) << sorted.err;
        auto again = Parsed(sorted.out);
        ASSERT_TRUE(again->HasRoot());
        std::sort(ids.begin(), ids.end(), std::greater<>());  // text order, descending
        EXPECT_EQ(Ids(*again), ids);
        if (c.echoes) {
            EXPECT_EQ(again->SelectSingleNode("//requirements").GetAttribute("remark"), "??\t");
        }
        std::vector<std::string> third = common;
        third.insert(third.end(), {"-p", "ResultsFormat=Recordset", "--results"});
        const RunResult paged = Run(third);
        ASSERT_EQ(paged.status, 0) << paged.err;
        EXPECT_TRUE(paged.out.starts_with("RecordCount: " + std::to_string(ids.size()) + "\n"))
            << paged.out;
        // The records come in the sorted order: the first field is the id.
        EXPECT_NE(paged.out.find("\n" + ids.front() + "\t"), std::string::npos) << paged.out;
    }
}

// The product type is echoed as the root's type, also by GetInfo.
TEST_F(ControlCharacters, ProductTypeInTheRangeList) {
    const RunResult r = Run({"--type", "dummy,\x02x", "--info", "RangeList", "-p",
                             "ResultsFormat=text/xml", "--results"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto doc = Parsed(r.out);
    ASSERT_TRUE(doc->HasRoot());
    EXPECT_EQ(doc->DocumentElement().GetAttribute("type"), "?x");
}

}  // namespace
}  // namespace zrv::test
