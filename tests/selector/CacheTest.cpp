// Results between requests: cache mode and folder, the file and table
// caches across ProductSelector objects, deletion, reload with its
// parameter and requirement restore, session ids that may not reach a file
// or the statement text, and connections that are none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ResultsTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/RecordSet.h"
#include "platform/ado/dispatch/AdoConnectionObject.h"
#include "platform/com/DispatchClient.h"
#include "platform/rtl/Files.h"
#include "support/Utilities.h"

namespace zrv::test {
namespace {

namespace fs = std::filesystem;
using com::DispPut;
using com::Variant;

class CacheTest : public ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        database_ = Scratch() + "cache.db";
    }
    // A new connection object on the test's database (table created).
    com::ComPtr<com::IDispatch> NewConnection() {
        auto connection = ado::Connection::Create();
        connection->Open(database_);
        ado::EnsureResultsCacheTable(*connection);
        return ado::MakeConnectionObject(connection);
    }
    // A selector in table mode (CacheMode empty, a connection given through
    // IDispatch, as a host gives it).
    com::ComPtr<TProductSelector> TableSelector(const std::string& session) {
        auto p = NewSelector("dummy", session);
        DispPut(Dispatch(p), u"ADOConnection", {Variant(NewConnection().Get())});
        return p;
    }
    // The rows of ResultsCache, all or for one session id.
    int64_t TableRows(const std::string* session = nullptr) {
        auto connection = ado::Connection::Create();
        connection->Open(database_);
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

    std::string database_;  // the test's database file
};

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

TEST_F(CacheTest, TableCacheCarriesResultsAndUpdatesTheRowInPlace) {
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

// Another writer adds the session's row between the save's read and its
// insert (a trigger stands in for it, once, and fails the insert while
// keeping the other writer's row): the second attempt updates that row,
// and our results are what is kept.
TEST_F(CacheTest, TableSaveRetriesWhenAnotherWriterAddedTheRow) {
    const std::string session = "r1";
    {
        auto connection = ado::Connection::Create();
        connection->Open(database_);
        ado::EnsureResultsCacheTable(*connection);
        connection->Execute("CREATE TABLE OtherWriter (Done INTEGER)", {});
        connection->Execute(
            "CREATE TRIGGER OtherWriterFirst BEFORE INSERT ON ResultsCache "
            "WHEN NOT EXISTS (SELECT 1 FROM OtherWriter) BEGIN "
            "INSERT INTO OtherWriter VALUES (1); "
            "INSERT INTO ResultsCache (SessionID, XMLData) VALUES (NEW.SessionID, '<other/>'); "
            "SELECT RAISE(FAIL, 'the other writer came first'); END",
            {});
    }
    auto p = TableSelector(session);
    ASSERT_TRUE(p->RequestSelect());
    EXPECT_EQ(TableRows(&session), 1);
    const std::string text = ResultsText(TableSelector(session));
    EXPECT_EQ(text, ResultsText(p));
    EXPECT_EQ(text.find("<other/>"), std::string::npos);
}

TEST_F(CacheTest, DeleteResultsFromTheTable) {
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

TEST_F(CacheTest, SessionIdWithQuotesReachesTheTableOnlyAsData) {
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

TEST_F(CacheTest, TableRowThatDoesNotParseLoadsNothing) {
    auto connection = ado::Connection::Create();
    connection->Open(database_);
    ado::EnsureResultsCacheTable(*connection);
    connection->Execute("INSERT INTO ResultsCache (SessionID, XMLData) VALUES (?, ?)",
                        {ado::FieldValue::Ansi("bad"), ado::FieldValue::Ansi("<selection><results>")});
    auto p = TableSelector("bad");
    EXPECT_FALSE(p->CheckSelector().LoadResults());
    EXPECT_FALSE(p->CheckSelector().IsResultsValid());
}

}  // namespace
}  // namespace zrv::test
