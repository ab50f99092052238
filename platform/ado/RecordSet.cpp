#include "platform/ado/RecordSet.h"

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

}  // namespace

RecordSet::~RecordSet() { Close(); }

void RecordSet::Open(std::string_view sql, const std::vector<FieldValue>& params,
                     std::shared_ptr<Connection> connection, Mode mode) {
    if (open_) throw EAdoError("Operation is not allowed when the object is open.");
    if (!connection) throw EAdoError(kClosed);
    std::lock_guard<std::mutex> lock(connection->mutex_);
    detail::Engine& engine = connection->EngineLocked();
    detail::QueryRows result = engine.Query(sql, params, mode == Mode::ForwardOnlyOptimistic);
    std::vector<std::string> columns, origins, tables;
    std::vector<bool> integerTypes;
    for (detail::ColumnInfo& column : result.columns) {
        columns.push_back(std::move(column.name));
        origins.push_back(std::move(column.origin));
        tables.push_back(std::move(column.table));
        integerTypes.push_back(column.integerType);
    }
    std::vector<Row> rows(result.values.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        rows[r].values = std::move(result.values[r]);
        rows[r].stored = std::move(result.stored[r]);
        rows[r].original = rows[r].values;
        rows[r].changed.assign(columns.size(), false);
    }

    columns_ = std::move(columns);
    integerTypes_ = std::move(integerTypes);
    originColumns_ = std::move(origins);
    rows_ = std::move(rows);
    position_ = 0;
    mode_ = mode;
    connection_ = std::move(connection);
    table_.clear();
    tableText_.clear();
    keyColumns_.clear();
    byKeyFields_ = false;
    if (mode_ == Mode::ForwardOnlyOptimistic) DetectTable(engine, tables);
    open_ = true;
}

// The one table the query reads and the columns that identify a row of it:
// its primary key when the query has every key column, else all of the
// query's columns of that table. REQUIRES: the connection's lock is held.
void RecordSet::DetectTable(detail::Engine& engine, const std::vector<std::string>& tables) {
    for (size_t i = 0; i < tables.size(); ++i) {
        if (tables[i].empty()) continue;
        if (table_.empty()) table_ = tables[i];
        else if (table_ != tables[i]) {
            table_.clear();  // a join: no single table to write to
            return;
        }
    }
    if (table_.empty()) return;
    tableText_ = engine.TableText(table_);
    const std::vector<std::string> pk = engine.PrimaryKey(table_);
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
    integerTypes_.clear();
    originColumns_.clear();
    keyColumns_.clear();
    byKeyFields_ = false;
    table_.clear();
    tableText_.clear();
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

void RecordSet::SetKeyFields(const std::vector<std::string>& names) {
    NeedUpdatable();
    std::vector<size_t> key;
    for (const std::string& name : names) {
        const size_t i = ColumnIndex(name);
        if (table_.empty() || originColumns_[i].empty())
            throw EAdoError("The field '" + columns_[i] + "' is no column of the table.");
        key.push_back(i);
    }
    if (key.empty()) throw EAdoError("No key fields were given.");
    keyColumns_ = std::move(key);
    byKeyFields_ = true;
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
    detail::Engine& engine = connection_->EngineLocked();
    if (byKeyFields_) WriteByKey(engine, row);
    else if (row.isNew) InsertRow(engine, row, false);
    else UpdateRow(engine, row);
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

// Inserts the row with the fields that were set (all of its table's
// columns with `allColumns`).
void RecordSet::InsertRow(detail::Engine& engine, Row& row, bool allColumns) {
    std::string names, marks;
    std::vector<FieldValue> params;
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (allColumns ? originColumns_[i].empty() : !row.changed[i]) continue;
        names += (names.empty() ? "" : ", ") + detail::QuotedIdentifier(originColumns_[i]);
        marks += marks.empty() ? "?" : ", ?";
        params.push_back(row.values[i]);
    }
    const std::string sql =
        "INSERT INTO " + tableText_ +
        (names.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + marks + ")");
    // A key made by the database (an integer primary key left empty).
    std::string generated;
    if (keyColumns_.size() == 1 && row.values[keyColumns_[0]].IsNull() && integerTypes_[keyColumns_[0]])
        generated = originColumns_[keyColumns_[0]];
    FieldValue key = engine.Insert(sql, params, generated);
    if (!generated.empty() && !key.IsNull()) row.values[keyColumns_[0]] = std::move(key);
}

// Sets the changed fields of the rows where the key columns hold `key`;
// gives the number of rows changed.
namespace {
int64_t UpdateWhere(detail::Engine& engine, const std::string& table,
                    const std::vector<std::string>& origins, const std::vector<bool>& changed,
                    const std::vector<FieldValue>& values, const std::vector<size_t>& keyColumns,
                    const std::vector<FieldValue>& key) {
    std::string sets, where;
    std::vector<FieldValue> params;
    for (size_t i = 0; i < origins.size(); ++i) {
        if (!changed[i]) continue;
        sets += (sets.empty() ? "" : ", ") + detail::QuotedIdentifier(origins[i]) + " = ?";
        params.push_back(values[i]);
    }
    for (size_t k = 0; k < keyColumns.size(); ++k) {
        std::string test;
        if (engine.SameValueTest(key[k], test)) params.push_back(key[k]);
        where += (where.empty() ? "" : " AND ") + detail::QuotedIdentifier(origins[keyColumns[k]]) + " " + test;
    }
    if (where.empty()) throw EAdoError(kRowGone);
    if (sets.empty()) return 0;
    return engine.Execute("UPDATE " + table + " SET " + sets + " WHERE " + where, params);
}
}  // namespace

void RecordSet::UpdateRow(detail::Engine& engine, Row& row) {
    std::vector<FieldValue> key;
    for (size_t k : keyColumns_) key.push_back(row.stored[k]);
    if (UpdateWhere(engine, tableText_, originColumns_, row.changed, row.values, keyColumns_, key) == 0)
        throw EAdoError(kRowGone);
}

// The row with the key values is updated, or inserted when there is none,
// in one exclusive group of the table and key.
void RecordSet::WriteByKey(detail::Engine& engine, Row& row) {
    std::vector<FieldValue> key;
    std::string group = table_;
    for (size_t k : keyColumns_) {
        key.push_back(row.isNew ? row.values[k] : row.stored[k]);
        group += '\x1f' + key.back().AsUtf8();
    }
    detail::RunExclusive(engine, group, [&] {
        if (UpdateWhere(engine, tableText_, originColumns_, row.changed, row.values, keyColumns_, key) > 0)
            return;
        InsertRow(engine, row, !row.isNew);  // a row of the query that is gone is written in full
    });
}

}  // namespace zrv::ado
