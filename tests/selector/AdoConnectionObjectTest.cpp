// The database connection as the COM object a host passes as
// ADOConnection: its late-bound members and the way back to the connection.
#include <gtest/gtest.h>

#include <libpq-fe.h>

#include "ResultsTestSupport.h"
#include "TestDatabase.h"
#include "platform/ado/RecordSet.h"
#include "platform/ado/dispatch/AdoConnectionObject.h"
#include "platform/rtl/Exceptions.h"
#include "tests/common/DispatchNames.h"

namespace zrv::test {
namespace {

// Tests that open no test database. They stand apart from HostConnectionTest, whose tests run once
// for each backend.
class AdoConnectionObjectTest : public SelectorTest {};

// The host's connection on the embedded database and on the server.
class HostConnectionTest : public SelectorTest, public ::testing::WithParamInterface<ado::Backend> {
protected:
    void SetUp() override {
        SelectorTest::SetUp();
        ZRV_SKIP_WITHOUT_SERVER(GetParam());
        db_ = std::make_unique<TestDatabase>(GetParam(), Scratch());
    }
    // The database goes before the base fixture takes down what it was built on. This also runs
    // after a skipped SetUp, when db_ can still be null, and reset then does nothing.
    void TearDown() override {
        db_.reset();
        SelectorTest::TearDown();
    }
    // The test database in "key=value" entries, as hosts write them.
    std::string EntriesText() {
        // The blanks around the path belong to the case: the test below expects Path() to equal
        // the bare connection string, so they must be trimmed.
        if (GetParam() == ado::Backend::SQLite)
            return "Provider=SQLite; Data Source = " + db_->ConnectionString() + " ;Mode=Share";
        // The server's options, read from the test's URI by libpq itself.
        char* error = nullptr;
        // Returns an allocated array that ends with an entry whose keyword is null, or null on
        // failure. The error text is allocated too and can itself be null when memory runs out,
        // hence the fallback message.
        PQconninfoOption* options = PQconninfoParse(db_->ConnectionString().c_str(), &error);
        if (!options) {
            ADD_FAILURE() << (error ? error : "no options");
            PQfreemem(error);
            return {};
        }
        std::string text = "Provider=PostgreSQL";
        const std::pair<const char*, const char*> names[] = {
            {"host", "Data Source"}, {"port", "Port"},   {"dbname", "Initial Catalog"},
            {"user", "User ID"},     {"options", "Options"},
        };
        // An option the URI does not set can have a null val and is left out. The values are
        // copied into the text, so the array can be freed afterwards.
        for (PQconninfoOption* o = options; o->keyword; ++o)
            for (const auto& [keyword, entry] : names)
                if (o->val && std::string(o->keyword) == keyword) text += std::string(";") + entry + "=" + o->val;
        PQconninfoFree(options);
        return text;
    }

    std::unique_ptr<TestDatabase> db_;
};

INSTANTIATE_TEST_SUITE_P(Backends, HostConnectionTest, kBothBackends, BackendName);

// Follows a host through one session: open, create, insert, update, read back through the
// connection behind the object, close. Execute returns the number of rows changed, so 0 for CREATE
// TABLE and 1 for the others.
TEST_P(HostConnectionTest, HostOpensExecutesWithBoundValuesAndCloses) {
    com::ComPtr<com::IDispatch> object = ado::MakeConnectionObject();
    com::IDispatch* c = object.Get();
    EXPECT_EQ(DispGet(c, u"State").ToInt(), 0);
    const std::string text = EntriesText();
    DispCall(c, u"open", {Variant(text)});  // names ignore case
    EXPECT_EQ(DispGet(c, u"State").ToInt(), 1);
    EXPECT_EQ(DispGet(c, u"ConnectionString").ToText(), text);

    EXPECT_EQ(DispCall(c, u"Execute", {Variant(u"CREATE TABLE t (a TEXT, b INTEGER)")}).ToInt(), 0);
    // Joined into the SQL text this would end the INSERT and drop the table. Bound to a question
    // mark it is plain data, and the SELECT below must return it whole.
    const char16_t* quoted = u"x'); DROP TABLE t; --";
    EXPECT_EQ(DispCall(c, u"Execute", {Variant(u"INSERT INTO t VALUES (?, ?)"), Variant(quoted),
                                       Variant(int32_t{5})})
                  .ToInt(),
              1);
    // Values fill the question marks from left to right, so the new b comes before the a to look
    // for. A count of 1 also shows that the stored text equals the bound one.
    EXPECT_EQ(DispCall(c, u"Execute", {Variant(u"UPDATE t SET b = ? WHERE a = ?"),
                                       Variant(int32_t{6}), Variant(quoted)})
                  .ToInt(),
              1);

    // The record set reads through this same connection, so it sees the table made through the COM
    // object.
    std::shared_ptr<ado::Connection> connection = ado::ConnectionOf(c);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->GetBackend(), GetParam());
    EXPECT_EQ(connection->Path(), GetParam() == ado::Backend::SQLite ? db_->ConnectionString() : "");
    ado::RecordSet rows;
    rows.Open("SELECT a, b FROM t", {}, connection, ado::RecordSet::Mode::ForwardOnlyReadOnly);
    EXPECT_EQ(rows.Field("a").AsUtf8(), "x'); DROP TABLE t; --");
    EXPECT_EQ(rows.Field("b").AsInteger(), 6);

    // Closing takes effect although connection and rows still hold on to the connection.
    DispCall(c, u"Close");
    EXPECT_EQ(DispGet(c, u"State").ToInt(), 0);
}

// The failed Open must leave the object closed, with State still 0.
TEST_F(AdoConnectionObjectTest, ConnectionStringWithoutFileFails) {
    com::ComPtr<com::IDispatch> object = ado::MakeConnectionObject();
    EXPECT_THROW(DispCall(object.Get(), u"Open", {Variant(u"Provider=SQLite")}), rtl::Exception);
    EXPECT_EQ(DispGet(object.Get(), u"State").ToInt(), 0);
}

// Text without entries is taken as the path itself, entry names ignore case, and the closing
// semicolon is not part of the value.
TEST_F(AdoConnectionObjectTest, DataSourceOfConnectionStrings) {
    EXPECT_EQ(ado::DataSourceOf("/a/b.db"), "/a/b.db");
    EXPECT_EQ(ado::DataSourceOf("data source=/x.db"), "/x.db");
    EXPECT_EQ(ado::DataSourceOf("Provider=p;Data Source=/y.db;"), "/y.db");
    EXPECT_EQ(ado::DataSourceOf("Provider=p"), "");
}

TEST_F(AdoConnectionObjectTest, OtherObjectsHaveNoConnectionBehindThem) {
    EXPECT_EQ(ado::ConnectionOf(nullptr), nullptr);
    // The plus turns the lambda, which captures nothing, into a plain function pointer.
    auto p = com::MakeObject<TProductSelector>(+[](std::string_view) {
        return std::make_unique<TProdSelect>();
    });
    EXPECT_EQ(ado::ConnectionOf(static_cast<com::IDispatch*>(p.Get())), nullptr);
}

}  // namespace
}  // namespace zrv::test
