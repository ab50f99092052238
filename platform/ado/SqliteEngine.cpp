// The embedded back end: a SQLite database file.
#include <sqlite3.h>

#include "platform/ado/Engine.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"

namespace zrv::ado::detail {

namespace {

constexpr char kSavepoint[] = "zrv_write";

bool IsDateType(const std::string& upperDeclType) {
    return upperDeclType.find("DATE") != std::string::npos ||
           upperDeclType.find("TIME") != std::string::npos;
}

FieldValue ReadColumn(sqlite3_stmt* stmt, int i, bool dateColumn) {
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            return dateColumn ? FieldValue::DateTime(double(sqlite3_column_int64(stmt, i)))
                              : FieldValue::Integer(sqlite3_column_int64(stmt, i));
        case SQLITE_FLOAT:
            return dateColumn ? FieldValue::DateTime(sqlite3_column_double(stmt, i))
                              : FieldValue::Float(sqlite3_column_double(stmt, i));
        case SQLITE_NULL:
            return FieldValue();
        default: {  // text and blobs: bytes
            const char* p = static_cast<const char*>(sqlite3_column_blob(stmt, i));
            std::string_view text(p ? p : "", size_t(sqlite3_column_bytes(stmt, i)));
            rtl::TDateTime dt = 0;
            if (dateColumn && TryIsoTextToDateTime(text, dt)) return FieldValue::DateTime(dt);
            return FieldValue::Utf8(text);
        }
    }
}

class SqliteEngine : public Engine {
public:
    explicit SqliteEngine(sqlite3* db) : db_(db) {}
    ~SqliteEngine() override { sqlite3_close_v2(db_); }

    Backend Kind() const override { return Backend::SQLite; }

    QueryRows Query(std::string_view sql, const std::vector<FieldValue>& params, bool origins) override {
        Statement stmt(*this, sql, params);
        QueryRows result;
        std::vector<bool> dates;
        const int n = sqlite3_column_count(stmt.get());
        for (int i = 0; i < n; ++i) {
            const char* name = sqlite3_column_name(stmt.get(), i);
            const char* decl = sqlite3_column_decltype(stmt.get(), i);
            ColumnInfo column;
            column.name = name ? name : "";
            const std::string declType = rtl::UpperCase(decl ? decl : "");
            column.integerType = declType == "INTEGER";
            if (origins) {
                const char* origin = sqlite3_column_origin_name(stmt.get(), i);
                const char* table = sqlite3_column_table_name(stmt.get(), i);
                column.origin = origin ? origin : "";
                column.table = table ? table : "";
            }
            dates.push_back(IsDateType(declType));
            result.columns.push_back(std::move(column));
        }
        int rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
            std::vector<FieldValue> values, stored;
            values.reserve(size_t(n));
            stored.reserve(size_t(n));
            for (int i = 0; i < n; ++i) {
                values.push_back(ReadColumn(stmt.get(), i, dates[size_t(i)]));
                stored.push_back(ReadColumn(stmt.get(), i, false));
            }
            result.values.push_back(std::move(values));
            result.stored.push_back(std::move(stored));
        }
        if (rc != SQLITE_DONE) Raise();
        return result;
    }

    int64_t Execute(std::string_view sql, const std::vector<FieldValue>& params) override {
        Statement stmt(*this, sql, params);
        const int64_t before = sqlite3_total_changes64(db_);
        int rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) Raise();
        return sqlite3_total_changes64(db_) - before;
    }

    FieldValue Insert(std::string_view sql, const std::vector<FieldValue>& params,
                      const std::string& generated) override {
        Statement stmt(*this, sql, params);
        if (sqlite3_step(stmt.get()) != SQLITE_DONE) Raise();
        // An integer primary key left empty is the row id.
        return generated.empty() ? FieldValue() : FieldValue::Integer(sqlite3_last_insert_rowid(db_));
    }

    std::vector<std::string> PrimaryKey(const std::string& table) override {
        std::vector<std::string> pk;
        Statement info(*this, "PRAGMA table_info(" + QuotedIdentifier(table) + ")", {});
        while (sqlite3_step(info.get()) == SQLITE_ROW) {
            if (sqlite3_column_int(info.get(), 5) > 0)
                pk.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
        }
        return pk;
    }

    std::string TableText(const std::string& table) override { return QuotedIdentifier(table); }
    bool SameValueTest(const FieldValue&, std::string& text) const override {
        text = "IS ?";  // IS compares nulls as equal and uses the index
        return true;
    }

    // A savepoint: outside a transaction it starts one, whose first write
    // takes the database's write lock, so other connections wait for it.
    void BeginExclusive(std::string_view) override {
        Execute(std::string("SAVEPOINT ") + kSavepoint, {});
    }
    // Releasing the outermost savepoint commits; a commit that fails (a full
    // disk, a write error) leaves the transaction open, and every later write
    // of the connection would go into it and never reach the file. So a
    // group that does not end cleanly is undone whole, and the failure goes on.
    void EndExclusive(bool commit) override {
        if (commit) {
            try {
                Execute(std::string("RELEASE ") + kSavepoint, {});
                return;
            } catch (const EAdoError&) {
                Undo();  // a failed commit leaves the transaction open
                throw;
            }
        }
        Undo();
    }

    void SetBusyTimeout(int milliseconds) override { sqlite3_busy_timeout(db_, milliseconds); }

private:
    // Undoes the open group: rolling back to its savepoint and releasing it
    // ends a transaction the group began, also after a commit that failed.
    // Where the database has given the transaction up by itself, both steps
    // fail and nothing is left open.
    void Undo() noexcept {
        for (const std::string sql : {std::string("ROLLBACK TO ") + kSavepoint, std::string("RELEASE ") + kSavepoint}) {
            try {
                Execute(sql, {});
            } catch (const EAdoError&) {
            }
        }
    }

    // A prepared statement with its parameters bound; finalized on scope end.
    class Statement {
    public:
        Statement(SqliteEngine& engine, std::string_view sql, const std::vector<FieldValue>& params)
            : stmt_(engine.Prepare(sql, params)) {}
        ~Statement() { sqlite3_finalize(stmt_); }
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        sqlite3_stmt* get() const { return stmt_; }

    private:
        sqlite3_stmt* stmt_;
    };

    [[noreturn]] void Raise() { throw EAdoError(sqlite3_errmsg(db_)); }

    sqlite3_stmt* Prepare(std::string_view sql, const std::vector<FieldValue>& params) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db_, sql.data(), int(sql.size()), &stmt, &tail) != SQLITE_OK) Raise();
        if (stmt == nullptr) throw EAdoError("The statement is empty.");
        // One statement per call: nothing but blanks and semicolons may follow.
        for (const char* p = tail; p && p < sql.data() + sql.size(); ++p) {
            if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') {
                sqlite3_finalize(stmt);
                throw EAdoError("Only one statement may be run at a time.");
            }
        }
        const int expected = sqlite3_bind_parameter_count(stmt);
        if (size_t(expected) != params.size()) {
            sqlite3_finalize(stmt);
            throw EAdoError("The statement has " + rtl::IntToStr(expected) + " parameters, " +
                            rtl::IntToStr(int64_t(params.size())) + " were given.");
        }
        for (size_t i = 0; i < params.size(); ++i) {
            const FieldValue& v = params[i];
            const int index = int(i) + 1;
            int rc = SQLITE_OK;
            switch (v.GetKind()) {
                case FieldValue::Kind::Null: rc = sqlite3_bind_null(stmt, index); break;
                case FieldValue::Kind::Integer: rc = sqlite3_bind_int64(stmt, index, v.AsInteger()); break;
                case FieldValue::Kind::Float: rc = sqlite3_bind_double(stmt, index, v.AsFloat()); break;
                case FieldValue::Kind::Text:
                case FieldValue::Kind::DateTime: {
                    const std::string text = v.AsUtf8();
                    rc = sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                             SQLITE_UTF8);
                    break;
                }
            }
            if (rc != SQLITE_OK) {
                sqlite3_finalize(stmt);
                Raise();
            }
        }
        return stmt;
    }

    sqlite3* db_;  // the open database
};

}  // namespace

std::string QuotedIdentifier(std::string_view identifier) {
    return "\"" + rtl::StringReplace(identifier, "\"", "\"\"", rtl::rfReplaceAll) + "\"";
}

std::unique_ptr<Engine> OpenSqlite(const std::string& file, std::string_view shownName, int busyTimeoutMs) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        throw EAdoError("Cannot open database \"" + std::string(shownName) + "\": " + message);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    return std::make_unique<SqliteEngine>(db);
}

}  // namespace zrv::ado::detail
