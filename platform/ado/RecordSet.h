// A record set over a query of a connection: the rows a SELECT gives, read
// forward only, and in the optimistic mode also changed and added.
//
// Open runs the query at once and keeps its rows; no database lock is held
// between calls, so other connections are never blocked by an open record
// set. Field names are matched ignoring ASCII case.
//
// Optimistic mode: the query must read one table (the columns written must
// be columns of it). Update writes the current row back: a row made by
// AddNew is inserted with the fields that were set; an edited row of the
// query is updated where the table's primary key has the values read (when
// the query selected every key column), else where all the query's columns
// of that table have the values read. The last writer wins; a row that no
// longer exists fails with the original platform's message.
//
// Key fields (SetKeyFields) name the columns that identify a row instead:
// Update then writes the row that has the current row's key values (as
// read, for a row of the query) and inserts one only when there is none,
// as one step that no other writer of the same key interleaves with (in
// one process or several, also on a table without a primary key). So a row
// is never added twice, and of writers at the same time the last one wins.
//
// Threads: a record set is used by one thread at a time (the owner's lock).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/AdoError.h"
#include "platform/ado/Engine.h"
#include "platform/ado/FieldValue.h"

namespace zrv::ado {

class Connection;

class RecordSet {
public:
    enum class Mode {
        ForwardOnlyReadOnly,    // read the rows
        ForwardOnlyOptimistic,  // read, change and add rows
    };

    RecordSet() = default;
    ~RecordSet();  // closes; pending changes are dropped
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    // Runs the query (a SELECT with '?' placeholders for `params`) and moves
    // to its first row. REQUIRES: not open. Raises EAdoError when the
    // connection is not open or the query fails; the record set then stays
    // closed.
    void Open(std::string_view sql, const std::vector<FieldValue>& params,
              std::shared_ptr<Connection> connection, Mode mode);
    // Drops pending changes and the rows. Does nothing when closed.
    void Close();
    bool IsOpen() const { return open_; }

    // True when there is no current row (past the last row, or no rows); a
    // row made by AddNew is current until the next MoveNext.
    bool Eof() const;
    // Moves to the next row. A changed current row is updated first (as the
    // original platform did). Raises EAdoError at the end.
    void MoveNext();
    // The number of columns, and their names, in the query's order.
    size_t FieldCount() const;
    std::string FieldName(size_t index) const;

    // The current row's value of the named field. Raises EAdoError when
    // there is no current row or no such field.
    FieldValue Field(std::string_view name) const;
    // Sets the current row's field (optimistic mode only).
    void SetField(std::string_view name, FieldValue value);

    // Starts a new row with every field null; it becomes the current row.
    // A changed current row is updated first. Optimistic mode only.
    void AddNew();
    // Writes the new or changed current row to the table; does nothing when
    // it has no changes. Raises EAdoError when the write fails.
    void Update();
    // The fields that identify a row (see above); every one must be a
    // column of the table. Optimistic mode only.
    void SetKeyFields(const std::vector<std::string>& names);

    // Forgets the changes of the current row (a new row is dropped).
    void CancelUpdate();
    // True when the current row has changes that Update has not written.
    bool EditPending() const;

private:
    struct Row {
        std::vector<FieldValue> values;    // current values, in column order
        std::vector<FieldValue> original;  // values as read (empty for a new row)
        std::vector<FieldValue> stored;    // values as the database holds them (row lookup)
        std::vector<bool> changed;         // which values were set
        bool isNew = false;                // made by AddNew
    };

    void NeedOpen() const;
    void NeedUpdatable() const;
    Row& NeedCurrent();
    const Row& NeedCurrent() const;
    size_t ColumnIndex(std::string_view name) const;  // raises when unknown
    // The table and key of the query. REQUIRES: the connection's lock held.
    void DetectTable(detail::Engine& engine, const std::vector<std::string>& tables);
    // The writes of Update. REQUIRES: the connection's lock held.
    void InsertRow(detail::Engine& engine, Row& row, bool allColumns);
    void UpdateRow(detail::Engine& engine, Row& row);
    void WriteByKey(detail::Engine& engine, Row& row);

    bool open_ = false;                          // between Open and Close
    Mode mode_ = Mode::ForwardOnlyReadOnly;      // how it was opened
    std::shared_ptr<Connection> connection_;     // the connection the rows came from
    std::vector<std::string> columns_;           // column names of the query
    std::vector<bool> integerTypes_;             // whether each is declared an integer
    std::vector<std::string> originColumns_;     // their column names in the table
    std::vector<Row> rows_;                      // the query's rows
    size_t position_ = 0;                        // index of the current row in rows_
    std::string table_;                          // the table written to (optimistic)
    std::string tableText_;                      // that table as statement text
    std::vector<size_t> keyColumns_;             // columns that identify a row
    bool byKeyFields_ = false;                   // keyColumns_ are the key fields given
};

}  // namespace zrv::ado
