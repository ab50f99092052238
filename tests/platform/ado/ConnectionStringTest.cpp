// What a connection string names: the SQLite file, or the PostgreSQL server
// with the options handed to libpq.
#include <gtest/gtest.h>

#include "platform/ado/ConnectionString.h"

namespace {

using zrv::ado::Backend;
using zrv::ado::ConnectionTarget;
using zrv::ado::ParseConnectionString;
using Options = std::vector<std::pair<std::string, std::string>>;

// Backend, file and options are all compared for a case, so a server text must also leave the file
// empty and a file text must leave the options empty.
TEST(ConnectionString, NamesAFileOrAServer) {
    struct Case {
        const char* text;
        Backend backend;
        const char* file;
        Options options;
    };
    // Spaces around a whole text, a key or a value are dropped, and keys match in any letter case.
    // Data Source names the file for SQLite but the host for PostgreSQL. An unknown provider with
    // no file falls back to SQLite with an empty file name.
    const Case cases[] = {
        {" /a/b.db ", Backend::SQLite, "/a/b.db", {}},
        {"data source=/x.db", Backend::SQLite, "/x.db", {}},
        {"Provider=SQLite; Data Source = /y.db ;Mode=Share", Backend::SQLite, "/y.db", {}},
        {"Provider=p", Backend::SQLite, "", {}},
        // A URI goes to libpq whole.
        {"postgresql://u@127.0.0.1:5433/db?sslmode=disable", Backend::PostgreSQL, "",
         {{"dbname", "postgresql://u@127.0.0.1:5433/db?sslmode=disable"}}},
        {" POSTGRES://127.0.0.1/db", Backend::PostgreSQL, "", {{"dbname", "POSTGRES://127.0.0.1/db"}}},
        // Entries in the connection string's own words become libpq's.
        {"Provider=PostgreSQL;Data Source=127.0.0.1;Port=5433;Initial Catalog=farm;User ID=web;"
         "Password=pw;Connect Timeout=3",
         Backend::PostgreSQL, "",
         {{"host", "127.0.0.1"}, {"port", "5433"}, {"dbname", "farm"}, {"user", "web"},
          {"password", "pw"}, {"connect_timeout", "3"}}},
        {"server=::1; database=d; uid=u; pwd=p; provider=postgresql; sslmode=disable", Backend::PostgreSQL, "",
         {{"host", "::1"}, {"dbname", "d"}, {"user", "u"}, {"password", "p"}, {"sslmode", "disable"}}},
        {"Provider=PostgreSQL;Application Name=host a", Backend::PostgreSQL, "",
         {{"application_name", "host a"}}},
    };
    for (const Case& c : cases) {
        // The cases share the same checks, so the text is added to a failure to show which one
        // broke.
        SCOPED_TRACE(c.text);
        const ConnectionTarget target = ParseConnectionString(c.text);
        EXPECT_EQ(target.backend, c.backend);
        EXPECT_EQ(target.file, c.file);
        // Options are a list of pairs, so their order counts too: server, database, uid, pwd and
        // sslmode must come out in that order, while provider picks the backend and adds no
        // option, even as the fifth entry.
        EXPECT_EQ(target.options, c.options);
    }
}

}  // namespace
