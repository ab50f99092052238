// Request edges of the ProductSelector: the error numbers and sources of
// DeleteResults, Reload and GetInfo, DeleteResults with a session id, the
// dump document that each selection saves, a selection at log level 0,
// GetInfo and the cache, and damaged cache files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "ResultsTestSupport.h"
#include "platform/com/DispatchClient.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "support/Utilities.h"

namespace zrv::test {
namespace {

namespace fs = std::filesystem;
using com::DispGet;

// A selector that selects one row and one dump row, and whose range list
// cannot be read while the parameter "BreakRangeList" is set.
class SteeredSelect : public TProdSelect {
public:
    void CheckRequirements() override {}
    void PopulateRangeList() override {
        if (!GetParameter("BreakRangeList").empty()) throw rtl::Exception("no range list");
    }
    bool DoSelection() override {
        AddResultRow();
        AddDumperRow();
        return true;
    }
};

std::unique_ptr<TProdSelect> MakeSteered(std::string_view) { return std::make_unique<SteeredSelect>(); }

class RequestEdges : public ResultsTest {
protected:
    com::ComPtr<TProductSelector> Steered() {
        auto p = com::MakeObject<TProductSelector>(&MakeSteered);
        p->SetProductType("steered");
        TProdSelect& s = p->CheckSelector();
        s.SetParameter("DataPath", Scratch() + "Data");
        s.SetParameter("CachePath", CacheFolder());
        return p;
    }
    static std::string ErrorSource(const com::ComPtr<TProductSelector>& p) {
        return DispGet(p->CheckSelector().GetError().ToDispatch().Get(), u"Source").ToText();
    }
    std::string CacheFile(const std::string& session) {
        return CacheFolder() + "ZRVProductSelector_" + session + ".xml";
    }
    static std::string Text(const std::string& path) { return ReadFileBytes(path); }
    static size_t Count(const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

TEST_F(RequestEdges, ErrorNumbersAndSourcesOfTheRequests) {
    auto p = Steered();
    p->CheckSelector().SetParameter("BreakRangeList", "1");
    EXPECT_FALSE(p->RequestGetInfo("RangeList"));
    EXPECT_EQ(ErrorNumber(p), 9000);
    EXPECT_EQ(ErrorSource(p), "TProductSelector.GetInfo");
    EXPECT_EQ(ErrorDescription(p), "no range list");

    // A table cache without a connection fails the deletion.
    p->CheckSelector().SetParameter("SessionID", "e1");
    p->CheckSelector().SetParameter("CacheMode", "ado");
    EXPECT_FALSE(p->RequestDeleteResults(""));
    EXPECT_EQ(ErrorNumber(p), 4000);
    EXPECT_EQ(ErrorSource(p), "TProductSelector.DeleteResults");
    EXPECT_EQ(ErrorDescription(p), "No ADOConnection was given for the results cache");

    // A language that is no plain name fails the translator, which the
    // reload sets first.
    p->CheckSelector().SetParameter("Language", "../x");
    EXPECT_FALSE(p->RequestReload(std::string("<selection><results/></selection>")));
    EXPECT_EQ(ErrorNumber(p), 6000);
    EXPECT_EQ(ErrorSource(p), "TProductSelector.Reload");
    EXPECT_NE(ErrorDescription(p).find("not a valid language name"), std::string::npos)
        << ErrorDescription(p);
}

TEST_F(RequestEdges, DeleteResultsOfTheSessionItNames) {
    auto first = NewSelector("dummy", "x1", "file");
    auto second = NewSelector("dummy", "y1", "file");
    ASSERT_TRUE(first->RequestSelect());
    ASSERT_TRUE(second->RequestSelect());
    ASSERT_TRUE(rtl::FileExists(CacheFile("x1")));
    EXPECT_TRUE(second->RequestDeleteResults("x1"));
    EXPECT_FALSE(rtl::FileExists(CacheFile("x1")));
    EXPECT_TRUE(rtl::FileExists(CacheFile("y1")));
    EXPECT_EQ(second->CheckSelector().GetParameter("SessionID"), "x1");
}

TEST_F(RequestEdges, EachSelectionSavesTheGrowingDumpDocument) {
    const std::string dump = TempDirectory() + "ZRVProductSelector.Dumper.xml";
    fs::remove(dump);
    auto p = Steered();
    ASSERT_TRUE(p->RequestSelect());
    EXPECT_EQ(Count(Text(dump), "<row"), 1u);
    ASSERT_TRUE(p->RequestSelect());
    EXPECT_EQ(Count(Text(dump), "<row"), 2u);
    fs::remove(dump);
}

TEST_F(RequestEdges, LogLevelZeroWritesNoLinesButCaches) {
    auto p = NewSelector("dummy", "z0", "file");
    TProdSelect& s = p->CheckSelector();
    s.SetParameter("LogLevel", "0");
    ASSERT_TRUE(p->RequestSelect());
    EXPECT_TRUE(rtl::FileExists(CacheFile("z0")));
    const std::string log = s.GetParameter("LogfileName");
    EXPECT_TRUE(!rtl::FileExists(log) || Text(log).empty()) << Text(log);
}

TEST_F(RequestEdges, GetInfoSavesNothing) {
    auto p = NewSelector("dummy", "g1", "file");
    ASSERT_TRUE(p->RequestGetInfo("RangeList"));
    EXPECT_FALSE(rtl::FileExists(CacheFile("g1")));
}

// A cache file cut short, one of garbage, and a folder in its place: a new
// selector of the session reads no results; a selection of the session
// then replaces the damaged file.
TEST_F(RequestEdges, DamagedCacheFilesHoldNoResults) {
    auto source = NewSelector("dummy", "d0", "file");
    ASSERT_TRUE(source->RequestSelect());
    const std::string whole = Text(CacheFile("d0"));
    ASSERT_GT(whole.size(), 20u);
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
        bool replaced;  // a selection of the session writes a whole file again
    } cases[] = {
        {"truncated", [&](const std::string& f) { std::ofstream(f, std::ios::binary) << whole.substr(0, whole.size() / 2); }, true},
        {"garbage", [](const std::string& f) { std::ofstream(f, std::ios::binary) << "\x01\x02 not xml \xFF"; }, true},
        {"folder", [](const std::string& f) { fs::create_directories(f); }, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string session = "d" + std::to_string(++n);
        c.damage(CacheFile(session));
        auto p = NewSelector("dummy", session, "file");
        EXPECT_EQ(ResultsText(p), "") << c.what;
        EXPECT_FALSE(p->CheckSelector().IsResultsValid()) << c.what;
        if (!c.replaced) continue;
        auto again = NewSelector("dummy", session, "file");
        EXPECT_TRUE(again->RequestSelect()) << c.what;
        auto reader = NewSelector("dummy", session, "file");
        EXPECT_EQ(ResultsText(reader), ResultsText(again)) << c.what;
    }
}

}  // namespace
}  // namespace zrv::test
