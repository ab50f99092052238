// A database for one test, on either back end of platform/ado: a SQLite
// file in the test's folder, or a schema of its own on the PostgreSQL test
// server that the environment variable ZRV_TEST_PG names (a connection
// string; scripts/test.sh starts a local server and sets it). When the
// variable is not set, ZRV_TEST_PG_SKIP may say why the server is missing;
// the PostgreSQL cases then skip with that reason (they never pass).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/ado/Connection.h"
#include "platform/com/Dispatch.h"

namespace zrv::ado {
// The back end's name in test output.
inline void PrintTo(Backend backend, std::ostream* os) {
    *os << (backend == Backend::SQLite ? "SQLite" : "PostgreSQL");
}
}  // namespace zrv::ado

namespace zrv::test {

// The back ends, for value-parameterised tests.
inline const auto kBothBackends = ::testing::Values(ado::Backend::SQLite, ado::Backend::PostgreSQL);
std::string BackendName(const ::testing::TestParamInfo<ado::Backend>& info);

// Why the PostgreSQL test server cannot be used (empty when it can).
std::string TestServerMissing();

class TestDatabase {
public:
    // A new database; for PostgreSQL a new schema (REQUIRES: the server is
    // there). `folder` holds the SQLite file.
    TestDatabase(ado::Backend backend, const std::string& folder);
    ~TestDatabase();  // drops the schema
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    ado::Backend Backend() const { return backend_; }
    // What a host gives the connection's Open: the file, or the server's
    // connection string whose search path is the test's schema.
    const std::string& ConnectionString() const { return text_; }
    // A new connection open on the database.
    std::shared_ptr<ado::Connection> Open() const;
    // Same, with the results cache table created.
    std::shared_ptr<ado::Connection> OpenWithTable() const;
    // A new connection object opened by the connection string, as a host
    // opens the one it passes as ADOConnection.
    com::ComPtr<com::IDispatch> OpenObject() const;

private:
    ado::Backend backend_;
    std::string schema_;  // PostgreSQL: the test's schema
    std::string text_;    // the connection string
};

// Skips the test (from SetUp) when the back end is PostgreSQL and the
// server cannot be used.
#define ZRV_SKIP_WITHOUT_SERVER(backend)                                                   \
    do {                                                                                   \
        if ((backend) == ::zrv::ado::Backend::PostgreSQL) {                                \
            const std::string zrvMissing = ::zrv::test::TestServerMissing();               \
            if (!zrvMissing.empty()) GTEST_SKIP() << zrvMissing;                           \
        }                                                                                  \
    } while (false)

}  // namespace zrv::test
