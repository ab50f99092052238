// Many hosts at once: sixteen threads, each with its own ProductSelector
// objects and session id, run select-sort-reload cycles against one
// database and one cache folder; every object finds its own session's
// results, never another's and never a lost one.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "ResultsTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/dispatch/AdoConnectionObject.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"

namespace zrv::test {
namespace {

class CacheThreadsTest : public ResultsTest {};

TEST_F(CacheThreadsTest, SixteenThreadsKeepTheirOwnResults) {
    constexpr int kThreads = 16;
    constexpr int kCycles = 4;
    // The template carries the parameters, so each result names its maker.
    WriteFile("dll/dummyTemplate.xml",
              "<selection><parameters/><requirements/><schema><field name=\"model\" "
              "data-type=\"text\"/></schema><results/></selection>");
    const std::string database = Scratch() + "cache.db";
    {
        auto connection = ado::Connection::Create();
        connection->Open(database);
        ado::EnsureResultsCacheTable(*connection);
    }
    // One connection object shared by some table-mode threads; the others
    // open their own on the same file.
    auto shared = ado::Connection::Create();
    shared->Open(database);
    com::ComPtr<com::IDispatch> sharedObject = ado::MakeConnectionObject(shared);

    auto worker = [&](int thread) {
        const bool table = thread % 2 == 1;
        com::ComPtr<com::IDispatch> connection;
        if (table && thread % 4 == 1) {
            connection = sharedObject;
        } else if (table) {
            auto own = ado::Connection::Create();
            own->Open(database);
            connection = ado::MakeConnectionObject(own);
        }
        const std::string session = rtl::Format("thread%d", thread);
        const int rows = 5 + thread;  // every dummy model passes without requirements
        auto make = [&](const std::string& marker) {
            auto p = NewSelector("dummy", session, table ? "ado" : "file");
            TProdSelect& s = p->CheckSelector();
            s.SetParameter("Limit", rtl::IntToStr(rows));
            if (!marker.empty()) s.SetParameter("Marker", marker);
            if (connection) s.SetADOConnection(connection);
            return p;
        };
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            const std::string marker = rtl::Format("%s-%d", session, cycle);
            SCOPED_TRACE(marker);
            const std::string markerAttribute = "marker=\"" + marker + "\"";
            auto first = make(marker);
            ASSERT_TRUE(first->RequestSelect());
            ASSERT_TRUE(first->RequestSortResults("model,d"));
            const std::string text = ResultsText(first);
            ASSERT_NE(text.find(markerAttribute), std::string::npos);
            auto document = xml::XmlDocument::Create();
            ASSERT_TRUE(document->LoadXml(text));
            EXPECT_EQ(static_cast<int>(document->SelectNodes("//results/row").size()), rows);

            // A later request of the same session, on a new object.
            auto second = make("");
            const std::string cached = ResultsText(second);
            EXPECT_EQ(cached, text);

            // The host hands the text back and re-sorts; a third object sees
            // the rows in the reverse order.
            ASSERT_TRUE(second->RequestReload(cached));
            ASSERT_TRUE(second->RequestSortResults(""));  // reverses model,d
            auto third = make("");
            const std::string resorted = ResultsText(third);
            EXPECT_NE(resorted.find(markerAttribute), std::string::npos);
            EXPECT_NE(resorted.find("sort-order=\"ascending\""), std::string::npos);
            std::vector<std::string> ids, back;
            for (auto& row : document->SelectNodes("//results/row")) ids.push_back(row.GetAttribute("id"));
            ASSERT_TRUE(document->LoadXml(resorted));
            for (auto& row : document->SelectNodes("//results/row")) back.push_back(row.GetAttribute("id"));
            std::reverse(back.begin(), back.end());
            EXPECT_EQ(back, ids);
        }
    };

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back(worker, t);
    for (std::thread& t : threads) t.join();
}

}  // namespace
}  // namespace zrv::test
