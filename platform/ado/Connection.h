// A connection to a database: the stand-in for the host's database
// connection that reaches the selector as ADOConnection. It is open on a
// SQLite database file (the embedded default) or on a PostgreSQL server
// (libpq), one interface over both back ends (platform/ado/Engine.h).
//
// Statements take their values as bound parameters ('?' placeholders) only;
// no value is ever spliced into the statement text.
//
// Threads: a connection may be used by several threads; its calls are
// serialised by its own lock. Several connections (in one process or
// several) may use one database at the same time: a connection waits up to
// its busy timeout (default 10 s) for another one's lock before it fails
// (SQLite: "database is locked"; PostgreSQL: the server's lock timeout).
//
// Life: always held through std::shared_ptr (made by Create); a record set
// keeps its connection alive.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/AdoError.h"
#include "platform/ado/Engine.h"
#include "platform/ado/FieldValue.h"

namespace zrv::ado {

class RecordSet;

class Connection : public std::enable_shared_from_this<Connection> {
    struct Private {};  // restricts construction to Create

public:
    static std::shared_ptr<Connection> Create();
    explicit Connection(Private);
    ~Connection();  // closes
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the database file, creating it when missing. REQUIRES: not open.
    // Raises EAdoError with the database's message when it cannot be opened.
    void Open(std::string_view path);
    // Opens what a connection string names (platform/ado/ConnectionString.h):
    // a PostgreSQL server, or the SQLite database file. REQUIRES: not open.
    // Raises EAdoError when the text names no file, or with the database's
    // message when the connection cannot be made.
    void OpenConnectionString(std::string_view text);
    // Closes; does nothing when not open. Open record sets keep their rows
    // but cannot Update any more.
    void Close();
    bool IsOpen() const;
    // The back end it is open on (SQLite when closed).
    Backend GetBackend() const;
    // The database file it is open on (empty when closed or on a server).
    std::string Path() const;

    // Runs one statement with its parameters and returns the number of rows
    // it inserted, changed or deleted (0 for other statements). Rows a
    // statement returns are discarded. Raises EAdoError when not open or
    // when the statement fails.
    int64_t Execute(std::string_view sql, const std::vector<FieldValue>& params = {});

    // How long a statement waits for another connection's lock.
    void SetBusyTimeout(int milliseconds);

private:
    friend class RecordSet;
    friend void EnsureResultsCacheTable(Connection& connection);
    // The open back end. REQUIRES: lock held. Raises when not open.
    detail::Engine& EngineLocked();

    mutable std::mutex mutex_;               // serialises every call on engine_
    std::unique_ptr<detail::Engine> engine_; // the open back end, or null
    std::string path_;                       // the file given to Open
    int busyTimeoutMs_ = 10000;              // busy timeout applied on open
};

// Creates the results cache table when it does not exist:
// ResultsCache(SessionID text primary key, XMLData text, TimeLastModified
// date-time: DATETIME in SQLite, TIMESTAMP in PostgreSQL, where the names
// are folded to lower case). Several processes may do so at once. The host
// owns its database; this is for the command-line host and the tests.
void EnsureResultsCacheTable(Connection& connection);

}  // namespace zrv::ado
