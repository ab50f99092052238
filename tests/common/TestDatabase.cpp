/*
 * Gives a test its own database and hands out connections to it. The constructor settles the
 * connection string once, and the open methods all use that text, so connections from one object
 * meet the same data. For PostgreSQL, short-lived admin connections on the plain server string
 * create the schema and later drop it.
 */
#include "TestDatabase.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "platform/ado/dispatch/AdoConnectionObject.h"
#include "platform/com/DispatchClient.h"


namespace zrv::test {

namespace {

// An unset variable and an empty one both come back as "".
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The server's connection string with the schema as its search path.
std::string WithSearchPath(const std::string& base, const std::string& schema) {
    // In a URL the '=' inside the options value is written %3D, so that it is not read as a key
    // separator; '&' joins on when a query has already begun.
    if (base.find("://") != std::string::npos)
        return base + (base.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
    return base + ";Options=-csearch_path=" + schema;
}

}  // namespace

std::string BackendName(const ::testing::TestParamInfo<ado::Backend>& info) {
    return info.param == ado::Backend::SQLite ? "SQLite" : "PostgreSQL";
}

std::string TestServerMissing() {
    if (!Environment("ZRV_TEST_PG").empty()) return {};
    const std::string why = Environment("ZRV_TEST_PG_SKIP");
    return "no PostgreSQL test server: " + (why.empty() ? std::string("ZRV_TEST_PG is not set") : why);
}

TestDatabase::TestDatabase(ado::Backend backend, const std::string& folder) : backend_(backend) {
    if (backend == ado::Backend::SQLite) {
        // "/tmp/a" and "/tmp/a/" both give "/tmp/a/cache.db"; an empty folder gives "cache.db" in
        // the current folder.
        text_ = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + "cache.db";
        return;
    }
    static std::atomic<int> counter{0};
    // The process id separates test programs running at once, the counter the databases within
    // one: process 4711 starts with "zrv_test_4711_1".
    schema_ = "zrv_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    const std::string base = Environment("ZRV_TEST_PG");
    auto admin = ado::Connection::Create();
    admin->OpenConnectionString(base);
    // The name is made here of digits and letters; it is no outside value.
    admin->Execute("CREATE SCHEMA " + schema_);
    text_ = WithSearchPath(base, schema_);
}

TestDatabase::~TestDatabase() {
    // Only PostgreSQL sets a schema name; the SQLite file stays for the folder's owner to remove.
    if (schema_.empty()) return;
    try {
        auto admin = ado::Connection::Create();
        admin->OpenConnectionString(Environment("ZRV_TEST_PG"));
        admin->Execute("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
    } catch (const std::exception&) {
        // A schema left behind goes with the server's temporary cluster.
    }
}

std::shared_ptr<ado::Connection> TestDatabase::Open() const {
    auto connection = ado::Connection::Create();
    connection->OpenConnectionString(text_);
    return connection;
}

std::shared_ptr<ado::Connection> TestDatabase::OpenWithTable() const {
    auto connection = Open();
    ado::EnsureResultsCacheTable(*connection);
    return connection;
}

com::ComPtr<com::IDispatch> TestDatabase::OpenObject() const {
    com::ComPtr<com::IDispatch> object = ado::MakeConnectionObject();
    com::DispCall(object.Get(), u"Open", {com::Variant(text_)});
    return object;
}

}  // namespace zrv::test
