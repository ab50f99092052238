// TLookup: a two-key catalogue table read from a tab-separated text file.
//
// File format: lines end in CR LF (a lone CR is accepted too, and a lone LF
// ends a plain line; inside a scrambled line a lone LF is data; a byte 26
// ends the file). Each line is first passed through Descramble. A line that
// is then empty, or begins with a blank, ends the table. Every other line is
// one grid row, split at each tab; text after the last tab is a cell only
// when not empty. Row 0 holds the corner cell and the column keys; column 0
// of later rows the row keys; the rest are values. Keys ascend strictly:
// numerically when every key of the axis is a number (point as decimal
// separator), else by the ANSI text order ignoring case.
//
// A look-up names a column key and a row key and a method per axis, and
// reads either Value (a Single, interpolated when asked) or Text.
//
// Numbers in the file are converted once, when the file loads; a key is
// converted once, when it is written. Nothing here touches the process-wide
// decimal separator.
//
// A TLookup belongs to one user at a time; it has no locks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace zrv {

enum TLookupMethod { lmMatch = 0, lmLower = 1, lmHigher = 2, lmInterpolate = 3 };

// Every look-up failure; the two load failures derive from it.
class ELookupError : public rtl::Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "ELookupError"; }
};
ZRV_DECLARE_EXCEPTION(ELookupNoData, ELookupError);   // file cannot be opened
ZRV_DECLARE_EXCEPTION(ELookupBadData, ELookupError);  // keys not ascending

// Where one key lies on one axis: grid indexes of the neighbouring keys
// (equal when the key was found or the method picks one side) and the
// fraction of the way from Low to High (1 unless interpolating).
struct TLookupPosition {
    int Low = -1;
    int High = -1;
    float Fraction = 1.0f;
};

class TLookup : public rtl::TComponent {
public:
    // Both methods lmMatch, no keys, no table, not Valid.
    explicit TLookup(rtl::TComponent* owner = nullptr);
    const char* ClassName() const override { return "TLookup"; }

    // Full name of the table file. Writing a name that differs (exactly)
    // from the stored one, or any name while not Valid, clears the table,
    // stores the name and, when it is not empty, loads it (raising
    // ELookupNoData / ELookupBadData; the table is then not Valid). The same
    // name on a Valid table does nothing. A different name that resolves to
    // the very file already loaded (same path, unchanged size and
    // modification time) keeps the table and only takes the new name.
    const std::string& DataFile() const { return dataFile_; }
    void SetDataFile(const std::string& name);

    TLookupMethod ColumnMethod() const { return columnMethod_; }
    void SetColumnMethod(TLookupMethod method) { columnMethod_ = method; }
    TLookupMethod RowMethod() const { return rowMethod_; }
    void SetRowMethod(TLookupMethod method) { rowMethod_ = method; }

    // Writing a key that differs (exactly) from the stored one stores it;
    // then, when the loaded table's keys on that axis are numeric and the
    // key is not a number, raises ELookupError "Column key should be
    // numeric" / "Row key should be numeric" (the key stays stored).
    const std::string& ColumnKey() const { return columnKey_.text; }
    void SetColumnKey(const std::string& key);
    const std::string& RowKey() const { return rowKey_.text; }
    void SetRowKey(const std::string& key);

    bool Valid() const { return valid_; }
    // Describes the table (or says it has not been initialized).
    std::string Info() const;

    // 0 when a key is empty or the table is not Valid; else the cell value,
    // interpolated as the methods say. Raises ELookupError when a key cannot
    // be located or a cell read is not a number.
    float Value() const;
    // Empty when a key is empty or the table is not Valid; else the text of
    // the cell at the High index of both axes. Raises as Value for keys.
    std::string Text() const;

    // Not Valid any more (the grid is kept until the next load).
    void Clear();
    // Reads the file named by DataFile.
    virtual void Load();
    virtual void LoadIfInvalid();

    // The grid as loaded: column 0 holds the row keys, row 0 the column
    // keys. Cells outside the grid read as empty texts.
    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    const std::string& Cells(int col, int row) const;

    // Locates a key on one axis (exposed for diagnostics and tests).
    TLookupPosition LocateColumn() const;
    TLookupPosition LocateRow() const;

private:
    // A key as written, with its number when it is one.
    struct Key {
        std::string text;        // the key text
        bool numeric = false;    // the text converts as a number
        long double number = 0;  // its value when numeric
    };
    // One axis of the loaded table: keys at indexes 1..n (index 0 unused).
    struct Axis {
        std::vector<std::string> keys;      // key texts, index 0 the corner
        std::vector<long double> numbers;   // key values when numeric
        bool numeric = false;               // every key converts
    };

    void SetKey(Key& key, const std::string& text, const Axis& axis, const char* message);
    TLookupPosition Locate(const Axis& axis, const Key& key, TLookupMethod method,
                           const char* axisName) const;
    int CompareKey(const Axis& axis, int index, const Key& key) const;
    float CellValue(int col, int row) const;
    void ParseText(const std::string& content);
    void BuildAxes();
    // Raises ELookupBadData (message with the index) unless keys ascend.
    void CheckAscending(const Axis& axis, const char* message) const;
    bool IsLoadedFile(const std::string& name) const;
    std::string NamePart() const;

    std::string dataFile_;                       // full name of the table file
    TLookupMethod columnMethod_ = lmMatch;       // how the column key is located
    TLookupMethod rowMethod_ = lmMatch;          // how the row key is located
    Key columnKey_;                              // current column key
    Key rowKey_;                                 // current row key
    bool valid_ = false;                         // the last load succeeded
    int colCount_ = 1;                           // grid width, key column included
    int rowCount_ = 1;                           // grid height, key row included
    std::vector<std::string> cells_;             // grid texts, row by row
    std::vector<float> values_;                  // cell numbers, same order
    std::vector<unsigned char> valueNumeric_;    // cell converts, same order
    bool valuesNumeric_ = false;                 // every value cell converts
    Axis columns_;                               // column keys of the grid
    Axis rows_;                                  // row keys of the grid
    std::string loadedPath_;                     // resolved absolute path loaded
    int64_t loadedSize_ = -1;                    // its size when loaded
    rtl::TDateTime loadedTime_ = 0;              // its modification time then
};

}  // namespace zrv
