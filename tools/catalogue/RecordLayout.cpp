#include "tools/catalogue/RecordLayout.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"

namespace zrv::catalogue {

namespace {

struct TypeName {
    const char* name;
    FieldType type;
    int width;  // 0: sized by the description
};

const TypeName kTypes[] = {
    {"string", FieldType::String, 0}, {"int8", FieldType::Int8, 1},
    {"uint8", FieldType::UInt8, 1},   {"int16", FieldType::Int16, 2},
    {"uint16", FieldType::UInt16, 2}, {"int32", FieldType::Int32, 4},
    {"uint32", FieldType::UInt32, 4}, {"single", FieldType::Single, 4},
    {"double", FieldType::Double, 8}, {"extended", FieldType::Extended, 10},
    {"boolean", FieldType::Boolean, 1}, {"pad", FieldType::Pad, 0},
};

const TypeName* FindType(const std::string& name) {
    for (const TypeName& t : kTypes)
        if (rtl::SameText(name, t.name)) return &t;
    return nullptr;
}

std::string LittleEndian(uint64_t bits, int bytes) {
    std::string out(static_cast<size_t>(bytes), '\0');
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return out;
}

// The 80-bit x87 form of a value: 64-bit mantissa with its integer bit,
// 15-bit biased exponent and the sign, independent of the host's long double.
std::string Extended80(long double value) {
    const bool negative = std::signbit(value);
    long double magnitude = std::fabs(value);
    uint64_t mantissa = 0;
    unsigned exponent = 0;
    if (magnitude != 0) {
        int e = 0;
        const long double m = std::frexp(magnitude, &e);  // m in [0.5, 1)
        if (e - 1 + 16383 <= 0 || e - 1 + 16383 >= 0x7FFF)
            throw LayoutError("value out of the extended range");
        mantissa = static_cast<uint64_t>(std::ldexp(m, 64));
        exponent = static_cast<unsigned>(e - 1 + 16383);
    }
    std::string out = LittleEndian(mantissa, 8);
    const unsigned top = exponent | (negative ? 0x8000u : 0u);
    out += static_cast<char>(top & 0xFF);
    out += static_cast<char>((top >> 8) & 0xFF);
    return out;
}

long double ReadReal(const FieldLayout& field, const std::string& text) {
    rtl::Extended v = 0;
    if (!rtl::TryStrToFloatDot(text, v))
        throw LayoutError("'" + text + "' is not a number for " + field.name);
    return v;
}

int64_t ReadInteger(const FieldLayout& field, const std::string& text, int64_t low, int64_t high) {
    int64_t v = 0;
    if (!rtl::TryStrToInt64(text, v))
        throw LayoutError("'" + text + "' is not an integer for " + field.name);
    if (v < low || v > high)
        throw LayoutError("'" + text + "' is out of range for " + field.name);
    return v;
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return cells;
        start = tab + 1;
    }
}

std::string StripLineEnd(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The column names one field reads.
std::vector<std::string> ColumnNames(const FieldLayout& f) {
    if (f.type == FieldType::Pad) return {};
    if (f.repeat == 1) return {f.name};
    std::vector<std::string> names;
    for (int i = 1; i <= f.repeat; ++i) names.push_back(f.name + std::to_string(i));
    return names;
}

}  // namespace

int FieldLayout::Width() const {
    if (type == FieldType::String) return size + 1;
    if (type == FieldType::Pad) return size;
    for (const TypeName& t : kTypes)
        if (t.type == type) return t.width;
    return 0;
}

std::string EncodeValue(const FieldLayout& field, const std::string& text) {
    switch (field.type) {
        case FieldType::String: {
            if (static_cast<int>(text.size()) > field.size)
                throw LayoutError("'" + text + "' is longer than " + std::to_string(field.size) +
                                  " characters for " + field.name);
            std::string out(static_cast<size_t>(field.size) + 1, '\0');
            out[0] = static_cast<char>(text.size());
            std::memcpy(out.data() + 1, text.data(), text.size());
            return out;
        }
        case FieldType::Int8: return LittleEndian(static_cast<uint64_t>(ReadInteger(field, text, -128, 127)), 1);
        case FieldType::UInt8: return LittleEndian(static_cast<uint64_t>(ReadInteger(field, text, 0, 255)), 1);
        case FieldType::Int16: return LittleEndian(static_cast<uint64_t>(ReadInteger(field, text, -32768, 32767)), 2);
        case FieldType::UInt16: return LittleEndian(static_cast<uint64_t>(ReadInteger(field, text, 0, 65535)), 2);
        case FieldType::Int32:
            return LittleEndian(static_cast<uint64_t>(ReadInteger(field, text, INT32_MIN, INT32_MAX)), 4);
        case FieldType::UInt32: return LittleEndian(static_cast<uint64_t>(ReadInteger(field, text, 0, UINT32_MAX)), 4);
        case FieldType::Single: {
            const long double v = ReadReal(field, text);
            if (std::fabs(v) > std::numeric_limits<float>::max())
                throw LayoutError("'" + text + "' is out of range for " + field.name);
            const float f = static_cast<float>(v);
            uint32_t bits = 0;
            std::memcpy(&bits, &f, 4);
            return LittleEndian(bits, 4);
        }
        case FieldType::Double: {
            const long double v = ReadReal(field, text);
            if (std::fabs(v) > std::numeric_limits<double>::max())
                throw LayoutError("'" + text + "' is out of range for " + field.name);
            const double d = static_cast<double>(v);
            uint64_t bits = 0;
            std::memcpy(&bits, &d, 8);
            return LittleEndian(bits, 8);
        }
        case FieldType::Extended: return Extended80(ReadReal(field, text));
        case FieldType::Boolean: {
            const std::string t = rtl::LowerCase(rtl::Trim(text));
            if (t == "1" || t == "true" || t == "yes") return std::string(1, '\1');
            if (t == "0" || t == "false" || t == "no") return std::string(1, '\0');
            throw LayoutError("'" + text + "' is not a Boolean for " + field.name);
        }
        case FieldType::Pad: return std::string(static_cast<size_t>(field.size), '\0');
    }
    return std::string();
}

RecordLayout RecordLayout::Parse(const std::string& description) {
    RecordLayout layout;
    std::istringstream in(description);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = StripLineEnd(raw);
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::string defaultText;
        bool hasDefault = false;
        const size_t eq = line.find('=');
        if (eq != std::string::npos) {
            defaultText = rtl::Trim(line.substr(eq + 1));
            hasDefault = true;
            line.resize(eq);
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        const std::string where = "layout line " + std::to_string(lineNo) + ": ";
        if (rtl::SameText(w[0], "record")) {
            int32_t size = 0;
            if (w.size() != 2 || !rtl::TryStrToInt(w[1], size) || size <= 0)
                throw LayoutError(where + "expected \"record <bytes>\"");
            layout.declaredSize_ = size;
            continue;
        }
        if (w.size() < 2) throw LayoutError(where + "expected \"<name> <type>\"");
        const TypeName* type = FindType(w[1]);
        if (type == nullptr) throw LayoutError(where + "unknown type '" + w[1] + "'");
        FieldLayout f;
        f.name = w[0];
        f.type = type->type;
        size_t next = 2;
        if (type->width == 0) {
            int32_t size = 0;
            if (w.size() <= next || !rtl::TryStrToInt(w[next], size) || size <= 0 ||
                (f.type == FieldType::String && size > 255))
                throw LayoutError(where + "'" + w[1] + "' needs a size (a string at most 255)");
            f.size = size;
            ++next;
        }
        if (w.size() > next) {
            int32_t repeat = 0;
            if (w[next].size() < 2 || (w[next][0] != 'x' && w[next][0] != 'X') ||
                !rtl::TryStrToInt(w[next].substr(1), repeat) || repeat < 1)
                throw LayoutError(where + "unexpected '" + w[next] + "'");
            f.repeat = repeat;
            ++next;
        }
        if (w.size() > next) throw LayoutError(where + "unexpected '" + w[next] + "'");
        f.hasDefault = hasDefault;
        f.defaultText = defaultText;
        if (hasDefault && f.type != FieldType::Pad) (void)EncodeValue(f, defaultText);
        for (const FieldLayout& other : layout.fields_)
            if (f.type != FieldType::Pad && rtl::SameText(other.name, f.name))
                throw LayoutError(where + "field '" + f.name + "' appears twice");
        layout.fields_.push_back(f);
    }
    if (layout.declaredSize_ >= 0 && layout.RecordSize() != layout.declaredSize_)
        throw LayoutError("layout: fields add up to " + std::to_string(layout.RecordSize()) +
                          " bytes, not the declared " + std::to_string(layout.declaredSize_));
    return layout;
}

int RecordLayout::RecordSize() const {
    int total = 0;
    for (const FieldLayout& f : fields_) total += f.Width() * f.repeat;
    return total;
}

std::string RecordLayout::Encode(const std::map<std::string, std::string>& values) const {
    std::string record;
    record.reserve(static_cast<size_t>(RecordSize()));
    for (const FieldLayout& f : fields_) {
        if (f.type == FieldType::Pad) {
            record += EncodeValue(f, std::string());
            continue;
        }
        for (const std::string& column : ColumnNames(f)) {
            const auto it = values.find(rtl::UpperCase(column));
            if (it != values.end())
                record += EncodeValue(f, it->second);
            else if (f.hasDefault)
                record += EncodeValue(f, f.defaultText);
            else
                throw LayoutError("no value for " + column);
        }
    }
    return record;
}

std::string RecordLayout::WriteTable(const std::string& table) const {
    std::istringstream in(table);
    std::string raw;
    std::vector<std::string> header;
    int lineNo = 0;
    std::string out;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = StripLineEnd(raw);
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> cells = SplitTabs(line);
        const std::string where = "table line " + std::to_string(lineNo) + ": ";
        if (header.empty()) {
            for (const std::string& name : cells) {
                bool known = false;
                for (const FieldLayout& f : fields_)
                    for (const std::string& column : ColumnNames(f)) known = known || rtl::SameText(column, name);
                if (!known) throw LayoutError(where + "column '" + name + "' is not in the layout");
                for (const std::string& seen : header)
                    if (seen == rtl::UpperCase(name))
                        throw LayoutError(where + "column '" + name + "' appears twice");
                header.push_back(rtl::UpperCase(name));
            }
            continue;
        }
        if (cells.size() != header.size())
            throw LayoutError(where + std::to_string(cells.size()) + " cells for " +
                              std::to_string(header.size()) + " columns");
        std::map<std::string, std::string> values;
        for (size_t i = 0; i < cells.size(); ++i) values[header[i]] = cells[i];
        try {
            out += Encode(values);
        } catch (const LayoutError& e) {
            throw LayoutError(where + e.what());
        }
    }
    return out;
}

}  // namespace zrv::catalogue
