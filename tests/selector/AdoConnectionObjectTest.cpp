// The database connection as the COM object a host passes as
// ADOConnection: its late-bound members and the way back to the connection.
#include <gtest/gtest.h>

#include "ResultsTestSupport.h"
#include "platform/ado/RecordSet.h"
#include "platform/ado/dispatch/AdoConnectionObject.h"
#include "platform/com/DispatchClient.h"
#include "platform/rtl/Exceptions.h"

namespace zrv::test {
namespace {

using com::DispCall;
using com::DispGet;
using com::Variant;

class AdoConnectionObjectTest : public SelectorTest {};

TEST_F(AdoConnectionObjectTest, HostOpensExecutesWithBoundValuesAndCloses) {
    const std::string file = Scratch() + "host.db";
    com::ComPtr<com::IDispatch> object = ado::MakeConnectionObject();
    com::IDispatch* c = object.Get();
    EXPECT_EQ(DispGet(c, u"State").ToInt(), 0);
    const std::string text = "Provider=SQLite; Data Source = " + file + " ;Mode=Share";
    DispCall(c, u"open", {Variant(text)});  // names ignore case
    EXPECT_EQ(DispGet(c, u"State").ToInt(), 1);
    EXPECT_EQ(DispGet(c, u"ConnectionString").ToText(), text);

    EXPECT_EQ(DispCall(c, u"Execute", {Variant(u"CREATE TABLE t (a TEXT, b INTEGER)")}).ToInt(), 0);
    const char16_t* quoted = u"x'); DROP TABLE t; --";
    EXPECT_EQ(DispCall(c, u"Execute", {Variant(u"INSERT INTO t VALUES (?, ?)"), Variant(quoted),
                                       Variant(int32_t{5})})
                  .ToInt(),
              1);
    EXPECT_EQ(DispCall(c, u"Execute", {Variant(u"UPDATE t SET b = ? WHERE a = ?"),
                                       Variant(int32_t{6}), Variant(quoted)})
                  .ToInt(),
              1);

    std::shared_ptr<ado::Connection> connection = ado::ConnectionOf(c);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->Path(), file);
    ado::RecordSet rows;
    rows.Open("SELECT a, b FROM t", {}, connection, ado::RecordSet::Mode::ForwardOnlyReadOnly);
    EXPECT_EQ(rows.Field("a").AsUtf8(), "x'); DROP TABLE t; --");
    EXPECT_EQ(rows.Field("b").AsInteger(), 6);

    DispCall(c, u"Close");
    EXPECT_EQ(DispGet(c, u"State").ToInt(), 0);
}

TEST_F(AdoConnectionObjectTest, ConnectionStringWithoutFileFails) {
    com::ComPtr<com::IDispatch> object = ado::MakeConnectionObject();
    EXPECT_THROW(DispCall(object.Get(), u"Open", {Variant(u"Provider=SQLite")}), rtl::Exception);
    EXPECT_EQ(DispGet(object.Get(), u"State").ToInt(), 0);
}

TEST_F(AdoConnectionObjectTest, DataSourceOfConnectionStrings) {
    EXPECT_EQ(ado::DataSourceOf("/a/b.db"), "/a/b.db");
    EXPECT_EQ(ado::DataSourceOf("data source=/x.db"), "/x.db");
    EXPECT_EQ(ado::DataSourceOf("Provider=p;Data Source=/y.db;"), "/y.db");
    EXPECT_EQ(ado::DataSourceOf("Provider=p"), "");
}

TEST_F(AdoConnectionObjectTest, OtherObjectsHaveNoConnectionBehindThem) {
    EXPECT_EQ(ado::ConnectionOf(nullptr), nullptr);
    auto p = com::MakeObject<TProductSelector>(+[](std::string_view) {
        return std::make_unique<TProdSelect>();
    });
    EXPECT_EQ(ado::ConnectionOf(static_cast<com::IDispatch*>(p.Get())), nullptr);
}

}  // namespace
}  // namespace zrv::test
