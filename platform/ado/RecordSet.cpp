#include "platform/ado/RecordSet.h"

#include <sqlite3.h>

#include "platform/ado/Connection.h"
#include "platform/rtl/Text.h"

namespace zrv::ado {

namespace {

constexpr char kClosed[] = "Operation is not allowed when the object is closed.";
constexpr char kNoRow[] =
    "Either BOF or EOF is True, or the current record has been deleted. "
    "Requested operation requires a current record.";
constexpr char kNoField[] =
    "Item cannot be found in the collection corresponding to the requested name or ordinal.";
constexpr char kReadOnly[] =
    "Current Recordset does not support updating. "
    "This may be a limitation of the provider, or of the selected locktype.";
constexpr char kRowGone[] =
    "Row cannot be located for updating. Some values may have been changed since it was last read.";

std::string Quoted(const std::string& identifier) {
    return "\"" + rtl::StringReplace(identifier, "\"", "\"\"", rtl::rfReplaceAll) + "\"";
}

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

}  // namespace

RecordSet::~RecordSet() { Close(); }

void RecordSet::Open(std::string_view sql, const std::vector<FieldValue>& params,
                     std::shared_ptr<Connection> connection, Mode mode) {
    if (open_) throw EAdoError("Operation is not allowed when the object is open.");
    if (!connection) throw EAdoError(kClosed);
    std::lock_guard<std::mutex> lock(connection->mutex_);
    sqlite3_stmt* stmt = connection->PrepareLocked(sql, params);
    std::vector<std::string> columns, declTypes, origins, tables;
    int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(stmt, i);
        const char* decl = sqlite3_column_decltype(stmt, i);
        const char* origin = sqlite3_column_origin_name(stmt, i);
        const char* table = sqlite3_column_table_name(stmt, i);
        columns.emplace_back(name ? name : "");
        declTypes.push_back(rtl::UpperCase(decl ? decl : ""));
        origins.emplace_back(origin ? origin : "");
        tables.emplace_back(table ? table : "");
    }
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        row.values.reserve(size_t(n));
        row.stored.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            row.values.push_back(ReadColumn(stmt, i, IsDateType(declTypes[size_t(i)])));
            row.stored.push_back(ReadColumn(stmt, i, false));
        }
        row.original = row.values;
        row.changed.assign(size_t(n), false);
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) connection->RaiseLocked({});

    columns_ = std::move(columns);
    declTypes_ = std::move(declTypes);
    originColumns_ = std::move(origins);
    rows_ = std::move(rows);
    position_ = 0;
    mode_ = mode;
    connection_ = std::move(connection);
    table_.clear();
    keyColumns_.clear();
    if (mode_ == Mode::ForwardOnlyOptimistic) DetectTable(tables);
    open_ = true;
}

// The one table the query reads and the columns that identify a row of it:
// its primary key when the query has every key column, else all of the
// query's columns of that table. REQUIRES: the connection's lock is held.
void RecordSet::DetectTable(const std::vector<std::string>& tables) {
    for (size_t i = 0; i < tables.size(); ++i) {
        if (tables[i].empty()) continue;
        if (table_.empty()) table_ = tables[i];
        else if (table_ != tables[i]) {
            table_.clear();  // a join: no single table to write to
            return;
        }
    }
    if (table_.empty()) return;
    std::vector<std::string> pk;
    sqlite3_stmt* info = connection_->PrepareLocked("PRAGMA table_info(" + Quoted(table_) + ")", {});
    while (sqlite3_step(info) == SQLITE_ROW) {
        if (sqlite3_column_int(info, 5) > 0)
            pk.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
    }
    sqlite3_finalize(info);
    auto ownColumn = [&](size_t i) { return tables[i] == table_ && !originColumns_[i].empty(); };
    for (const std::string& key : pk) {
        size_t found = columns_.size();
        for (size_t i = 0; i < columns_.size(); ++i)
            if (ownColumn(i) && rtl::SameText(originColumns_[i], key)) found = i;
        if (found == columns_.size()) {
            keyColumns_.clear();
            break;
        }
        keyColumns_.push_back(found);
    }
    if (pk.empty() || keyColumns_.empty()) {
        keyColumns_.clear();
        for (size_t i = 0; i < columns_.size(); ++i)
            if (ownColumn(i)) keyColumns_.push_back(i);
    }
}

void RecordSet::Close() {
    open_ = false;
    rows_.clear();
    columns_.clear();
    declTypes_.clear();
    originColumns_.clear();
    keyColumns_.clear();
    table_.clear();
    position_ = 0;
    connection_.reset();
}

void RecordSet::NeedOpen() const {
    if (!open_) throw EAdoError(kClosed);
}

void RecordSet::NeedUpdatable() const {
    NeedOpen();
    if (mode_ != Mode::ForwardOnlyOptimistic) throw EAdoError(kReadOnly);
}

RecordSet::Row& RecordSet::NeedCurrent() {
    NeedOpen();
    if (position_ >= rows_.size()) throw EAdoError(kNoRow);
    return rows_[position_];
}

const RecordSet::Row& RecordSet::NeedCurrent() const {
    NeedOpen();
    if (position_ >= rows_.size()) throw EAdoError(kNoRow);
    return rows_[position_];
}

bool RecordSet::Eof() const {
    NeedOpen();
    return position_ >= rows_.size();
}

void RecordSet::MoveNext() {
    NeedCurrent();
    if (EditPending()) Update();
    ++position_;
}

size_t RecordSet::FieldCount() const {
    NeedOpen();
    return columns_.size();
}

std::string RecordSet::FieldName(size_t index) const {
    NeedOpen();
    if (index >= columns_.size()) throw EAdoError(kNoField);
    return columns_[index];
}

size_t RecordSet::ColumnIndex(std::string_view name) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (rtl::SameText(columns_[i], name)) return i;
    throw EAdoError(kNoField);
}

FieldValue RecordSet::Field(std::string_view name) const {
    const Row& row = NeedCurrent();
    return row.values[ColumnIndex(name)];
}

void RecordSet::SetField(std::string_view name, FieldValue value) {
    NeedUpdatable();
    Row& row = NeedCurrent();
    size_t i = ColumnIndex(name);
    if (table_.empty() || originColumns_[i].empty())
        throw EAdoError("The field '" + columns_[i] + "' cannot be updated.");
    row.values[i] = std::move(value);
    row.changed[i] = true;
}

void RecordSet::AddNew() {
    NeedUpdatable();
    if (EditPending()) Update();
    Row row;
    row.values.assign(columns_.size(), FieldValue());
    row.changed.assign(columns_.size(), false);
    row.isNew = true;
    rows_.push_back(std::move(row));
    position_ = rows_.size() - 1;
}

bool RecordSet::EditPending() const {
    if (!open_ || position_ >= rows_.size()) return false;
    const Row& row = rows_[position_];
    if (row.isNew) return true;
    for (bool c : row.changed)
        if (c) return true;
    return false;
}

void RecordSet::Update() {
    NeedUpdatable();
    Row& row = NeedCurrent();
    if (!EditPending()) return;
    if (table_.empty()) throw EAdoError("The query reads no single table; its rows cannot be updated.");
    std::lock_guard<std::mutex> lock(connection_->mutex_);
    if (row.isNew) InsertRow(row);
    else UpdateRow(row);
    row.stored.resize(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (!row.changed[i] && !row.isNew) continue;
        const FieldValue& v = row.values[i];  // as bound: a date-time is its text
        row.stored[i] = v.GetKind() == FieldValue::Kind::DateTime ? FieldValue::Utf8(v.AsUtf8()) : v;
    }
    row.original = row.values;
    row.changed.assign(columns_.size(), false);
    row.isNew = false;
}

void RecordSet::CancelUpdate() {
    NeedOpen();
    if (position_ >= rows_.size()) return;
    Row& row = rows_[position_];
    if (row.isNew) {
        rows_.pop_back();  // a new row is always the last
        position_ = rows_.size();
        return;
    }
    row.values = row.original;
    row.changed.assign(columns_.size(), false);
}

// Runs a prepared write and gives the rows it changed. REQUIRES: lock held.
namespace {
int64_t RunWrite(sqlite3* db, sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    std::string message = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) throw EAdoError(message);
    return sqlite3_changes64(db);
}
}  // namespace

void RecordSet::InsertRow(Row& row) {
    std::string names, marks;
    std::vector<FieldValue> params;
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (!row.changed[i]) continue;
        names += (names.empty() ? "" : ", ") + Quoted(originColumns_[i]);
        marks += marks.empty() ? "?" : ", ?";
        params.push_back(row.values[i]);
    }
    std::string sql = "INSERT INTO " + Quoted(table_) +
                      (names.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + marks + ")");
    sqlite3* db = connection_->NeedOpenLocked();
    RunWrite(db, connection_->PrepareLocked(sql, params));
    // A key made by the database (an integer primary key left empty).
    if (keyColumns_.size() == 1 && row.values[keyColumns_[0]].IsNull() &&
        declTypes_[keyColumns_[0]] == "INTEGER")
        row.values[keyColumns_[0]] = FieldValue::Integer(sqlite3_last_insert_rowid(db));
}

void RecordSet::UpdateRow(Row& row) {
    std::string sets, where;
    std::vector<FieldValue> params;
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (!row.changed[i]) continue;
        sets += (sets.empty() ? "" : ", ") + Quoted(originColumns_[i]) + " = ?";
        params.push_back(row.values[i]);
    }
    for (size_t k : keyColumns_) {
        where += (where.empty() ? "" : " AND ") + Quoted(originColumns_[k]) + " IS ?";
        params.push_back(row.stored[k]);
    }
    if (where.empty()) throw EAdoError(kRowGone);
    std::string sql = "UPDATE " + Quoted(table_) + " SET " + sets + " WHERE " + where;
    sqlite3* db = connection_->NeedOpenLocked();
    if (RunWrite(db, connection_->PrepareLocked(sql, params)) == 0) throw EAdoError(kRowGone);
}

}  // namespace zrv::ado
