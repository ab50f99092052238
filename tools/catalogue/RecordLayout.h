// A binary record layout read from a text description, and the writer that
// turns a readable table (one line a record, named columns) into a file of
// such records.
//
// Description: one field a line, in record order; '#' starts a comment.
//   record <bytes>                  optional: the size the fields must add up to
//   <name> <type> [xN] [= default]
// Types (little-endian, packed):
//   string <n>   length byte and n characters (n+1 bytes), unused bytes 0
//   int8 uint8 int16 uint16 int32 uint32
//   single double extended        IEEE 4 and 8 bytes; 80-bit x87 in 10 bytes
//   boolean                       1 byte, 0 or 1 ("0 1 false true no yes")
//   pad <n>                       n zero bytes, no column
// "xN" repeats the field N times, read from the columns <name>1..<name>N.
// A field without a column in the table takes its default; one with neither
// is an error, as is a table column that no field reads.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace zrv::catalogue {

// A description or table fault, with the place it was found.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FieldType { String, Int8, UInt8, Int16, UInt16, Int32, UInt32, Single, Double, Extended, Boolean, Pad };

struct FieldLayout {
    std::string name;        // column name (without the repeat number)
    FieldType type = FieldType::Pad;  // how the value is written
    int size = 0;            // string: characters; pad: bytes
    int repeat = 1;          // xN
    bool hasDefault = false; // a default was given
    std::string defaultText; // the default value text
    int Width() const;       // bytes of one occurrence
};

class RecordLayout {
public:
    // Raises LayoutError naming the line of the description.
    static RecordLayout Parse(const std::string& description);

    const std::vector<FieldLayout>& Fields() const { return fields_; }
    int RecordSize() const;

    // One record from column values by column name (names compared without
    // regard to ASCII case). Raises LayoutError for a missing or bad value.
    std::string Encode(const std::map<std::string, std::string>& values) const;

    // Every record of a tab-separated table whose first line names the
    // columns; empty lines and lines beginning with '#' are skipped.
    // Raises LayoutError naming the table line and column.
    std::string WriteTable(const std::string& table) const;

private:
    std::vector<FieldLayout> fields_;  // in record order
    int declaredSize_ = -1;          // "record" line, -1 when absent
};

// Bytes of one value, little-endian; raises LayoutError for a text that is
// no value of the type or lies outside its range.
std::string EncodeValue(const FieldLayout& field, const std::string& text);

}  // namespace zrv::catalogue
