// Sixteen hosts at once inside one process, each thread with its own
// ProductSelector objects, mixing the four product families through every
// request: Select, Results in each format, SortResults, FilterResults,
// Recalculate, Reload and DeleteResults. Half keep their sessions in one
// SQLite database, half in one cache folder; two sessions are shared by two
// threads each. No result may be lost, mixed with another session's or
// torn: every document read parses, holds the rows its selection made, and
// carries the marker of a thread of its own session.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "EndToEndSupport.h"
#include "HostSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/dispatch/AdoConnectionObject.h"
#include "platform/com/DispatchClient.h"

namespace zrv::test {
namespace {

struct Family {
    const char* type;                               // the product type
    std::vector<std::pair<const char*, const char*>> requirements;
};

// Requirements that select some rows of the sample catalogue.
const Family kFamilies[] = {
    {"cool,COOL", {{"RangeNameFilter", "CUB"}}},
    {"cond,COND", {{"Duty", "10"}, {"Noise", "70"}, {"TDTolMin", "12"}, {"TDTolMax", "5"}}},
    {"dryc,DRYC", {{"Fluid", "Water"}, {"FlowRate", "2"}, {"FluidIn", "45"}, {"FluidOut", "35"},
                   {"Ambient", "25"}, {"TolsLowPDOption", "True"}}},
    {"glyc", {{"Duty", "10"}, {"Ambient", "10"}, {"FluidIn", "-2"}, {"FluidOut", "2"}}},
};

// A filter that keeps the row the host names.
const char* kRowFilter =
    "<?xml version=\"1.0\"?><xsl:stylesheet version=\"1.0\" "
    "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:param name=\"rowid\"/>"
    "<xsl:template match=\"/\"><selection><results><xsl:copy-of "
    "select=\"//results/row[@id=$rowid]\"/></results></selection></xsl:template></xsl:stylesheet>";

class MixedSessionsThreadsTest : public EndToEndTest {};

TEST_F(MixedSessionsThreadsTest, SixteenHostsKeepEveryResultWhole) {
    RegisterWebUtility();
    constexpr int kThreads = 16;
    constexpr int kCycles = 2;
    const std::string cache = Scratch() + "cache/";
    const std::string filter = WriteFile("filter.xsl", kRowFilter);
    WriteFile("cache/.keep", "");
    const std::string database = Scratch() + "cache.db";
    {
        auto connection = ado::Connection::Create();
        connection->Open(database);
        ado::EnsureResultsCacheTable(*connection);
    }
    // One connection object shared by the first four database threads.
    com::ComPtr<com::IDispatch> shared = ado::MakeConnectionObject();
    com::DispCall(shared.Get(), u"Open", {com::Variant(database)});

    // Threads 4 and 13 share the sessions of threads 0 and 9.
    auto sessionOf = [](int t) { return "mix" + std::to_string(t == 4 ? 0 : t == 13 ? 9 : t); };
    std::mutex lock;
    std::map<int, size_t> rowsOfFamily;  // family -> rows of its selection
    // The output check of the tests (std::regex) is one thread's at a time:
    // the standard library's character tables are not made for sharing.
    std::mutex checking;
    auto checkOutput = [&](const std::string& text) {
        std::lock_guard<std::mutex> guard(checking);
        CheckOutput(text);
    };

    auto worker = [&](int t) {
        const Family& family = kFamilies[t % 4];
        const bool inDatabase = t < 8;
        const std::string session = sessionOf(t);
        const bool sharedSession = session != "mix" + std::to_string(t) || t == 0 || t == 9;
        com::ComPtr<com::IDispatch> connection;
        if (inDatabase && t < 4) {
            connection = shared;
        } else if (inDatabase) {
            connection = ado::MakeConnectionObject();
            com::DispCall(connection.Get(), u"Open", {com::Variant(database)});
        }
        auto make = [&](const std::string& marker) {
            auto s = std::make_unique<HostSelector>(family.type);
            s->Parameter("CachePath", cache);
            s->Parameter("SessionID", session);
            s->Parameter("CacheMode", inDatabase ? "a" : "f");
            s->Parameter("Marker", marker);
            if (connection) s->Connection(connection.Get());
            for (const auto& [name, value] : family.requirements) s->Requirement(name, value);
            return s;
        };
        // A request that writes the cache answers True: the row of a shared
        // session is found by its id whoever wrote it last.
        auto saved = [&](HostSelector& s, bool ok) { EXPECT_TRUE(ok) << s.LastError(); };
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            const std::string marker = "t" + std::to_string(t) + "c" + std::to_string(cycle);
            SCOPED_TRACE(marker + " " + family.type);
            auto s = make(marker);
            ASSERT_TRUE(s->Select()) << s->LastError();
            const std::string text = s->ResultsText();
            checkOutput(text);
            const std::vector<std::string> ids = RowIdsOf(text);
            ASSERT_FALSE(ids.empty());
            EXPECT_NE(text.find("\"" + marker + "\""), std::string::npos);
            {
                std::lock_guard<std::mutex> guard(lock);
                auto [at, added] = rowsOfFamily.emplace(t % 4, ids.size());
                EXPECT_EQ(at->second, ids.size()) << "the same selection made other rows";
            }
            // The same rows in every format.
            EXPECT_EQ(RowIdsOf(s->ResultsDomXml()), ids);
            std::string joined;
            for (const std::string& id : ids) joined += (joined.empty() ? "" : ",") + id;
            EXPECT_EQ(s->ResultsRecordsetIds(), joined);

            saved(*s, s->SortResults(""));
            const std::string sorted = s->ResultsText();
            std::vector<std::string> again = RowIdsOf(sorted), expected = ids;
            std::sort(again.begin(), again.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(again, expected);

            ASSERT_TRUE(s->FilterResults(filter, ids.front())) << s->LastError();
            EXPECT_EQ(RowIdsOf(s->ResultsText()), std::vector<std::string>{ids.front()});
            ASSERT_TRUE(s->Reload(sorted)) << s->LastError();
            EXPECT_EQ(RowIdsOf(s->ResultsText()).size(), ids.size());

            // Recalculating a row keeps every row (families without
            // recalculation answer False with their error).
            s->Recalculate("Capacity", ids.front());
            const std::string recalculated = s->ResultsText();
            checkOutput(recalculated);
            EXPECT_EQ(RowIdsOf(recalculated).size(), ids.size());
            saved(*s, s->SortResults(""));  // saved to the cache
            s.reset();

            // A later request of the session, on a new object, finds it whole.
            auto later = make("");
            const std::string cached = later->ResultsText();
            checkOutput(cached);
            EXPECT_EQ(RowIdsOf(cached).size(), ids.size());
            if (!sharedSession) {
                EXPECT_NE(cached.find("\"" + marker + "\""), std::string::npos);
            } else {
                EXPECT_NE(cached.find("\"t"), std::string::npos);
                const std::string partner = t == 0 ? "t4" : t == 4 ? "t0" : t == 9 ? "t13" : "t9";
                EXPECT_TRUE(cached.find("\"" + marker + "\"") != std::string::npos ||
                            cached.find("\"" + partner + "c") != std::string::npos)
                    << "the results of another session";
            }
            if (cycle + 1 == kCycles) {
                saved(*later, later->DeleteResults());
                if (!sharedSession) {
                    auto gone = make("");
                    EXPECT_EQ(gone->ResultsText().find("<row"), std::string::npos);
                }
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back(worker, t);
    for (std::thread& thread : threads) thread.join();
}

}  // namespace
}  // namespace zrv::test
