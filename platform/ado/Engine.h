// The back end behind a Connection: the one interface over the embedded
// database (SQLite) and the database server (PostgreSQL through libpq).
//
// Connection and RecordSet hold the connection's lock around every call, so
// an engine serves one call at a time. Statements take their values as bound
// parameters ('?' placeholders) only; an engine never splices a value into
// the statement text. Every failure raises EAdoError with the database's own
// message.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ado/AdoError.h"
#include "platform/ado/FieldValue.h"

namespace zrv::ado {

// Which back end a connection is open on.
enum class Backend { SQLite, PostgreSQL };

namespace detail {

// A column of a query.
struct ColumnInfo {
    std::string name;          // as the query names it
    std::string table;         // the table it is read from (the engine's identity), empty for an expression
    std::string origin;        // its name in that table, empty for an expression
    bool integerType = false;  // declared as an integer (a key the database may make)
};

// The rows of a query, all read at once.
struct QueryRows {
    std::vector<ColumnInfo> columns;
    std::vector<std::vector<FieldValue>> values;  // as read: date and time columns as date-times
    std::vector<std::vector<FieldValue>> stored;  // as the database holds them (to find a row again)
};

class Engine {
public:
    virtual ~Engine() = default;
    virtual Backend Kind() const = 0;

    // Runs a query and gives its rows; `origins` asks for the tables and
    // column names the columns come from.
    virtual QueryRows Query(std::string_view sql, const std::vector<FieldValue>& params, bool origins) = 0;
    // Runs one statement; gives the rows it inserted, changed or deleted (0
    // for other statements). Rows it returns are discarded.
    virtual int64_t Execute(std::string_view sql, const std::vector<FieldValue>& params) = 0;
    // Runs an INSERT; when `generated` names a column (of the row's table)
    // the database fills itself, gives the value it got (else null).
    virtual FieldValue Insert(std::string_view sql, const std::vector<FieldValue>& params,
                              const std::string& generated) = 0;

    // The primary key columns of a table (as ColumnInfo::table names it).
    virtual std::vector<std::string> PrimaryKey(const std::string& table) = 0;
    // The table (as ColumnInfo::table names it) as statement text.
    virtual std::string TableText(const std::string& table) = 0;
    // The test that a column holds `value` or, for null, is null, as the
    // text after the column's name; true when it binds the value as a
    // parameter ('?').
    virtual bool SameValueTest(const FieldValue& value, std::string& text) const = 0;

    // Starts a group of statements that no other writer of the same `key`
    // runs between; EndExclusive makes them last (or undoes them) and ends
    // the group. Inside a transaction of the host's own the group nests.
    virtual void BeginExclusive(std::string_view key) = 0;
    virtual void EndExclusive(bool commit) = 0;

    // How long a statement waits for another connection's lock.
    virtual void SetBusyTimeout(int milliseconds) = 0;
};

// Runs `work` as one exclusive group of `key`: made to last when it
// returns, undone when it raises (the exception goes on).
template <class Work>
void RunExclusive(Engine& engine, std::string_view key, Work&& work) {
    engine.BeginExclusive(key);
    try {
        work();
    } catch (...) {
        try {
            engine.EndExclusive(false);
        } catch (const EAdoError&) {
            // The first failure is the one to report.
        }
        throw;
    }
    engine.EndExclusive(true);
}

// "name" with inner quotes doubled: an identifier as statement text.
std::string QuotedIdentifier(std::string_view identifier);

// Opens (creating when missing) a SQLite database file.
std::unique_ptr<Engine> OpenSqlite(const std::string& file, std::string_view shownName, int busyTimeoutMs);
// Connects to a PostgreSQL server with libpq's connection options
// (keyword, value); a keyword "dbname" may hold a whole connection URI.
std::unique_ptr<Engine> OpenPostgres(const std::vector<std::pair<std::string, std::string>>& options,
                                     int busyTimeoutMs);

}  // namespace detail
}  // namespace zrv::ado
