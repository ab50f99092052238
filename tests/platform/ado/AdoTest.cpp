#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/ado/Connection.h"
#include "platform/ado/RecordSet.h"
#include "platform/rtl/DateTime.h"
#include "TestDatabase.h"

using zrv::ado::Connection;
using zrv::ado::EAdoError;
using zrv::ado::FieldValue;
using zrv::ado::RecordSet;

namespace {

// Each case runs on the embedded database and on the server.
class Ado : public ::testing::TestWithParam<zrv::ado::Backend> {
protected:
    void SetUp() override {
        ZRV_SKIP_WITHOUT_SERVER(GetParam());
        std::filesystem::create_directories(dir_);
        db_ = std::make_unique<zrv::test::TestDatabase>(GetParam(), dir_.string());
        conn_ = db_->OpenWithTable();
    }
    void TearDown() override {
        if (conn_) conn_->Close();
        db_.reset();
        std::filesystem::remove_all(dir_);
    }
    bool Server() const { return GetParam() == zrv::ado::Backend::PostgreSQL; }

    // The save of a results cache row: select by session, add when missing,
    // set the text and the time, update.
    static void Save(const std::shared_ptr<Connection>& c, const std::string& session,
                     const std::string& xml, zrv::rtl::TDateTime when) {
        RecordSet rs;
        rs.Open("SELECT * FROM ResultsCache WHERE SessionID = ?", {FieldValue::Ansi(session)}, c,
                RecordSet::Mode::ForwardOnlyOptimistic);
        if (rs.Eof()) {
            rs.AddNew();
            rs.SetField("SessionID", FieldValue::Ansi(session));
        }
        rs.SetField("XMLData", FieldValue::Utf8(xml));
        rs.SetField("TimeLastModified", FieldValue::DateTime(when));
        rs.Update();
        rs.Close();
    }
    static std::string Load(const std::shared_ptr<Connection>& c, const std::string& session) {
        RecordSet rs;
        rs.Open("SELECT XMLData FROM ResultsCache WHERE SessionID = ?", {FieldValue::Ansi(session)}, c,
                RecordSet::Mode::ForwardOnlyReadOnly);
        return rs.Eof() ? "<none>" : rs.Field("xmldata").AsUtf8();
    }
    int64_t Count() {
        RecordSet rs;
        rs.Open("SELECT COUNT(*) AS n FROM ResultsCache", {}, conn_, RecordSet::Mode::ForwardOnlyReadOnly);
        return rs.Field("n").AsInteger();
    }

    std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                                 ("zrv_ado_" + std::to_string(::getpid()));
    std::unique_ptr<zrv::test::TestDatabase> db_;
    std::shared_ptr<Connection> conn_;
};

INSTANTIATE_TEST_SUITE_P(Backends, Ado, zrv::test::kBothBackends, zrv::test::BackendName);

}  // namespace

TEST_P(Ado, ExecuteWithBoundParametersCountsRows) {
    EXPECT_EQ(conn_->Execute("INSERT INTO ResultsCache (SessionID, XMLData) VALUES (?, ?)",
                             {FieldValue::Ansi("s1"), FieldValue::Utf8("<a/>")}), 1);
    EXPECT_EQ(conn_->Execute("INSERT INTO ResultsCache (SessionID, XMLData) VALUES (?, ?)",
                             {FieldValue::Ansi("s2"), FieldValue::Null()}), 1);
    EXPECT_EQ(conn_->Execute("UPDATE ResultsCache SET XMLData = ? WHERE SessionID LIKE ?",
                             {FieldValue::Utf8("<b/>"), FieldValue::Ansi("s%")}), 2);
    EXPECT_EQ(conn_->Execute("DELETE FROM ResultsCache WHERE SessionID = ?", {FieldValue::Ansi("s1")}), 1);
    EXPECT_EQ(conn_->Execute("DELETE FROM ResultsCache WHERE SessionID = ?", {FieldValue::Ansi("s1")}), 0);
    // A statement that changes no rows reports none, whatever came before.
    EXPECT_EQ(conn_->Execute("CREATE TABLE IF NOT EXISTS Other (x TEXT)"), 0);
    EXPECT_EQ(Load(conn_, "s2"), "<b/>");

    EXPECT_THROW(conn_->Execute("DELETE FROM ResultsCache WHERE SessionID = ?"), EAdoError);  // 1 needed
    EXPECT_THROW(conn_->Execute("DELETE FROM ResultsCache; DROP TABLE ResultsCache"), EAdoError);
    try {
        conn_->Execute("SELECT * FROM Nope");
        FAIL();
    } catch (const EAdoError& e) {
        // The database's own message (the server folds unquoted names to lower case).
        const std::string expected = Server() ? "relation \"nope\" does not exist" : "no such table: Nope";
        EXPECT_EQ(e.Message(), expected);
    }
    EXPECT_EQ(Count(), 1);
}

TEST_P(Ado, SaveAddsThenUpdatesOneRowPerSession) {
    // A session id with quotes and SQL in it is stored as data.
    const std::string session = "x'); DROP TABLE ResultsCache; --\"";
    zrv::rtl::TDateTime t1 = zrv::rtl::EncodeDate(2024, 2, 29) + zrv::rtl::EncodeTime(13, 45, 30, 250);
    Save(conn_, session, "<r n=\"1\"/>", t1);
    EXPECT_EQ(Count(), 1);
    Save(conn_, session, "<r n=\"2\"/>", t1 + 1);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Load(conn_, session), "<r n=\"2\"/>");

    RecordSet rs;
    rs.Open("SELECT SessionID, TimeLastModified, CAST(TimeLastModified AS TEXT) AS t FROM ResultsCache",
            {}, conn_, RecordSet::Mode::ForwardOnlyReadOnly);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Field("sessionid").AsAnsi(), session);
    // One day after 2024-02-29 13:45:30.250 is 2024-03-01 (leap year); the
    // server writes a timestamp without the fraction's trailing zeros.
    EXPECT_EQ(rs.Field("t").AsUtf8(), Server() ? "2024-03-01 13:45:30.25" : "2024-03-01 13:45:30.250");
    EXPECT_EQ(rs.Field("TimeLastModified").GetKind(), FieldValue::Kind::DateTime);
    EXPECT_NEAR(rs.Field("TimeLastModified").AsDateTime(), t1 + 1, 1e-8);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_THROW(rs.MoveNext(), EAdoError);
}

TEST_P(Ado, EmptyResultAndMisuse) {
    RecordSet rs;
    rs.Open("SELECT XMLData FROM ResultsCache WHERE SessionID = ?", {FieldValue::Ansi("none")}, conn_,
            RecordSet::Mode::ForwardOnlyReadOnly);
    EXPECT_TRUE(rs.Eof());
    EXPECT_THROW(rs.Field("XMLData"), EAdoError);
    EXPECT_THROW(rs.AddNew(), EAdoError);  // read-only
    rs.Close();
    EXPECT_THROW(rs.Eof(), EAdoError);

    conn_->Execute("INSERT INTO ResultsCache (SessionID) VALUES ('a')");
    rs.Open("SELECT * FROM ResultsCache", {}, conn_, RecordSet::Mode::ForwardOnlyReadOnly);
    EXPECT_TRUE(rs.Field("XMLData").IsNull());
    EXPECT_THROW(rs.Field("Missing"), EAdoError);
    EXPECT_THROW(rs.SetField("XMLData", FieldValue::Utf8("x")), EAdoError);
    EXPECT_THROW(rs.Open("SELECT 1", {}, conn_, RecordSet::Mode::ForwardOnlyReadOnly), EAdoError);
    rs.Close();

    // Changes dropped by Close never reach the table.
    rs.Open("SELECT * FROM ResultsCache", {}, conn_, RecordSet::Mode::ForwardOnlyOptimistic);
    rs.SetField("XMLData", FieldValue::Utf8("lost"));
    rs.Close();
    EXPECT_EQ(Load(conn_, "a"), "");
}

TEST_P(Ado, UpdateFindsRowsByKeyOrByAllColumns) {
    conn_->Execute("CREATE TABLE NoKey (a TEXT, b INTEGER)");
    conn_->Execute("INSERT INTO NoKey VALUES ('x', 1), ('x', 2)");
    RecordSet rs;
    rs.Open("SELECT a, b FROM NoKey ORDER BY b", {}, conn_, RecordSet::Mode::ForwardOnlyOptimistic);
    rs.MoveNext();                             // second row: ('x', 2)
    rs.SetField("a", FieldValue::Utf8("y"));
    rs.MoveNext();                             // moving on writes the change
    EXPECT_TRUE(rs.Eof());
    rs.Close();
    rs.Open("SELECT a || b AS ab FROM NoKey ORDER BY b", {}, conn_, RecordSet::Mode::ForwardOnlyReadOnly);
    EXPECT_EQ(rs.Field("ab").AsUtf8(), "x1");
    rs.MoveNext();
    EXPECT_EQ(rs.Field("ab").AsUtf8(), "y2");
    rs.Close();

    // A row deleted after it was read cannot be updated.
    conn_->Execute("INSERT INTO ResultsCache (SessionID, XMLData) VALUES ('gone', 'old')");
    rs.Open("SELECT * FROM ResultsCache", {}, conn_, RecordSet::Mode::ForwardOnlyOptimistic);
    conn_->Execute("DELETE FROM ResultsCache");
    rs.SetField("XMLData", FieldValue::Utf8("new"));
    EXPECT_THROW(rs.Update(), EAdoError);
}

TEST_P(Ado, ManyThreadsWriteToOneDatabase) {
    // 8 threads with a connection each, and 8 sharing one, each save 20
    // sessions twice: 16 * 20 rows, all holding their second text.
    // The lock waits are long: on a loaded machine a writer may wait behind
    // fifteen others, and this test is about lost rows, not about time.
    auto shared = db_->Open();
    shared->SetBusyTimeout(120000);
    std::vector<std::thread> threads;
    std::vector<std::string> failures(16);
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&, t] {
            try {
                auto c = shared;
                if (t < 8) {
                    c = db_->Open();
                    c->SetBusyTimeout(120000);
                }
                for (int i = 0; i < 20; ++i) {
                    std::string session = "t" + std::to_string(t) + "-" + std::to_string(i);
                    Save(c, session, "first", 1.0);
                    Save(c, session, "second " + session, 2.0);
                }
            } catch (const std::exception& e) {
                failures[size_t(t)] = e.what();
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures, std::vector<std::string>(16));
    EXPECT_EQ(Count(), 16 * 20);
    EXPECT_EQ(Load(conn_, "t3-7"), "second t3-7");
    EXPECT_EQ(Load(conn_, "t12-19"), "second t12-19");
}

TEST_P(Ado, QuestionMarksInQuotesAndCommentsAreNoParameters) {
    // Each statement has exactly one parameter: the session id.
    const char* statements[] = {
        "INSERT INTO ResultsCache (SessionID, XMLData) VALUES (?, 'what?')",
        "INSERT INTO ResultsCache (SessionID, XMLData) VALUES (? /* why? */, 'what?')",
        "INSERT INTO ResultsCache (\"sessionid\", XMLData) -- who?\n VALUES (?, 'it''s ?')",
    };
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        conn_->Execute("DELETE FROM ResultsCache");
        EXPECT_EQ(conn_->Execute(sql, {FieldValue::Ansi("q")}), 1);
        EXPECT_NE(Load(conn_, "q").find('?'), std::string::npos);
    }
    EXPECT_THROW(conn_->Execute(statements[0], {}), EAdoError);
}

TEST_P(Ado, TextWithAZeroByteIsStoredWholeOrRefused) {
    // The file keeps every byte; the server's texts cannot hold a zero byte,
    // so it refuses the value instead of storing a cut one.
    const std::string text("a\0b", 3);
    const auto insert = [&] {
        return conn_->Execute("INSERT INTO ResultsCache (SessionID, XMLData) VALUES (?, ?)",
                              {FieldValue::Ansi("z"), FieldValue::Utf8(text)});
    };
    if (Server()) {
        EXPECT_THROW(insert(), EAdoError);
        EXPECT_EQ(Load(conn_, "z"), "<none>");
    } else {
        EXPECT_EQ(insert(), 1);
        EXPECT_EQ(Load(conn_, "z"), text);
    }
}

TEST_P(Ado, KeyFieldsFindTheRowByTheKeyAloneAndNeverAddASecond) {
    // A host's table without a primary key.
    conn_->Execute("CREATE TABLE Loose (SessionID TEXT, XMLData TEXT, TimeLastModified TIMESTAMP)");
    auto rows = [&] {
        RecordSet rs;
        rs.Open("SELECT COUNT(*) AS n FROM Loose", {}, conn_, RecordSet::Mode::ForwardOnlyReadOnly);
        return rs.Field("n").AsInteger();
    };
    auto text = [&] {
        RecordSet rs;
        rs.Open("SELECT XMLData FROM Loose", {}, conn_, RecordSet::Mode::ForwardOnlyReadOnly);
        return rs.Eof() ? std::string("<none>") : rs.Field("XMLData").AsUtf8();
    };
    auto open = [&](RecordSet& rs) {
        rs.Open("SELECT * FROM Loose WHERE SessionID = ?", {FieldValue::Ansi("s")}, conn_,
                RecordSet::Mode::ForwardOnlyOptimistic);
        rs.SetKeyFields({"SessionID"});
    };
    auto other = db_->Open();

    // A writer that read no row adds it; a second one that read no row
    // before the first wrote updates the first one's row.
    RecordSet first, second;
    open(first);
    open(second);
    ASSERT_TRUE(first.Eof());
    for (auto [rs, xml] : {std::pair{&first, "first"}, std::pair{&second, "second"}}) {
        rs->AddNew();
        rs->SetField("SessionID", FieldValue::Ansi("s"));
        rs->SetField("XMLData", FieldValue::Utf8(xml));
        rs->Update();
    }
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(text(), "second");

    // A row changed by another writer after it was read is still found.
    RecordSet edit;
    open(edit);
    ASSERT_FALSE(edit.Eof());
    other->Execute("UPDATE Loose SET XMLData = ?, TimeLastModified = ?",
                   {FieldValue::Utf8("meanwhile"), FieldValue::DateTime(2.0)});
    edit.SetField("XMLData", FieldValue::Utf8("edited"));
    edit.Update();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(text(), "edited");

    // A row deleted after it was read is written again, whole.
    RecordSet gone;
    open(gone);
    other->Execute("DELETE FROM Loose");
    gone.SetField("TimeLastModified", FieldValue::DateTime(3.5));
    gone.Update();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(text(), "edited");

    RecordSet misuse;
    open(misuse);
    EXPECT_THROW(misuse.SetKeyFields({"Nope"}), EAdoError);
    EXPECT_THROW(misuse.SetKeyFields({}), EAdoError);
}

TEST_P(Ado, RowWithNullsIsFoundForUpdate) {
    // Found by all its columns, nulls among them (no primary key).
    conn_->Execute("CREATE TABLE NoKey (a TEXT, b INTEGER)");
    conn_->Execute("INSERT INTO NoKey VALUES ('x', NULL), (NULL, 2)");
    RecordSet rs;
    rs.Open("SELECT a, b FROM NoKey ORDER BY b", {}, conn_, RecordSet::Mode::ForwardOnlyOptimistic);
    // Nulls sort first in the file and last on the server.
    for (; !rs.Eof(); rs.MoveNext()) rs.SetField("b", FieldValue::Integer(rs.Field("a").IsNull() ? 20 : 10));
    rs.Close();
    rs.Open("SELECT COALESCE(a, '-') || ':' || b AS ab FROM NoKey ORDER BY b", {}, conn_,
            RecordSet::Mode::ForwardOnlyReadOnly);
    EXPECT_EQ(rs.Field("ab").AsUtf8(), "x:10");
    rs.MoveNext();
    EXPECT_EQ(rs.Field("ab").AsUtf8(), "-:20");
}
