// The server back end: a PostgreSQL server reached through libpq.
//
// Values travel as text parameters of unknown type, so the server reads
// each one as the type its place in the statement needs; results come back
// as text and are read by their column's type. The '?' placeholders of the
// callers become the server's $1, $2 ... (outside quotes and comments).
#include <libpq-fe.h>

#include <cctype>
#include <cstdlib>
#include <map>

#include "platform/ado/Engine.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"

namespace zrv::ado::detail {

namespace {

constexpr char kSavepoint[] = "zrv_write";

// Type oids of the server's built-in types (pg_type.dat).
enum : Oid {
    kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
    kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700,
};

// A message on one line: runs of blanks and line breaks become one blank.
std::string OneLine(std::string_view text) {
    std::string line;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            blank = !line.empty();
            continue;
        }
        if (blank) line += ' ';
        blank = false;
        line += c;
    }
    return line;
}

// The statement with '?' placeholders numbered as $1, $2 ..., skipping
// quoted texts, quoted names, dollar-quoted texts and comments.
std::string NumberPlaceholders(std::string_view sql, int& count) {
    std::string out;
    out.reserve(sql.size() + 8);
    count = 0;
    size_t i = 0;
    auto copyUntil = [&](std::string_view end) {
        size_t at = sql.find(end, i);
        size_t stop = at == std::string_view::npos ? sql.size() : at + end.size();
        out.append(sql.substr(i, stop - i));
        i = stop;
    };
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '?') {
            out += '$' + rtl::IntToStr(++count);
            ++i;
        } else if (c == '\'' || c == '"') {
            // A quote inside is doubled; with E'...' a backslash escapes too.
            const bool escapes = c == '\'' && i > 0 && (sql[i - 1] == 'E' || sql[i - 1] == 'e');
            out += c;
            ++i;
            while (i < sql.size()) {
                out += sql[i];
                if (escapes && sql[i] == '\\' && i + 1 < sql.size()) {
                    out += sql[++i];
                } else if (sql[i] == c) {
                    if (i + 1 < sql.size() && sql[i + 1] == c) out += sql[++i];
                    else {
                        ++i;
                        break;
                    }
                }
                ++i;
            }
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            copyUntil("\n");
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            copyUntil("*/");
        } else if (c == '$' && (i == 0 || !(std::isalnum(static_cast<unsigned char>(sql[i - 1])) ||
                                            sql[i - 1] == '_'))) {
            // $tag$ ... $tag$ (the tag may be empty; $1 is no tag).
            size_t j = i + 1;
            while (j < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_')) ++j;
            const bool tag = j < sql.size() && sql[j] == '$' &&
                             !(j > i + 1 && std::isdigit(static_cast<unsigned char>(sql[i + 1])));
            if (!tag) {
                out += c;
                ++i;
                continue;
            }
            const std::string_view delimiter = sql.substr(i, j + 1 - i);
            out.append(delimiter);
            i = j + 1;
            copyUntil(delimiter);
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// A value read as text, by its column's type.
FieldValue ReadValue(const char* text, int length, Oid type) {
    const std::string_view value(text, size_t(length));
    char* end = nullptr;
    switch (type) {
        case kBool: return FieldValue::Integer(value == "t" ? 1 : 0);
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid: {
            const long long n = std::strtoll(text, &end, 10);
            if (end == text + length) return FieldValue::Integer(n);
            break;
        }
        case kFloat4:
        case kFloat8:
        case kNumeric: {
            const double d = std::strtod(text, &end);
            if (end == text + length) return FieldValue::Float(d);
            break;
        }
        case kDate:
        case kTimestamp:
        case kTimestampTz: {
            rtl::TDateTime dt = 0;
            if (TryIsoTextToDateTime(value, dt)) return FieldValue::DateTime(dt);
            break;
        }
        default: break;
    }
    return FieldValue::Utf8(value);
}

class PostgresEngine : public Engine {
public:
    explicit PostgresEngine(PGconn* conn) : conn_(conn) {}
    ~PostgresEngine() override { PQfinish(conn_); }

    Backend Kind() const override { return Backend::PostgreSQL; }

    QueryRows Query(std::string_view sql, const std::vector<FieldValue>& params, bool origins) override {
        Result res = Run(sql, params);
        QueryRows result;
        const int n = PQnfields(res.get());
        const int rows = PQntuples(res.get());
        std::map<Oid, std::map<int, std::string>> names;  // table -> column number -> name
        for (int i = 0; i < n; ++i) {
            ColumnInfo column;
            column.name = PQfname(res.get(), i);
            const Oid type = PQftype(res.get(), i);
            column.integerType = type == kInt2 || type == kInt4 || type == kInt8;
            const Oid table = PQftable(res.get(), i);
            if (origins && table != InvalidOid) {
                auto found = names.find(table);
                if (found == names.end()) found = names.emplace(table, ColumnNames(table)).first;
                auto name = found->second.find(PQftablecol(res.get(), i));
                if (name != found->second.end()) {
                    column.table = rtl::IntToStr(int64_t(table));
                    column.origin = name->second;
                }
            }
            result.columns.push_back(std::move(column));
        }
        for (int r = 0; r < rows; ++r) {
            std::vector<FieldValue> values, stored;
            values.reserve(size_t(n));
            stored.reserve(size_t(n));
            for (int i = 0; i < n; ++i) {
                if (PQgetisnull(res.get(), r, i)) {
                    values.emplace_back();
                    stored.emplace_back();
                    continue;
                }
                const char* text = PQgetvalue(res.get(), r, i);
                const int length = PQgetlength(res.get(), r, i);
                values.push_back(ReadValue(text, length, PQftype(res.get(), i)));
                stored.push_back(FieldValue::Utf8(std::string_view(text, size_t(length))));
            }
            result.values.push_back(std::move(values));
            result.stored.push_back(std::move(stored));
        }
        return result;
    }

    int64_t Execute(std::string_view sql, const std::vector<FieldValue>& params) override {
        Result res = Run(sql, params);
        return ChangedRows(res.get());
    }

    FieldValue Insert(std::string_view sql, const std::vector<FieldValue>& params,
                      const std::string& generated) override {
        if (generated.empty()) {
            Run(sql, params);
            return FieldValue();
        }
        Result res = Run(std::string(sql) + " RETURNING " + QuotedIdentifier(generated), params);
        if (PQntuples(res.get()) != 1 || PQgetisnull(res.get(), 0, 0)) return FieldValue();
        return ReadValue(PQgetvalue(res.get(), 0, 0), PQgetlength(res.get(), 0, 0), PQftype(res.get(), 0));
    }

    std::vector<std::string> PrimaryKey(const std::string& table) override {
        Result res = Run(
            "SELECT a.attname FROM pg_catalog.pg_index i JOIN pg_catalog.pg_attribute a "
            "ON a.attrelid = i.indrelid AND a.attnum = ANY(i.indkey) "
            "WHERE i.indrelid = ? AND i.indisprimary",
            {FieldValue::Utf8(table)});
        std::vector<std::string> pk;
        for (int r = 0; r < PQntuples(res.get()); ++r) pk.emplace_back(PQgetvalue(res.get(), r, 0));
        return pk;
    }

    std::string TableText(const std::string& table) override {
        Result res = Run(
            "SELECT n.nspname, c.relname FROM pg_catalog.pg_class c "
            "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = ?",
            {FieldValue::Utf8(table)});
        if (PQntuples(res.get()) != 1) throw EAdoError("The table of the rows no longer exists.");
        return QuotedIdentifier(PQgetvalue(res.get(), 0, 0)) + "." +
               QuotedIdentifier(PQgetvalue(res.get(), 0, 1));
    }

    // "=" for a value, so that the server finds the row through an index
    // (it uses none for IS NOT DISTINCT FROM).
    bool SameValueTest(const FieldValue& value, std::string& text) const override {
        text = value.IsNull() ? "IS NULL" : "= ?";
        return !value.IsNull();
    }

    // A transaction (a savepoint inside the host's own) holding the server's
    // advisory lock of the key until it ends: writers of the same key take
    // turns, also when the table has no key that would stop a second row.
    void BeginExclusive(std::string_view key) override {
        nested_ = PQtransactionStatus(conn_) != PQTRANS_IDLE;
        Run(nested_ ? std::string("SAVEPOINT ") + kSavepoint : "BEGIN", {});
        Run("SELECT pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtextextended(?, 0))",
            {FieldValue::Utf8(key)});
    }
    void EndExclusive(bool commit) override {
        if (!nested_) {
            Run(commit ? "COMMIT" : "ROLLBACK", {});
            return;
        }
        if (!commit) Run(std::string("ROLLBACK TO SAVEPOINT ") + kSavepoint, {});
        Run(std::string("RELEASE SAVEPOINT ") + kSavepoint, {});
    }

    // The server's lock timeout (0: wait without end, as the server's own
    // setting means).
    void SetBusyTimeout(int milliseconds) override {
        Run("SELECT pg_catalog.set_config('lock_timeout', ?, false)",
            {FieldValue::Utf8(rtl::IntToStr(milliseconds) + "ms")});
    }

private:
    // A result, cleared on scope end.
    struct Clear {
        void operator()(PGresult* r) const { PQclear(r); }
    };
    using Result = std::unique_ptr<PGresult, Clear>;

    [[noreturn]] void RaiseConnection() {
        throw EAdoError(OneLine(PQerrorMessage(conn_)));
    }

    // Runs one statement; raises unless it succeeded.
    Result Run(std::string_view sql, const std::vector<FieldValue>& params) {
        int expected = 0;
        const std::string text = NumberPlaceholders(sql, expected);
        if (size_t(expected) != params.size())
            throw EAdoError("The statement has " + rtl::IntToStr(expected) + " parameters, " +
                            rtl::IntToStr(int64_t(params.size())) + " were given.");
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (size_t i = 0; i < params.size(); ++i) {
            if (params[i].IsNull()) continue;
            texts[i] = params[i].AsUtf8();
            // The server's texts end at a zero byte: refused rather than cut.
            if (texts[i].find('\0') != std::string::npos)
                throw EAdoError("Parameter " + rtl::IntToStr(int64_t(i) + 1) +
                                " holds a zero byte, which the server cannot store.");
            values[i] = texts[i].c_str();
        }
        if (PQstatus(conn_) != CONNECTION_OK) RaiseConnection();
        Result res(PQexecParams(conn_, text.c_str(), int(params.size()), nullptr, values.data(), nullptr,
                                nullptr, 0));
        if (!res) RaiseConnection();
        switch (PQresultStatus(res.get())) {
            case PGRES_COMMAND_OK:
            case PGRES_TUPLES_OK: return res;
            case PGRES_EMPTY_QUERY: throw EAdoError("The statement is empty.");
            case PGRES_COPY_IN:
            case PGRES_COPY_OUT:
            case PGRES_COPY_BOTH:
                EndCopy(PQresultStatus(res.get()) == PGRES_COPY_IN);
                throw EAdoError("COPY to or from the client is not supported.");
            default: break;
        }
        const char* primary = PQresultErrorField(res.get(), PG_DIAG_MESSAGE_PRIMARY);
        throw EAdoError(OneLine(primary && *primary ? primary : PQresultErrorMessage(res.get())));
    }

    // Leaves a COPY the statement started, so the connection serves on.
    void EndCopy(bool copyIn) {
        if (copyIn) {
            if (PQputCopyEnd(conn_, "COPY to or from the client is not supported.") < 0) return;
        } else {
            char* buffer = nullptr;
            while (PQgetCopyData(conn_, &buffer, 0) > 0) PQfreemem(buffer);
        }
        while (PGresult* r = PQgetResult(conn_)) PQclear(r);
    }

    // The rows an INSERT, UPDATE, DELETE or MERGE changed; 0 for others.
    static int64_t ChangedRows(PGresult* res) {
        const std::string_view tag = PQcmdStatus(res);
        for (std::string_view verb : {"INSERT", "UPDATE", "DELETE", "MERGE"}) {
            if (tag.rfind(verb, 0) == 0) return std::strtoll(PQcmdTuples(res), nullptr, 10);
        }
        return 0;
    }

    // The names of a table's columns by their number.
    std::map<int, std::string> ColumnNames(Oid table) {
        Result res = Run(
            "SELECT attnum, attname FROM pg_catalog.pg_attribute "
            "WHERE attrelid = ? AND attnum > 0 AND NOT attisdropped",
            {FieldValue::Utf8(rtl::IntToStr(int64_t(table)))});
        std::map<int, std::string> names;
        for (int r = 0; r < PQntuples(res.get()); ++r)
            names[std::atoi(PQgetvalue(res.get(), r, 0))] = PQgetvalue(res.get(), r, 1);
        return names;
    }

    PGconn* conn_;         // the open connection
    bool nested_ = false;  // the exclusive group is a savepoint in the host's transaction
};

// Notices (such as "relation already exists, skipping") are not shown.
void IgnoreNotice(void*, const char*) {}

}  // namespace

std::unique_ptr<Engine> OpenPostgres(const std::vector<std::pair<std::string, std::string>>& options,
                                     int busyTimeoutMs) {
    std::vector<std::pair<std::string, std::string>> all = options;
    bool timeout = false;
    bool uri = false;
    for (const auto& [key, value] : all) {
        timeout = timeout || key == "connect_timeout";
        uri = uri || (key == "dbname" && value.find("://") != std::string::npos);
    }
    if (!timeout) all.emplace_back("connect_timeout", "10");  // a server that never answers
    all.emplace_back("client_encoding", "UTF8");              // texts are UTF-8
    std::vector<const char*> keys, values;
    for (const auto& [key, value] : all) {
        keys.push_back(key.c_str());
        values.push_back(value.c_str());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(keys.data(), values.data(), uri ? 1 : 0);
    if (conn == nullptr) throw EAdoError("Cannot connect to the PostgreSQL server: out of memory");
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string message = OneLine(PQerrorMessage(conn));
        PQfinish(conn);
        throw EAdoError("Cannot connect to the PostgreSQL server: " + message);
    }
    PQsetNoticeProcessor(conn, IgnoreNotice, nullptr);
    auto engine = std::make_unique<PostgresEngine>(conn);
    engine->SetBusyTimeout(busyTimeoutMs);
    return engine;
}

}  // namespace zrv::ado::detail
