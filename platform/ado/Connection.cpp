#include "platform/ado/Connection.h"

#include <sqlite3.h>

#include "platform/rtl/Files.h"
#include "platform/rtl/NumberText.h"

namespace zrv::ado {

namespace {
constexpr char kClosed[] = "Operation is not allowed when the object is closed.";
}

std::shared_ptr<Connection> Connection::Create() { return std::make_shared<Connection>(Private{}); }

Connection::Connection(Private) {}

Connection::~Connection() { Close(); }

void Connection::Open(std::string_view path) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (db_) throw EAdoError("Operation is not allowed when the object is open.");
    std::string file = rtl::ResolvePath(path);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        throw EAdoError("Cannot open database \"" + std::string(path) + "\": " + message);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs_);
    db_ = db;
    path_ = std::string(path);
}

void Connection::Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
}

bool Connection::IsOpen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return db_ != nullptr;
}

std::string Connection::Path() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return path_;
}

void Connection::SetBusyTimeout(int milliseconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    busyTimeoutMs_ = milliseconds < 0 ? 0 : milliseconds;
    if (db_) sqlite3_busy_timeout(db_, busyTimeoutMs_);
}

sqlite3* Connection::NeedOpenLocked() {
    if (db_ == nullptr) throw EAdoError(kClosed);
    return db_;
}

void Connection::RaiseLocked(std::string_view context) {
    std::string message = db_ ? sqlite3_errmsg(db_) : kClosed;
    if (!context.empty()) message = std::string(context) + ": " + message;
    throw EAdoError(message);
}

sqlite3_stmt* Connection::PrepareLocked(std::string_view sql, const std::vector<FieldValue>& params) {
    sqlite3* db = NeedOpenLocked();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &stmt, &tail) != SQLITE_OK)
        RaiseLocked({});
    if (stmt == nullptr) throw EAdoError("The statement is empty.");
    // One statement per call: nothing but blanks and semicolons may follow.
    for (const char* p = tail; p && p < sql.data() + sql.size(); ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') {
            sqlite3_finalize(stmt);
            throw EAdoError("Only one statement may be run at a time.");
        }
    }
    int expected = sqlite3_bind_parameter_count(stmt);
    if (size_t(expected) != params.size()) {
        sqlite3_finalize(stmt);
        throw EAdoError("The statement has " + rtl::IntToStr(expected) + " parameters, " +
                        rtl::IntToStr(int64_t(params.size())) + " were given.");
    }
    for (size_t i = 0; i < params.size(); ++i) {
        const FieldValue& v = params[i];
        int index = int(i) + 1, rc = SQLITE_OK;
        switch (v.GetKind()) {
            case FieldValue::Kind::Null: rc = sqlite3_bind_null(stmt, index); break;
            case FieldValue::Kind::Integer: rc = sqlite3_bind_int64(stmt, index, v.AsInteger()); break;
            case FieldValue::Kind::Float: rc = sqlite3_bind_double(stmt, index, v.AsFloat()); break;
            case FieldValue::Kind::Text:
            case FieldValue::Kind::DateTime: {
                std::string text = v.AsUtf8();
                rc = sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
                break;
            }
        }
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            RaiseLocked({});
        }
    }
    return stmt;
}

int64_t Connection::Execute(std::string_view sql, const std::vector<FieldValue>& params) {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3_stmt* stmt = PrepareLocked(sql, params);
    int64_t before = sqlite3_total_changes64(db_);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        std::string message = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        throw EAdoError(message);
    }
    sqlite3_finalize(stmt);
    return sqlite3_total_changes64(db_) - before;
}

void EnsureResultsCacheTable(Connection& connection) {
    connection.Execute(
        "CREATE TABLE IF NOT EXISTS ResultsCache ("
        "SessionID TEXT NOT NULL PRIMARY KEY, "
        "XMLData TEXT, "
        "TimeLastModified DATETIME)");
}

}  // namespace zrv::ado
