// Results between requests: cache mode and folder, the file and table
// caches across ProductSelector objects, deletion, reload with its
// parameter and requirement restore, session ids that may not reach a file
// or the statement text, and connections that are none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <thread>

#include "ResultsTestSupport.h"
#include "TestDatabase.h"
#include "platform/ado/Connection.h"
#include "platform/ado/RecordSet.h"
#include "platform/ado/dispatch/AdoConnectionObject.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Files.h"
#include "support/Utilities.h"
#include "tests/common/DispatchNames.h"

namespace zrv::test {
namespace {

namespace fs = std::filesystem;

class CacheTest : public ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        db_ = std::make_unique<TestDatabase>(ado::Backend::SQLite, Scratch());
    }
    void TearDown() override {
        db_.reset();
        ResultsTest::TearDown();
    }
    // A new connection object on the test's database (table created), opened
    // by its connection string as a host opens it.
    com::ComPtr<com::IDispatch> NewConnection() {
        com::ComPtr<com::IDispatch> object = db_->OpenObject();
        ado::EnsureResultsCacheTable(*ado::ConnectionOf(object.Get()));
        return object;
    }
    // A selector in table mode (CacheMode empty, a connection given through
    // IDispatch, as a host gives it).
    com::ComPtr<TProductSelector> TableSelector(const std::string& session) {
        return TableSelector(session, NewConnection());
    }
    com::ComPtr<TProductSelector> TableSelector(const std::string& session,
                                                const com::ComPtr<com::IDispatch>& connection) {
        auto p = NewSelector("dummy", session);
        DispPut(Dispatch(p), u"ADOConnection", {Variant(connection.Get())});
        return p;
    }
    // The rows of ResultsCache, all or for one session id.
    int64_t TableRows(const std::string* session = nullptr) {
        auto connection = db_->Open();
        ado::RecordSet rows;
        std::vector<ado::FieldValue> params;
        std::string sql = "SELECT COUNT(*) AS n FROM ResultsCache";
        if (session) {
            sql += " WHERE SessionID = ?";
            params.push_back(ado::FieldValue::Ansi(*session));
        }
        rows.Open(sql, params, connection, ado::RecordSet::Mode::ForwardOnlyReadOnly);
        return rows.Field("n").AsInteger();
    }
    std::string CacheFile(const std::string& session) {
        return CacheFolder() + "ZRVProductSelector_" + session + ".xml";
    }
    // Every cache file anywhere below the scratch folder.
    std::vector<std::string> CacheFilesBelowScratch() {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(Scratch())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("ZRVProductSelector_") && !name.ends_with(".log"))
                found.push_back(entry.path().string());
        }
        return found;
    }

    std::unique_ptr<TestDatabase> db_;  // the test's database
};

// The cases of the table cache, on the embedded database and on the server.
class TableCacheTest : public CacheTest, public ::testing::WithParamInterface<ado::Backend> {
protected:
    void SetUp() override {
        CacheTest::SetUp();
        ZRV_SKIP_WITHOUT_SERVER(GetParam());
        db_ = std::make_unique<TestDatabase>(GetParam(), Scratch());
    }
    bool Server() const { return GetParam() == ado::Backend::PostgreSQL; }
    // The database's own message for a missing results cache table.
    std::string NoTableMessage() const {
        return Server() ? "relation \"resultscache\" does not exist" : "no such table: ResultsCache";
    }
};

INSTANTIATE_TEST_SUITE_P(Backends, TableCacheTest, kBothBackends, BackendName);

TEST_F(CacheTest, CacheModeFromSessionModeAndConnection) {
    struct Case {
        const char* session;
        const char* mode;
        bool connection;
        const char* expected;
    };
    const Case cases[] = {
        {"", "File", true, ""},     // no session id: no cache
        {"s", "File", false, "f"},
        {"s", "ado", false, "a"},
        {"s", "Ado", true, "a"},
        {"s", "x", true, ""},
        {"s", "", true, "a"},
        {"s", "", false, "f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.session) + "/" + c.mode);
        auto p = NewSelector("dummy", c.session, c.mode);
        if (c.connection) p->CheckSelector().SetADOConnection(NewConnection());
        EXPECT_EQ(p->CheckSelector().GetCacheMode(), c.expected);
    }
}

TEST_F(CacheTest, CacheFolderGetsItsTrailingSeparatorWrittenBack) {
    auto p = NewSelector("dummy", "s", "f");
    TProdSelect& s = p->CheckSelector();
    s.SetParameter("CachePath", Scratch() + "cache");
    EXPECT_EQ(s.GetCachePath(), CacheFolder());
    EXPECT_EQ(s.GetParameter("CachePath"), CacheFolder());
    s.SetParameter("CachePath", "");
    EXPECT_EQ(s.GetCachePath(), TempDirectory());
    EXPECT_EQ(s.GetParameter("CachePath"), TempDirectory());
}

TEST_F(CacheTest, FileCacheCarriesResultsToANewProductSelector) {
    auto first = NewSelector("dummy", "s1", "File");
    first->CheckSelector().SetParameter("LogLevel", "9");
    ASSERT_TRUE(first->RequestSelect());
    EXPECT_FALSE(first->CheckSelector().IsResultsChanged());  // saved
    const std::string text = ResultsText(first);
    ASSERT_TRUE(rtl::FileExists(CacheFile("s1")));

    auto second = NewSelector("dummy", "s1", "File");
    second->CheckSelector().SetParameter("LogLevel", "9");
    EXPECT_EQ(ResultsText(second), text);
    EXPECT_TRUE(Logged(second, "Loading results for session s1 from " + CacheFolder() + "."));
    // The second read does not go to the file again.
    fs::remove(CacheFile("s1"));
    EXPECT_EQ(ResultsText(second), text);
    EXPECT_TRUE(Logged(second, "Results were already in memory; not reloaded from cache"));
    EXPECT_TRUE(second->CheckSelector().SaveResults());
    EXPECT_TRUE(Logged(second, "Results were not changed; not saved to cache"));
}

// A session id of 232 characters makes a cache file name of 255, the
// longest a file system takes (19 + 232 + 4); saving must not need a
// longer temporary name on the way.
TEST_F(CacheTest, LongestSessionIdSavesAndLoads) {
    for (size_t length : {225u, 232u}) {
        SCOPED_TRACE(length);
        const std::string session(length, 's');
        ASSERT_EQ(("ZRVProductSelector_" + session + ".xml").size(), length + 23);
        auto first = NewSelector("dummy", session, "File");
        ASSERT_TRUE(first->RequestSelect());
        EXPECT_FALSE(first->CheckSelector().IsResultsChanged());  // saved
        ASSERT_TRUE(rtl::FileExists(CacheFile(session)));
        auto second = NewSelector("dummy", session, "File");
        EXPECT_EQ(ResultsText(second), ResultsText(first));
        EXPECT_TRUE(second->CheckSelector().IsResultsValid());
    }
    // Nothing but the two cache files is left in the folder.
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(CacheFolder())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 2u);
}

TEST_P(TableCacheTest, TableCacheCarriesResultsAndUpdatesTheRowInPlace) {
    const std::string session = "t1";
    auto first = TableSelector(session);
    first->CheckSelector().SetParameter("LogLevel", "1");
    ASSERT_TRUE(first->RequestSelect());
    EXPECT_TRUE(Logged(first, "Saving results for session t1 to ADO."));
    EXPECT_EQ(TableRows(&session), 1);

    auto second = TableSelector(session);
    EXPECT_EQ(ResultsText(second), ResultsText(first));

    // A second save (the sort) updates the row rather than adding one.
    ASSERT_TRUE(first->RequestSortResults("model,d,t"));
    EXPECT_EQ(TableRows(), 1);
    auto third = TableSelector(session);
    const std::string sorted = ResultsText(third);
    EXPECT_EQ(sorted, ResultsText(first));
    EXPECT_NE(sorted.find("sort-key=\"model\""), std::string::npos);
}

TEST_F(CacheTest, DeleteResultsWithAndWithoutAFile) {
    auto p = NewSelector("dummy", "d1", "file");
    EXPECT_TRUE(p->RequestDeleteResults(""));  // no file: nothing to delete
    ASSERT_TRUE(p->RequestSelect());
    ASSERT_TRUE(rtl::FileExists(CacheFile("d1")));
    EXPECT_TRUE(p->RequestDeleteResults(""));
    EXPECT_FALSE(rtl::FileExists(CacheFile("d1")));
    EXPECT_FALSE(p->CheckSelector().IsResultsValid());
    EXPECT_FALSE(p->CheckSelector().IsResultsChanged());
    // The next read goes to the (now empty) cache.
    EXPECT_EQ(ResultsText(p), "");

    // Without a session id nothing is deleted.
    auto none = NewSelector("dummy");
    EXPECT_FALSE(none->RequestDeleteResults(""));
}

// Two writers on one session, in a file and in a table: each save replaces
// the entry whole, the last save wins, and the table keeps one row. The
// writers make 2 and 3 rows, so a reader sees whose results it got.
TEST_F(CacheTest, SeveralWritersOnOneSessionKeepOneWholeEntry) {
    auto rowsOf = [](const std::string& text) {
        auto document = xml::XmlDocument::Create();
        return document->LoadXml(text) ? document->SelectNodes("//results/row").size() : size_t{99};
    };
    auto first = NewSelector("dummy", "w1", "file");
    auto second = NewSelector("dummy", "w1", "file");
    first->CheckSelector().SetParameter("Limit", "2");
    second->CheckSelector().SetParameter("Limit", "3");
    ASSERT_TRUE(first->RequestSelect());
    ASSERT_TRUE(second->RequestSelect());
    EXPECT_EQ(rowsOf(ResultsText(NewSelector("dummy", "w1", "file"))), 3u);
    ASSERT_TRUE(first->RequestSortResults("model,d,t"));  // saves again
    EXPECT_EQ(rowsOf(ResultsText(NewSelector("dummy", "w1", "file"))), 2u);

    const std::string session = "w2";
    auto one = TableSelector(session);
    auto two = TableSelector(session);
    one->CheckSelector().SetParameter("Limit", "2");
    two->CheckSelector().SetParameter("Limit", "3");
    ASSERT_TRUE(one->RequestSelect());
    ASSERT_TRUE(two->RequestSelect());
    EXPECT_EQ(TableRows(&session), 1);
    EXPECT_EQ(rowsOf(ResultsText(TableSelector(session))), 3u);
}

// A save that fails inside its write (a trigger stands in for a writer
// that breaks in and fails the insert) is undone whole: the writer's row
// goes with ours, the request reports the database's message, no row is
// left half written, and once the fault is gone the next save works on the
// same connection.
TEST_F(CacheTest, TableSaveThatFailsInsideItsWriteLeavesNoRowAndTheNextSaveWorks) {
    const std::string session = "r1";
    com::ComPtr<com::IDispatch> connection = NewConnection();
    auto own = ado::ConnectionOf(connection.Get());
    own->Execute(
        "CREATE TRIGGER OtherWriterFirst BEFORE INSERT ON ResultsCache BEGIN "
        "INSERT INTO ResultsCache (SessionID, XMLData) VALUES (NEW.SessionID || '-other', '<other/>'); "
        "SELECT RAISE(FAIL, 'the other writer came first'); END",
        {});
    auto p = TableSelector(session, connection);
    EXPECT_FALSE(p->RequestSelect());
    EXPECT_EQ(ErrorNumber(p), 1000);
    EXPECT_NE(ErrorDescription(p).find("the other writer came first"), std::string::npos);
    EXPECT_EQ(TableRows(), 0);

    own->Execute("DROP TRIGGER OtherWriterFirst", {});
    auto again = TableSelector(session, connection);
    ASSERT_TRUE(again->RequestSelect());
    EXPECT_EQ(TableRows(&session), 1);
    EXPECT_EQ(TableRows(), 1);
    EXPECT_EQ(ResultsText(TableSelector(session)), ResultsText(again));
}

TEST_P(TableCacheTest, DeleteResultsFromTheTable) {
    const std::string session = "d2";
    auto p = TableSelector(session);
    ASSERT_TRUE(p->RequestSelect());
    ASSERT_EQ(TableRows(&session), 1);
    EXPECT_TRUE(p->RequestDeleteResults(""));
    EXPECT_EQ(TableRows(&session), 0);
}

TEST_F(CacheTest, ReloadRestoresNonEmptyParametersAndRequirements) {
    auto p = NewSelector("dummy");
    TProdSelect& s = p->CheckSelector();
    s.SetParameter("LogLevel", "1");
    s.SetParameter("SortKeys", "price");
    s.SetRequirement("Height", "7");
    const std::string doc =
        "<selection><parameters loglevel=\"5\" sortkeys=\"\"/>"
        "<requirements colour=\"Red\" height=\"\"/>"
        "<results><row id=\"row1\"/><row id=\"row2\"/></results></selection>";
    ASSERT_TRUE(p->RequestReload(doc));
    EXPECT_EQ(s.GetParameter("LogLevel"), "5");
    EXPECT_EQ(s.GetParameter("SortKeys"), "price");
    EXPECT_EQ(s.GetRequirement("Colour"), "Red");
    EXPECT_EQ(s.GetRequirement("Height"), "7");
    EXPECT_EQ(s.GetResultCount(), 2);
    EXPECT_TRUE(s.IsResultsValid());
    EXPECT_TRUE(s.IsResultsChanged());

    std::vector<std::string> lines = Log(p);
    const auto start = std::find(lines.begin(), lines.end(), "TProdSelect.Reload");
    ASSERT_NE(start, lines.end());
    const std::vector<std::string> expected = {
        "TProdSelect.Reload",
        "OK",
        "Parameter: loglevel=1",
        "updated:   loglevel=5",
        "Parameter: sortkeys=price",
        "Requirements: colour=",
        "updated:      colour=Red",
        "Requirements: height=7",
    };
    ASSERT_GE(lines.end() - start, static_cast<long>(expected.size()) + 1);
    EXPECT_EQ(std::vector<std::string>(start, start + expected.size()), expected);
    EXPECT_TRUE(start[expected.size()].starts_with("Reload finished in ")) << start[expected.size()];
}

TEST_F(CacheTest, ReloadThroughTheInterfaceKeepsTextOutsideTheCodePage) {
    // Cyrillic letters have no place in the ANSI code page; a translated
    // description holding them must survive a host's reload.
    auto p = NewSelector("dummy");
    const std::u16string doc =
        u"<selection><results><row id=\"row1\" colour=\"\u041A\u0440\u20AC\"/>"
        u"</results></selection>";
    ASSERT_TRUE(com::DispCall(Dispatch(p), u"Reload", {Variant(doc)}).ToBool());
    xml::XmlNode row = p->CheckSelector().GetResultsDOM()->SelectSingleNode("//row");
    EXPECT_EQ(row.GetAttributeUtf8("colour"), "\xD0\x9A\xD1\x80\xE2\x82\xAC");  // UTF-8 of the three
}

TEST_F(CacheTest, ReloadOfTextThatDoesNotParseRestoresNothing) {
    auto p = NewSelector("dummy");
    TProdSelect& s = p->CheckSelector();
    s.SetParameter("LogLevel", "1");
    EXPECT_FALSE(p->RequestReload("<selection><parameters loglevel=\"7\"/><results>"));
    EXPECT_EQ(ErrorNumber(p), 0);  // no failure: just False
    EXPECT_EQ(s.GetParameter("LogLevel"), "1");
    EXPECT_EQ(s.GetResultCount(), 0);
    EXPECT_FALSE(s.GetResultsDOM()->HasRoot());
    EXPECT_FALSE(s.IsResultsValid());
}

TEST_F(CacheTest, SessionIdsThatLeaveTheFolderReachNoFile) {
    for (const char* session : {"a/b", "a\\b", "c:x", "..", "x..y", "../escape", "."}) {
        SCOPED_TRACE(session);
        auto p = NewSelector("dummy", session, "file");
        EXPECT_TRUE(p->RequestSelect());  // the selection ran; only the save failed
        EXPECT_TRUE(p->CheckSelector().IsResultsChanged());
        EXPECT_FALSE(p->RequestDeleteResults(""));
        auto other = NewSelector("dummy", session, "file");
        EXPECT_FALSE(other->CheckSelector().LoadResults());
    }
    EXPECT_EQ(CacheFilesBelowScratch(), std::vector<std::string>{});
    // A safe id next to them is written.
    auto ok = NewSelector("dummy", "x.y-1", "file");
    ASSERT_TRUE(ok->RequestSelect());
    EXPECT_EQ(CacheFilesBelowScratch(), std::vector<std::string>{CacheFile("x.y-1")});
}

TEST_P(TableCacheTest, SessionIdWithQuotesReachesTheTableOnlyAsData) {
    const std::string session = "x'); DROP TABLE ResultsCache; --\"";
    auto p = TableSelector(session);
    ASSERT_TRUE(p->RequestSelect());
    EXPECT_EQ(TableRows(), 1);
    EXPECT_EQ(TableRows(&session), 1);
    auto again = TableSelector(session);
    EXPECT_EQ(ResultsText(again), ResultsText(p));
    EXPECT_TRUE(again->RequestDeleteResults(""));
    EXPECT_EQ(TableRows(), 0);  // the table is still there
}

TEST_F(CacheTest, ObjectThatIsNoConnectionFailsAfterTheFailedLine) {
    struct Case {
        bool giveOtherObject;  // else no connection at all
        const char* message;
    };
    for (const Case& c : {Case{true, "The ADOConnection is not an ADO connection object"},
                          Case{false, "No ADOConnection was given for the results cache"}}) {
        SCOPED_TRACE(c.message);
        auto p = NewSelector("dummy", "n1", "ado");
        TProdSelect& s = p->CheckSelector();
        s.SetParameter("LogLevel", "1");
        // Any other automation object, here the selector's own error object.
        if (c.giveOtherObject) s.SetADOConnection(s.GetError().ToDispatch());
        EXPECT_FALSE(p->RequestSelect());
        EXPECT_EQ(ErrorNumber(p), 1000);
        EXPECT_EQ(ErrorDescription(p), c.message);
        const auto lines = Log(p);
        const auto at = std::find(lines.rbegin(), lines.rend(), "Saving results for session n1 to ADO.");
        ASSERT_NE(at, lines.rend());
        ASSERT_NE(at.base(), lines.end());
        EXPECT_EQ(*at.base(), "Failed");
    }
}

TEST_P(TableCacheTest, TableRowThatDoesNotParseLoadsNothing) {
    auto connection = db_->OpenWithTable();
    connection->Execute("INSERT INTO ResultsCache (SessionID, XMLData) VALUES (?, ?)",
                        {ado::FieldValue::Ansi("bad"), ado::FieldValue::Ansi("<selection><results>")});
    auto p = TableSelector("bad");
    EXPECT_FALSE(p->CheckSelector().LoadResults());
    EXPECT_FALSE(p->CheckSelector().IsResultsValid());
}

TEST_P(TableCacheTest, ConcurrentSavesOfOneSessionOnATableWithoutKeyKeepOneWholeRow) {
    // The host made the table without a primary key; six writers save one
    // session eight times each. Every save succeeds, the session keeps one
    // row, and that row is one writer's whole results.
    constexpr int kWriters = 6, kSaves = 8, kRows = 7;
    WriteSchemaTemplate();
    db_->Open()->Execute("CREATE TABLE ResultsCache (SessionID TEXT, XMLData TEXT, TimeLastModified TIMESTAMP)");
    std::vector<std::string> failures(kWriters);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            com::ComPtr<com::IDispatch> connection = NewConnection();
            for (int i = 0; i < kSaves; ++i) {
                auto p = NewSelector("dummy", "shared", "ado");
                p->CheckSelector().SetParameter("Limit", rtl::IntToStr(kRows));
                p->CheckSelector().SetParameter("Marker", rtl::Format("w%d-%d", w, i));
                p->CheckSelector().SetADOConnection(connection);
                if (!p->RequestSelect()) failures[size_t(w)] += ErrorDescription(p) + "; ";
            }
        });
    }
    for (std::thread& t : writers) t.join();
    EXPECT_EQ(failures, std::vector<std::string>(kWriters));
    const std::string session = "shared";
    EXPECT_EQ(TableRows(&session), 1);
    auto reader = TableSelector(session);
    auto document = xml::XmlDocument::Create();
    ASSERT_TRUE(document->LoadXml(ResultsText(reader)));
    EXPECT_EQ(document->SelectNodes("//results/row").size(), size_t(kRows));
    const std::string marker = document->SelectSingleNode("//parameters").GetAttribute("marker");
    EXPECT_TRUE(std::regex_match(marker, std::regex("w[0-5]-[0-7]"))) << marker;
}

TEST_P(TableCacheTest, MissingTableFailsWithTheDatabasesMessage) {
    com::ComPtr<com::IDispatch> connection = NewConnection();  // the table is created here ...
    auto p = TableSelector("m1", connection);
    db_->Open()->Execute("DROP TABLE ResultsCache");  // ... and gone before the save
    EXPECT_FALSE(p->RequestSelect());
    EXPECT_EQ(ErrorNumber(p), 1000);
    EXPECT_EQ(ErrorDescription(p), NoTableMessage());
    auto sorter = TableSelector("m1", connection);
    EXPECT_FALSE(sorter->RequestSortResults("model"));  // the load before the sort fails
    EXPECT_EQ(ErrorNumber(sorter), 2000);
    EXPECT_EQ(ErrorDescription(sorter), NoTableMessage());
}

TEST_F(CacheTest, ServerThatCannotBeReachedFailsTheHostsOpen) {
    // A unix socket in a folder that does not exist: no server answers.
    com::ComPtr<com::IDispatch> object = ado::MakeConnectionObject();
    const std::string folder = Scratch() + "no-such-folder";
    try {
        DispCall(object.Get(), u"Open", {Variant("postgresql://postgres@/postgres?host=" + folder)});
        FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
        // libpq's own message (its hint follows), on one line.
        const std::string expected = "Cannot connect to the PostgreSQL server: connection to server on socket \"" +
                                     folder + "/.s.PGSQL.5432\" failed: No such file or directory";
        EXPECT_EQ(e.Message().substr(0, expected.size()), expected);
        EXPECT_EQ(e.Message().find('\n'), std::string::npos);
    }
    EXPECT_EQ(com::DispGet(object.Get(), u"State").ToInt(), 0);
    // A selector given the closed connection fails its save clearly.
    auto p = NewSelector("dummy", "c1", "ado");
    p->CheckSelector().SetADOConnection(object);
    EXPECT_FALSE(p->RequestSelect());
    EXPECT_EQ(ErrorNumber(p), 1000);
    EXPECT_EQ(ErrorDescription(p), "Operation is not allowed when the object is closed.");
}

// The server only: a connection the server drops between two requests.
class ServerCacheTest : public CacheTest {
protected:
    void SetUp() override {
        CacheTest::SetUp();
        ZRV_SKIP_WITHOUT_SERVER(ado::Backend::PostgreSQL);
        db_ = std::make_unique<TestDatabase>(ado::Backend::PostgreSQL, Scratch());
    }
};

TEST_F(ServerCacheTest, DroppedConnectionFailsWithTheServersMessageAndLosesNoRow) {
    WriteSchemaTemplate();
    const std::string session = "drop1";
    com::ComPtr<com::IDispatch> object = NewConnection();
    auto p = TableSelector(session, object);
    p->CheckSelector().SetParameter("Limit", "5");
    ASSERT_TRUE(p->RequestSelect());
    const std::string saved = ResultsText(p);

    // The server ends the selector's connection (as a restart or a network
    // fault would); the next request fails on its first statement.
    std::shared_ptr<ado::Connection> connection = ado::ConnectionOf(object.Get());
    ado::RecordSet self;
    self.Open("SELECT pg_backend_pid() AS pid", {}, connection, ado::RecordSet::Mode::ForwardOnlyReadOnly);
    const int64_t pid = self.Field("pid").AsInteger();
    self.Close();
    db_->Open()->Execute("SELECT pg_terminate_backend(?)", {ado::FieldValue::Integer(pid)});

    EXPECT_FALSE(p->RequestSortResults("model,d"));
    EXPECT_EQ(ErrorNumber(p), 2000);
    // The server's notice when it was read before the close, else libpq's.
    EXPECT_TRUE(std::regex_search(ErrorDescription(p),
                                  std::regex("^(terminating connection due to administrator command|"
                                             "server closed the connection unexpectedly)")))
        << ErrorDescription(p);
    // Later requests on the dead connection fail too, and say so.
    EXPECT_FALSE(p->RequestSelect());
    EXPECT_EQ(ErrorNumber(p), 1000);
    EXPECT_FALSE(ErrorDescription(p).empty());

    // The row saved before is whole.
    EXPECT_EQ(TableRows(&session), 1);
    auto reader = TableSelector(session);
    EXPECT_EQ(ResultsText(reader), saved);
}

}  // namespace
}  // namespace zrv::test
