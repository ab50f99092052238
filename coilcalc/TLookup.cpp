#include "coilcalc/TLookup.h"

#include <algorithm>
#include <cmath>

#include "coilcalc/Descramble.h"
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"

namespace zrv {

namespace {

const std::string kEmpty;

// A key of at most 18 decimal digits, with or without a minus sign, read by
// hand: such a whole number is exact in an Extended, so it is the value the
// full reader gives, without its cost (column keys are written for every
// cell read). "-0" is left to the full reader, which keeps its sign.
bool ReadWholeNumber(const std::string& text, long double& value) {
    const bool negative = !text.empty() && text[0] == '-';
    const size_t first = negative ? 1 : 0;
    if (text.size() <= first || text.size() - first > 18) return false;
    int64_t whole = 0;
    for (size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        whole = whole * 10 + (text[i] - '0');
    }
    if (negative && whole == 0) return false;
    value = static_cast<long double>(negative ? -whole : whole);
    return true;
}

// The number of a text read with a point as decimal separator.
bool ReadNumber(const std::string& text, long double& value) {
    if (text.empty()) return false;
    if (ReadWholeNumber(text, value)) return true;
    rtl::Extended v = 0;
    if (!rtl::TryStrToFloatDot(text, v)) return false;
    value = v;
    return true;
}

// One interpolation step a + (b - a) x f, every operation in single
// precision and every intermediate a Single. From finite Singles only a
// step beyond the Single range can fail, and it raises rather than becoming
// infinite.
float Interpolate(float a, float b, float fraction) {
    const float difference = b - a;
    const float step = difference * fraction;
    const float r = a + step;
    if (!std::isfinite(difference) || !std::isfinite(r)) rtl::RaiseOverflow();
    return r;
}

// The lines of a table file: a line ends at CR, optionally followed by LF;
// a byte 26 ends the file. A plain line (first byte below 128) also ends at
// a lone LF, so files with LF line ends still read. Inside a scrambled line
// (first byte 128 or more) a lone LF is data: a tab in a line whose length
// is a multiple of 128 is stored as byte 10.
template <class F>
void ForEachLine(const std::string& content, F&& onLine) {
    size_t start = 0;
    const size_t end = std::min(content.find('\x1A'), content.size());
    while (start < end) {
        const bool scrambled = static_cast<unsigned char>(content[start]) >= 128;
        size_t stop = start;
        while (stop < end && content[stop] != '\r' && (scrambled || content[stop] != '\n')) ++stop;
        if (!onLine(content.substr(start, stop - start))) return;
        if (stop < end && content[stop] == '\r') ++stop;
        if (stop < end && content[stop] == '\n') ++stop;
        start = stop;
    }
}

// Splits one line at its tabs; text after the last tab counts only when
// it is not empty.
void SplitCells(const std::string& line, std::vector<std::string>& cells) {
    cells.clear();
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    if (start < line.size()) cells.push_back(line.substr(start));
}

}  // namespace

TLookup::TLookup(rtl::TComponent* owner) : rtl::TComponent(owner) {
    cells_.assign(1, std::string());
    values_.assign(1, 0.0f);
    valueNumeric_.assign(1, 0);
    Clear();
}

void TLookup::Clear() { valid_ = false; }

const std::string& TLookup::Cells(int col, int row) const {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return kEmpty;
    return cells_[static_cast<size_t>(row) * colCount_ + col];
}

void TLookup::SetDataFile(const std::string& name) {
    if (name == dataFile_ && valid_) return;
    if (valid_ && !name.empty() && IsLoadedFile(name)) {
        dataFile_ = name;
        return;
    }
    Clear();
    dataFile_ = name;
    if (!name.empty()) Load();
}

bool TLookup::IsLoadedFile(const std::string& name) const {
    if (loadedPath_.empty()) return false;
    try {
        const std::string path = rtl::ExpandFileName(rtl::ResolvePath(name));
        return path == loadedPath_ && rtl::FileSize(path) == loadedSize_ &&
               rtl::FileDateTime(path) == loadedTime_;
    } catch (const rtl::Exception&) {
        return false;
    }
}

void TLookup::LoadIfInvalid() {
    if (!valid_) Load();
}

void TLookup::Load() {
    Clear();
    colCount_ = rowCount_ = 1;
    cells_.assign(1, std::string());
    columns_ = Axis();
    rows_ = Axis();
    loadedPath_.clear();

    std::string content;
    std::string path;
    try {
        path = rtl::ExpandFileName(rtl::ResolvePath(dataFile_));
        // The stamp is taken before reading, so a change while reading shows
        // as a different file next time.
        loadedSize_ = rtl::FileSize(path);
        loadedTime_ = loadedSize_ >= 0 ? rtl::FileDateTime(path) : 0;
        content = rtl::ReadWholeFile(path);
    } catch (const rtl::Exception&) {
        throw ELookupNoData(rtl::Format("Error opening data file '%s'", dataFile_));
    }
    ParseText(content);
    BuildAxes();

    CheckAscending(columns_, "Column keys are not in ascending sequence at column %d");
    CheckAscending(rows_, "Row keys are not in ascending sequence at row %d");
    valid_ = true;
    loadedPath_ = path;
}

void TLookup::CheckAscending(const Axis& axis, const char* message) const {
    for (int i = 2; i < static_cast<int>(axis.keys.size()); ++i) {
        const Key previous{axis.keys[i - 1], axis.numeric, axis.numeric ? axis.numbers[i - 1] : 0};
        if (CompareKey(axis, i, previous) <= 0) throw ELookupBadData(rtl::Format(message, i));
    }
}

void TLookup::ParseText(const std::string& content) {
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> cells;
    std::string line;
    ForEachLine(content, [&](std::string&& text) {
        line = std::move(text);
        Descramble(line);
        if (line.empty() || line[0] == ' ') return false;
        SplitCells(line, cells);
        lines.push_back(cells);
        return true;
    });
    int width = 1;
    for (const auto& l : lines) width = std::max(width, static_cast<int>(l.size()));
    colCount_ = width;
    rowCount_ = std::max(1, static_cast<int>(lines.size()));
    const size_t total = static_cast<size_t>(colCount_) * rowCount_;
    cells_.assign(total, std::string());
    for (size_t r = 0; r < lines.size(); ++r)
        for (size_t c = 0; c < lines[r].size(); ++c)
            cells_[r * colCount_ + c] = std::move(lines[r][c]);

    values_.assign(total, 0.0f);
    valueNumeric_.assign(total, 0);
    valuesNumeric_ = true;
    for (int r = 1; r < rowCount_; ++r) {
        for (int c = 1; c < colCount_; ++c) {
            const size_t i = static_cast<size_t>(r) * colCount_ + c;
            long double v = 0;
            bool ok = ReadNumber(cells_[i], v);
            if (ok) {
                try {
                    values_[i] = rtl::CheckedSingle(v);
                } catch (const rtl::Exception&) {
                    ok = false;  // beyond Single: reads as no number
                }
            }
            valueNumeric_[i] = ok ? 1 : 0;
            valuesNumeric_ = valuesNumeric_ && ok;
        }
    }
}

void TLookup::BuildAxes() {
    columns_.keys.assign(colCount_, std::string());
    columns_.numbers.assign(colCount_, 0);
    columns_.numeric = true;
    for (int c = 0; c < colCount_; ++c) {
        columns_.keys[c] = Cells(c, 0);
        if (c > 0) columns_.numeric = ReadNumber(columns_.keys[c], columns_.numbers[c]) && columns_.numeric;
    }
    rows_.keys.assign(rowCount_, std::string());
    rows_.numbers.assign(rowCount_, 0);
    rows_.numeric = true;
    for (int r = 0; r < rowCount_; ++r) {
        rows_.keys[r] = Cells(0, r);
        if (r > 0) rows_.numeric = ReadNumber(rows_.keys[r], rows_.numbers[r]) && rows_.numeric;
    }
}

void TLookup::SetKey(Key& key, const std::string& text, const Axis& axis, const char* message) {
    if (text == key.text) return;
    key.text = text;
    key.numeric = ReadNumber(text, key.number);
    if (!key.numeric) key.number = 0;
    if (axis.numeric && !key.numeric) throw ELookupError(message);
}

void TLookup::SetColumnKey(const std::string& key) {
    SetKey(columnKey_, key, columns_, "Column key should be numeric");
}

void TLookup::SetRowKey(const std::string& key) {
    SetKey(rowKey_, key, rows_, "Row key should be numeric");
}

int TLookup::CompareKey(const Axis& axis, int index, const Key& key) const {
    if (axis.numeric && key.numeric) {
        const long double a = axis.numbers[index];
        return a < key.number ? -1 : (a > key.number ? 1 : 0);
    }
    return rtl::AnsiCompareText(axis.keys[index], key.text);
}

TLookupPosition TLookup::Locate(const Axis& axis, const Key& key, TLookupMethod method,
                                const char* axisName) const {
    TLookupPosition p;
    const int n = static_cast<int>(axis.keys.size()) - 1;
    // The first table key not below the key. Keys ascend strictly (checked
    // at load: numbers by value, texts by the text order), so a binary
    // search finds the same index as a scan.
    int first = 1;
    if (axis.numeric && key.numeric && n > 0) {
        first = static_cast<int>(std::lower_bound(axis.numbers.begin() + 1, axis.numbers.end(), key.number) -
                                 axis.numbers.begin());
    } else if (!axis.numeric && n > 0) {
        int low = 1, high = n + 1;  // keys before low are below the key; from high on they are not
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (CompareKey(axis, mid, key) < 0) low = mid + 1;
            else high = mid;
        }
        first = low;
    }
    for (int i = first; i <= n; ++i) {
        const int c = CompareKey(axis, i, key);
        if (c == 0) {
            p.Low = p.High = i;
            break;
        }
        if (c > 0) {
            p.Low = i - 1;
            p.High = i;
            if (method == lmLower) p.High = p.Low;
            if (method == lmHigher) p.Low = p.High;
            if (method == lmInterpolate && axis.numeric && key.numeric && p.Low >= 1) {
                const float low = static_cast<float>(axis.numbers[p.Low]);
                const float high = static_cast<float>(axis.numbers[p.High]);
                p.Fraction = rtl::CheckedSingle(rtl::Div(key.number - low,
                                                         static_cast<rtl::Extended>(high) - low));
            }
            break;
        }
    }
    const char* problem = nullptr;
    if (p.Low < 1 && p.High < 0)
        problem = " key is too high: ";
    else if (p.Low < 1)
        problem = " key is too low: ";
    else if (p.Low != p.High && method == lmMatch)
        problem = " key cannot be matched: ";
    if (problem != nullptr)
        throw ELookupError(std::string(axisName) + problem + key.text + "\n" + dataFile_);
    return p;
}

TLookupPosition TLookup::LocateColumn() const {
    return Locate(columns_, columnKey_, columnMethod_, "Column");
}

TLookupPosition TLookup::LocateRow() const { return Locate(rows_, rowKey_, rowMethod_, "Row"); }

float TLookup::CellValue(int col, int row) const {
    const size_t i = static_cast<size_t>(row) * colCount_ + col;
    if (!valueNumeric_[i])
        throw ELookupError(
            rtl::Format("Error reading value from table at column %d row %d", col, row));
    return values_[i];
}

float TLookup::Value() const {
    if (columnKey_.text.empty() || rowKey_.text.empty() || !valid_) return 0.0f;
    const TLookupPosition col = LocateColumn();
    const TLookupPosition row = LocateRow();
    const float lowLow = CellValue(col.Low, row.Low);
    const float highLow = CellValue(col.High, row.Low);
    const float lowHigh = CellValue(col.Low, row.High);
    const float highHigh = CellValue(col.High, row.High);
    const float lower = Interpolate(lowLow, highLow, col.Fraction);
    const float upper = Interpolate(lowHigh, highHigh, col.Fraction);
    return Interpolate(lower, upper, row.Fraction);
}

std::string TLookup::Text() const {
    if (columnKey_.text.empty() || rowKey_.text.empty() || !valid_) return std::string();
    const TLookupPosition col = LocateColumn();
    const TLookupPosition row = LocateRow();
    return Cells(col.High, row.High);
}

std::string TLookup::NamePart() const {
    if (!Name().empty()) return rtl::Format("%s %s", ClassName(), Name());
    if (Owner() != nullptr) return rtl::Format("Unnamed %s owned by %s", ClassName(), Owner()->Name());
    return rtl::Format("Unnamed %s owned by nil", ClassName());
}

std::string TLookup::Info() const {
    if (!valid_) return NamePart() + " has not been initialized.";
    auto kind = [](bool numeric) { return numeric ? "numeric" : "string"; };
    const int columns = colCount_ - 1;
    const int rows = rowCount_ - 1;
    return NamePart() +
           rtl::Format(
               " is valid.\nDatafile: %s\n%d columns with %s keys (%s..%s)\n"
               "%d rows with %s keys (%s..%s)\n%s values",
               dataFile_, columns, kind(columns_.numeric), columns > 0 ? Cells(1, 0) : kEmpty,
               columns > 0 ? Cells(colCount_ - 1, 0) : kEmpty, rows, kind(rows_.numeric),
               rows > 0 ? Cells(0, 1) : kEmpty, rows > 0 ? Cells(0, rowCount_ - 1) : kEmpty,
               kind(valuesNumeric_));
}

}  // namespace zrv
