/*
 * Keeps one engine pointer behind a mutex, where a null pointer means closed. Opening picks SQLite
 * or PostgreSQL and installs its engine; from then on statements reach either back end the same
 * way, through EngineLocked. That helper takes no lock itself, so its callers hold mutex_ for as
 * long as they use the engine it returns.
 */
#include "platform/ado/Connection.h"

#include "platform/ado/ConnectionString.h"
#include "platform/rtl/Files.h"

namespace zrv::ado {

namespace {
constexpr char kClosed[] = "Operation is not allowed when the object is closed.";
constexpr char kOpen[] = "Operation is not allowed when the object is open.";
}

std::shared_ptr<Connection> Connection::Create() { return std::make_shared<Connection>(Private{}); }

Connection::Connection(Private) {}

Connection::~Connection() { Close(); }

void Connection::Open(std::string_view path) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (engine_) throw EAdoError(kOpen);
    // If this throws, engine_ is still null and path_ untouched, so the connection stays closed
    // and can be opened again. The path as given, not the resolved one, goes along as the shown
    // name.
    engine_ = detail::OpenSqlite(rtl::ResolvePath(path), path, busyTimeoutMs_);
    path_ = std::string(path);
}

void Connection::OpenConnectionString(std::string_view text) {
    const ConnectionTarget target = ParseConnectionString(text);
    if (target.backend == Backend::SQLite) {
        if (target.file.empty())
            throw EAdoError("The connection string names no database file: \"" + std::string(text) + "\"");
        // Called before this method takes the lock: Open locks mutex_ itself, and a std::mutex
        // must not be locked twice by one thread.
        Open(target.file);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (engine_) throw EAdoError(kOpen);
    engine_ = detail::OpenPostgres(target.options, busyTimeoutMs_);
    path_.clear();
}

void Connection::Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    engine_.reset();
    path_.clear();
}

bool Connection::IsOpen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return engine_ != nullptr;
}

Backend Connection::GetBackend() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return engine_ ? engine_->Kind() : Backend::SQLite;
}

std::string Connection::Path() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return path_;
}

void Connection::SetBusyTimeout(int milliseconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The value is kept even while closed, and both ways of opening pass it on. A negative value
    // becomes 0, so -5 is stored as 0.
    busyTimeoutMs_ = milliseconds < 0 ? 0 : milliseconds;
    if (engine_) engine_->SetBusyTimeout(busyTimeoutMs_);
}

// The reference is valid only while the lock is held, since Close on another thread destroys the
// engine.
detail::Engine& Connection::EngineLocked() {
    if (!engine_) throw EAdoError(kClosed);
    return *engine_;
}

int64_t Connection::Execute(std::string_view sql, const std::vector<FieldValue>& params) {
    std::lock_guard<std::mutex> lock(mutex_);
    return EngineLocked().Execute(sql, params);
}

void EnsureResultsCacheTable(Connection& connection) {
    std::lock_guard<std::mutex> lock(connection.mutex_);
    // Works on the engine directly because Connection::Execute would lock mutex_ a second time.
    detail::Engine& engine = connection.EngineLocked();
    if (engine.Kind() == Backend::SQLite) {
        engine.Execute(
            "CREATE TABLE IF NOT EXISTS ResultsCache ("
            "SessionID TEXT NOT NULL PRIMARY KEY, "
            "XMLData TEXT, "
            "TimeLastModified DATETIME)",
            {});
        return;
    }
    // The server's catalog refuses two creations of one table at once, so
    // the creators take turns.
    detail::RunExclusive(engine, "ResultsCache", [&] {
        engine.Execute(
            "CREATE TABLE IF NOT EXISTS ResultsCache ("
            "SessionID TEXT NOT NULL PRIMARY KEY, "
            "XMLData TEXT, "
            "TimeLastModified TIMESTAMP)",
            {});
    });
}

}  // namespace zrv::ado
