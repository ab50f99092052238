// Many hosts at once: sixteen threads, each with its own ProductSelector
// objects and session id, run select-sort-reload cycles against one
// database and one cache folder; every object finds its own session's
// results, never another's and never a lost one. And a web farm: two
// processes of sixteen threads each share sessions through one database.
// Each case runs on the embedded database and on the server.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "ResultsTestSupport.h"
#include "TestDatabase.h"
#include "platform/ado/Connection.h"
#include "platform/ado/RecordSet.h"
#include "platform/ado/dispatch/AdoConnectionObject.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"

namespace zrv::test {
namespace {

class CacheThreadsTest : public ResultsTest, public ::testing::WithParamInterface<ado::Backend> {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        ZRV_SKIP_WITHOUT_SERVER(GetParam());
        db_ = std::make_unique<TestDatabase>(GetParam(), Scratch());
    }
    void TearDown() override {
        db_.reset();
        ResultsTest::TearDown();
    }
    com::ComPtr<com::IDispatch> NewConnection() { return db_->OpenObject(); }

    std::unique_ptr<TestDatabase> db_;  // the test's database
};

INSTANTIATE_TEST_SUITE_P(Backends, CacheThreadsTest, kBothBackends, BackendName);

TEST_P(CacheThreadsTest, SixteenThreadsKeepTheirOwnResults) {
    constexpr int kThreads = 16;
    constexpr int kCycles = 4;
    WriteSchemaTemplate();
    db_->OpenWithTable();
    // One connection object shared by some table-mode threads; the others
    // open their own on the same database.
    com::ComPtr<com::IDispatch> sharedObject = NewConnection();

    auto worker = [&](int thread) {
        const bool table = thread % 2 == 1;
        com::ComPtr<com::IDispatch> connection;
        if (table && thread % 4 == 1) {
            connection = sharedObject;
        } else if (table) {
            connection = NewConnection();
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

TEST_P(CacheThreadsTest, TwoProcessesOfSixteenThreadsShareSessionsThroughOneDatabase) {
    // Two hosts of a farm (this process and a copy made by fork), sixteen
    // threads each. Thread t of either process writes its own session and
    // the session "shared<t>" that the other process's thread t writes too.
    // Every read of a session gives one whole document that a writer saved:
    // its own session exactly what it saved last, a shared session the
    // results of one marker, with the rows that marker's Limit makes.
    constexpr int kThreads = 16;
    constexpr int kCycles = 3;
    WriteSchemaTemplate();
    db_->OpenWithTable();
    // The rows of a marker "p<process>-t<thread>-<cycle>".
    auto rowsOf = [](int thread, int cycle) { return 2 + thread % 5 + cycle; };

    auto run = [&](int process) {
        // Connections are made after the fork: each process has its own.
        // Thirty-two writers take turns at one file's write lock; on a busy
        // machine a turn may come later than the default wait allows.
        auto patient = [&] {
            com::ComPtr<com::IDispatch> object = NewConnection();
            ado::ConnectionOf(object.Get())->SetBusyTimeout(120000);
            return object;
        };
        com::ComPtr<com::IDispatch> shared = patient();
        std::vector<std::string> failures(kThreads);
        auto worker = [&](int thread) {
            std::string& failure = failures[size_t(thread)];
            com::ComPtr<com::IDispatch> connection = thread % 2 ? shared : patient();
            auto make = [&](const std::string& session) {
                auto p = NewSelector("dummy", session, "ado");
                p->CheckSelector().SetADOConnection(connection);
                return p;
            };
            const std::string own = rtl::Format("p%d-own%d", process, thread);
            const std::string common = rtl::Format("shared%d", thread);
            // A marker of this thread, from either process: "p0-t<thread>-<cycle>"
            // or "p1-...", with a one-digit cycle.
            const std::string markerTail = rtl::Format("-t%d-", thread);
            auto cycleOf = [&](const std::string& seen) {
                const bool ours = seen.size() == 2 + markerTail.size() + 1 && seen[0] == 'p' &&
                                  (seen[1] == '0' || seen[1] == '1') &&
                                  seen.compare(2, markerTail.size(), markerTail) == 0 &&
                                  seen.back() >= '0' && seen.back() <= '9';
                return ours ? seen.back() - '0' : -1;
            };
            for (int cycle = 0; cycle < kCycles && failure.empty(); ++cycle) {
                const std::string marker = rtl::Format("p%d-t%d-%d", process, thread, cycle);
                for (const std::string& session : {own, common}) {
                    auto writer = make(session);
                    writer->CheckSelector().SetParameter("Limit", rtl::IntToStr(rowsOf(thread, cycle)));
                    writer->CheckSelector().SetParameter("Marker", marker);
                    if (!writer->RequestSelect() || !writer->RequestSortResults("model,d")) {
                        failure = session + ": " + ErrorDescription(writer);
                        return;
                    }
                    const std::string written = ResultsText(writer);
                    const std::string read = ResultsText(make(session));
                    if (session == own) {
                        if (read != written) failure = own + ": read back other results than saved";
                        continue;
                    }
                    auto document = xml::XmlDocument::Create();
                    const std::string seen =
                        document->LoadXml(read) ? document->SelectSingleNode("//parameters").GetAttribute("marker")
                                                : "(not a document)";
                    const int seenCycle = cycleOf(seen);
                    if (seenCycle < 0) {
                        failure = common + ": marker " + seen;
                    } else if (document->SelectNodes("//results/row").size() !=
                               size_t(rowsOf(thread, seenCycle))) {
                        failure = common + ": rows of another save under marker " + seen;
                    }
                }
            }
        };
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) threads.emplace_back(worker, t);
        for (std::thread& t : threads) t.join();
        return failures;
    };

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The copy reports through its exit status only.
        const std::vector<std::string> failures = run(1);
        for (const std::string& f : failures)
            if (!f.empty()) std::fprintf(stderr, "second process: %s\n", f.c_str());
        _exit(failures == std::vector<std::string>(kThreads) ? 0 : 1);
    }
    const std::vector<std::string> failures = run(0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(failures, std::vector<std::string>(kThreads));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    // Each process's own sessions hold their last save; the shared ones
    // one row each.
    auto connection = db_->Open();
    ado::RecordSet rows;
    rows.Open("SELECT COUNT(*) AS n, COUNT(DISTINCT SessionID) AS d FROM ResultsCache", {}, connection,
              ado::RecordSet::Mode::ForwardOnlyReadOnly);
    EXPECT_EQ(rows.Field("n").AsInteger(), 3 * kThreads);
    EXPECT_EQ(rows.Field("d").AsInteger(), 3 * kThreads);
}

}  // namespace
}  // namespace zrv::test
