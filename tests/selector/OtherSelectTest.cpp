// The catalogue-document selector: the catalogue named by the requirement
// Range served as the results (sorted by its own default), its range list,
// and its three error codes.
#include <gtest/gtest.h>

#include <filesystem>

#include "ResultsTestSupport.h"
#include "platform/com/DispatchClient.h"
#include "platform/rtl/Exceptions.h"
#include "selector/TOtherSelect.h"

namespace zrv::test {
namespace {

class OtherSelectTest : public ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        std::filesystem::copy_file(ZRV_SOURCE_DIR "/data/DllData/OTHERTemplate.xml",
                                   DllFolder() + "OTHERTemplate.xml");
    }
    // An "other" selector over the sample catalogue (or the scratch data
    // folder), with a file cache session so its sort can save.
    com::ComPtr<TProductSelector> Other(bool sampleData = true) {
        auto p = NewSelector("other", "o1", "file");
        if (sampleData) p->CheckSelector().SetParameter("DataPath", ZRV_SOURCE_DIR "/data/Data");
        p->CheckSelector().SetParameter("LogLevel", "1");
        return p;
    }
    static std::string Source(const com::ComPtr<TProductSelector>& p) {
        return com::DispGet(p->CheckSelector().GetError().ToDispatch().Get(), u"Source").ToText();
    }
    static xml::XmlDocument& Doc(const com::ComPtr<TProductSelector>& p) {
        return *p->CheckSelector().GetResultsDOM();
    }
};

TEST_F(OtherSelectTest, TheWordOtherMakesTheCatalogueSelector) {
    auto p = NewSelector("other,");
    EXPECT_NE(dynamic_cast<TOtherSelect*>(p->Selector()), nullptr);
}

TEST_F(OtherSelectTest, CatalogueIsServedSortedByItsDefault) {
    auto p = Other();
    p->CheckSelector().SetRequirement("Range", "Fans");
    ASSERT_TRUE(p->RequestSelect());
    // Prices 145, 260, 180, 520, 340 (AX-300, -450, -350, -630, -500),
    // dearest first by the catalogue's initial-sort price,d.
    EXPECT_EQ(RowValues(Doc(p), "model"), "AX-630,AX-500,AX-450,AX-350,AX-300");
    xml::XmlNode results = Doc(p).SelectSingleNode("//results");
    EXPECT_EQ(results.GetAttribute("sort-key"), "price");
    EXPECT_EQ(results.GetAttribute("sort-order"), "descending");
    // The schema was translated (no translation table: the name itself).
    EXPECT_EQ(Doc(p).SelectSingleNode("//schema/field[@name='airflow']").GetAttribute("shortdesc"),
              "airflow");
    EXPECT_EQ(p->CheckSelector().GetRequirement("Model"), "");
    EXPECT_TRUE(Logged(p, "Selected 5 models."));
    EXPECT_TRUE(Logged(p, "Loading: " + std::string(ZRV_SOURCE_DIR) + "/data/Data/other/FansCatalogue.xml"));
    // No row went through AddResultRow.
    EXPECT_EQ(p->CheckSelector().GetResultCount(), 0);

    // A catalogue without a default keeps its own order and gets no sort.
    p->CheckSelector().SetRequirement("Range", "grilles");
    ASSERT_TRUE(p->RequestSelect());
    EXPECT_EQ(RowValues(Doc(p), "model"), "GR-200x100,GR-300x150,GR-400x200");
    EXPECT_FALSE(Doc(p).SelectSingleNode("//results").HasAttribute("sort-key"));
}

TEST_F(OtherSelectTest, RangeListNamesEveryCatalogueWithItsEnding) {
    auto p = Other();
    ASSERT_TRUE(p->RequestGetInfo("RangeList"));
    EXPECT_EQ(RowValues(Doc(p), "data"), "FANSCATALOGUE,GRILLESCATALOGUE");
    EXPECT_TRUE(Logged(p, "2 ranges found in " + std::string(ZRV_SOURCE_DIR) +
                              "/data/Data/other/*Catalogue.xml."));

    p->CheckSelector().SetRequirement("RangeNameFilter", "+grillescatalogue");
    ASSERT_TRUE(p->RequestGetInfo("RangeList"));
    EXPECT_EQ(RowValues(Doc(p), "data"), "GRILLESCATALOGUE");
}

TEST_F(OtherSelectTest, MissingCatalogueIs1001AndLeavesTheTemplate) {
    struct Case {
        const char* range;
        const char* file;  // below the sample product folder
    };
    // An empty range names "Catalogue.xml" itself; a range leading out of
    // the folder names no catalogue even where the file exists.
    const Case cases[] = {{"", "Catalogue.xml"},
                          {"Pumps", "PumpsCatalogue.xml"},
                          {"../other/Fans", "../other/FansCatalogue.xml"},
                          {"..\\other\\Fans", "..\\other\\FansCatalogue.xml"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        auto p = Other();
        p->CheckSelector().SetRequirement("Range", c.range);
        EXPECT_FALSE(p->RequestSelect());
        EXPECT_EQ(ErrorNumber(p), 1001);
        EXPECT_EQ(ErrorDescription(p), "Catalogue file '" + std::string(ZRV_SOURCE_DIR) +
                                           "/data/Data/other/" + c.file + "' not found.");
        EXPECT_EQ(Source(p), "TOtherSelect.DoSelection");
        EXPECT_TRUE(Doc(p).SelectSingleNode("//results/row").IsEmpty());
        EXPECT_FALSE(Doc(p).SelectSingleNode("/selection/parameters").IsEmpty());  // the template
    }
}

TEST_F(OtherSelectTest, CatalogueThatDoesNotParseIs1002) {
    WriteFile("Data/other/BrokenCatalogue.xml", "<selection>\n<results>\n</selection>\n");
    auto p = Other(false);
    p->CheckSelector().SetRequirement("Range", "Broken");
    EXPECT_FALSE(p->RequestSelect());
    EXPECT_EQ(ErrorNumber(p), 1002);
    // The closing tag on line 3 does not match the open results element.
    EXPECT_TRUE(ErrorDescription(p).starts_with("XML DOM parse error at line 3, column "))
        << ErrorDescription(p);
    EXPECT_TRUE(Logged(p, "In TOtherSelect.DoSelection: Error 1002: " +
                              ErrorDescription(p).substr(0, ErrorDescription(p).find('\n'))));
    EXPECT_FALSE(Doc(p).HasRoot());
}

// A catalogue selector whose loading raises.
class RaisingOtherSelect : public TOtherSelect {
protected:
    bool LoadCatalogue(const std::string&) override { throw rtl::Exception("disk on fire"); }
};

TEST_F(OtherSelectTest, ExceptionWhileLoadingIs1003) {
    WriteFile("Data/other/FansCatalogue.xml", "<selection><results/></selection>");
    auto p = com::MakeObject<TProductSelector>(
        +[](std::string_view) -> std::unique_ptr<TProdSelect> {
            return std::make_unique<RaisingOtherSelect>();
        });
    p->SetProductType("other");
    p->CheckSelector().SetParameter("DataPath", Scratch() + "Data");
    p->CheckSelector().SetParameter("LogLevel", "1");
    p->CheckSelector().SetRequirement("Range", "Fans");
    EXPECT_FALSE(p->RequestSelect());
    EXPECT_EQ(ErrorNumber(p), 1003);
    EXPECT_EQ(ErrorDescription(p), "disk on fire");
    EXPECT_TRUE(Logged(p, "disk on fire"));
}

}  // namespace
}  // namespace zrv::test
